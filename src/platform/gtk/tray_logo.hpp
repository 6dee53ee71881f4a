#pragma once
// The tray menu's logo: icons/512x512.png as compiled in at build time (generated source).
#include <cstddef>
#include <cstdint>

namespace zorv::gtk {

extern const std::uint8_t kTrayLogoPng[];
extern const std::size_t kTrayLogoPngSize;

}  // namespace zorv::gtk
