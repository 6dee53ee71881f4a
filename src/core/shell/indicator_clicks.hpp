#pragma once
// What a StatusNotifier host tells an indicator of a click on its icon, read as the tray
// icon's clicks. A host names the button through the item's methods (Activate for the
// primary button, ContextMenu for the right one, SecondaryActivate for the middle one);
// the indicator library answers none of the first two, so hosts fall back to opening the
// item's menu, and some hosts open it for a left and a right click alike without naming
// either: all the application then hears is that the menu is about to show.
#include <optional>

#include "core/shell/tray.hpp"

namespace zorv::shell {

enum class IndicatorSignal { Activate, ContextMenu, SecondaryActivate, MenuOpening };

class IndicatorClicks {
 public:
  // The click a signal stands for, if any. A menu opening counts as a left click, so the
  // icon stays the way back to the window, until the host has once named a left or right
  // click itself; from then on an opening is the menu of a click already named, or of a
  // right click, and stands for nothing.
  std::optional<TrayIconEvent> read(IndicatorSignal signal);

 private:
  bool host_names_buttons_ = false;
};

}  // namespace zorv::shell
