/*
 * Runs the minisign command line through the shell to give tests real keys and signatures. The
 * constructor makes a unique folder, make_key has the tool write both key files there, and sign
 * stores its content in a numbered file beside them and reads back the signature the tool leaves.
 * A failed command shows up as empty text, not as an exception, so callers have to check what they
 * get.
 */
#include "minisign_tool.hpp"

#include <sodium.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace zorv::updater::testing {
namespace {

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

void write_file(const std::string& path, std::string_view content) {
  std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

std::string base64(std::string_view bytes) {
  // The length macro counts the closing NUL too, so 3 bytes need 4 + 1 characters and the buffer
  // can be returned as a C string.
  std::vector<char> out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  return out.data();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

MinisignTool::MinisignTool() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorv-minisign-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure folder_ stays empty and the destructor removes
  // nothing.
  if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

MinisignTool::~MinisignTool() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

KeyPair MinisignTool::make_key(const std::string& name) {
  KeyPair key{folder_ + "/" + name + ".pub", folder_ + "/" + name + ".key", ""};
  if (run("minisign -G -W -p '" + key.public_path + "' -s '" + key.secret_path + "'") == 0)
    key.public_file = read_file(key.public_path);
  return key;
}

std::string MinisignTool::sign(const KeyPair& key, std::string_view content, bool legacy) {
  const std::string file = folder_ + "/file" + std::to_string(++files_);
  write_file(file, content);
  if (run("minisign -S " + std::string(legacy ? "-l " : "") + "-s '" + key.secret_path + "' -m '" + file + "' -x '" +
          file + ".minisig'") != 0)
    return "";
  return read_file(file + ".minisig");
}

}  // namespace zorv::updater::testing
