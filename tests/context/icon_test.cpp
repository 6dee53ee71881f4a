/*
 * Checks the decoding of PNG files into RGBA pixels and the window icon compiled into the program.
 * Small images are described as raw samples in a PngSpec, encoded in memory with libpng and handed
 * to the generator's decoder, whose output is compared with known pixels. The last test decodes
 * the icon file itself and requires the compiled pixels to be the same.
 */
#include "core/context/icon.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "dist_reader.hpp"
#include "png_icon.hpp"

namespace zorv::context {
namespace {

// One image to encode. An empty palette or trns means that the chunk is left out of the file.
struct PngSpec {
  std::string name;
  int color_type;
  int bit_depth;
  std::uint32_t width, height;
  std::vector<std::uint8_t> samples;  // packed rows as the PNG stores them
  std::vector<png_color> palette;
  // Alpha values for the palette entries in order; entries beyond its end are opaque.
  std::vector<png_byte> trns;
};

// libpng calls this for each piece of output. The io pointer is the vector that encode()
// registered, so the file grows there piece by piece.
void write_to_vector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng would use its default one, which expects the io pointer to
// be a FILE.
void flush_nothing(png_structp) {}

// Encodes with libpng's own writer so every colour type and depth is spelled exactly.
std::vector<std::uint8_t> encode(const PngSpec& spec) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so a failure in any of the calls below ends in
  // this branch and yields an empty vector.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not encode " << spec.name;
    return {};
  }
  png_set_write_fn(png, &out, write_to_vector, flush_nothing);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and transparency must be set before png_write_info, which writes the chunks that
  // precede the image data.
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.trns.empty()) png_set_tRNS(png, info, spec.trns.data(), static_cast<int>(spec.trns.size()), nullptr);
  png_write_info(png, info);
  // Taken from the sample count rather than width and depth, so it also fits packed pixels: the
  // 3-pixel gray1 row is 1 byte. The samples must fill whole rows, as in gray-alpha8, where 4
  // bytes over 2 rows give 2 each.
  const std::size_t row_bytes = spec.samples.size() / spec.height;
  for (std::uint32_t y = 0; y < spec.height; ++y) {
    png_write_row(png, spec.samples.data() + y * row_bytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(IconPng, EveryColourTypeBecomesStraightRgba) {
  struct Case {
    PngSpec spec;
    std::vector<std::uint8_t> rgba;
  };
  // In gray1 the top three bits 1, 0, 1 give white, black, white, and the rest is padding. In
  // palette-trns sample 1 picks {250, 10, 20} with alpha 77, while sample 2 lies beyond the two
  // trns values and gets 255. Each rgba16 sample repeats its byte, so 0xABAB becomes 0xAB whether
  // the decoder scales or drops the low byte.
  const std::vector<Case> cases{
      {{"rgba8", PNG_COLOR_TYPE_RGBA, 8, 2, 1, {10, 20, 30, 4, 190, 191, 192, 0}, {}, {}},
       {10, 20, 30, 4, 190, 191, 192, 0}},  // colour kept under low alpha: not premultiplied
      {{"rgb8", PNG_COLOR_TYPE_RGB, 8, 2, 1, {1, 2, 3, 4, 5, 6}, {}, {}}, {1, 2, 3, 255, 4, 5, 6, 255}},
      {{"gray8", PNG_COLOR_TYPE_GRAY, 8, 2, 1, {7, 200}, {}, {}}, {7, 7, 7, 255, 200, 200, 200, 255}},
      {{"gray-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, 2, {9, 0, 99, 128}, {}, {}},
       {9, 9, 9, 0, 99, 99, 99, 128}},
      {{"gray1", PNG_COLOR_TYPE_GRAY, 1, 3, 1, {0b10100000}, {}, {}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {{"palette-trns", PNG_COLOR_TYPE_PALETTE, 8, 3, 1, {1, 0, 2}, {{0, 0, 0}, {250, 10, 20}, {5, 6, 7}}, {0, 77}},
       {250, 10, 20, 77, 0, 0, 0, 0, 5, 6, 7, 255}},
      {{"rgba16", PNG_COLOR_TYPE_RGBA, 16, 1, 1, {0xAB, 0xAB, 0x12, 0x12, 0xFF, 0xFF, 0x40, 0x40}, {}, {}},
       {0xAB, 0x12, 0xFF, 0x40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec.name);
    auto image = assetgen::decode_png(encode(c.spec));
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, c.spec.width);
    EXPECT_EQ(image->height, c.spec.height);
    EXPECT_EQ(image->rgba, c.rgba);
  }
}

TEST(IconPng, RejectsWhatIsNotA32By32Png) {
  EXPECT_EQ(assetgen::decode_icon_png(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}).error(),
            "not a PNG file");

  // A valid PNG, so only its size can be the reason for refusal.
  const PngSpec small{"small", PNG_COLOR_TYPE_GRAY, 8, 16, 16, std::vector<std::uint8_t>(256, 1), {}, {}};
  EXPECT_EQ(assetgen::decode_icon_png(encode(small)).error(), "the window icon must be 32 x 32 pixels, this one is 16 x 16");

  const PngSpec good{"good", PNG_COLOR_TYPE_GRAY, 8, 32, 32, std::vector<std::uint8_t>(1024, 1), {}, {}};
  auto truncated = encode(good);
  // The whole file must decode first; otherwise the failure below would prove nothing about the
  // truncation.
  ASSERT_TRUE(assetgen::decode_icon_png(truncated).ok());
  truncated.resize(truncated.size() / 2);
  auto bad = assetgen::decode_icon_png(truncated);
  ASSERT_FALSE(bad.ok());
  // rfind with position 0 tests for a prefix, leaving the detail after it open.
  EXPECT_EQ(bad.error().rfind("bad PNG: ", 0), 0u) << bad.error();
}

TEST(DefaultWindowIcon, IsTheBuiltIcon32By32WithTransparentCorners) {
  const Icon& icon = DEFAULT_WINDOW_ICON;
  ASSERT_EQ(icon.width, 32u);
  ASSERT_EQ(icon.height, 32u);
  ASSERT_EQ(icon.size(), 4096u);
  // Four bytes a pixel, row by row, with alpha last: (16, 16) is at (16 * 32 + 16) * 4 + 3 = 2115.
  auto alpha = [&](std::uint32_t x, std::uint32_t y) { return icon.rgba[(y * icon.width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(31, 0), 0);
  EXPECT_EQ(alpha(0, 31), 0);
  EXPECT_EQ(alpha(31, 31), 0);
  EXPECT_EQ(alpha(16, 16), 255);  // the badge fills the middle

  auto png = assetgen::read_file(ZORV_ICON_PNG);
  ASSERT_TRUE(png.ok()) << png.error();
  auto decoded = assetgen::decode_icon_png(*png);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(std::memcmp(decoded->rgba.data(), icon.rgba, icon.size()), 0) << "the compiled icon is not " ZORV_ICON_PNG;
}

}  // namespace
}  // namespace zorv::context
