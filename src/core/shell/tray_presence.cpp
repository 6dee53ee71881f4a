#include "core/shell/tray_presence.hpp"

namespace zorv::shell {

std::uint64_t TrayPresence::heard(WatcherNews news) {
  switch (news) {
    case WatcherNews::Appeared:
      watcher_ = true;
      host_changed();
      break;
    case WatcherNews::HostRegistered:
      // There is a host now, whatever the answer about the hosts before it said.
      hosts_ = true;
      host_changed();
      break;
    case WatcherNews::HostUnregistered:
      // Another host may still be there: the answer tells, and until then the icon stays
      // counted, so a hidden window is not brought back for the moment of the question.
      host_changed();
      break;
    case WatcherNews::PropertiesChanged:
      break;
  }
  return ++last_question_;
}

void TrayPresence::hosts_answered(std::uint64_t ticket, bool any_host) {
  if (ticket != last_question_ || !watcher_) return;
  // A different answer than the last is a host that came, or the last one gone.
  if (any_host != hosts_) host_changed();
  hosts_ = any_host;
}

void TrayPresence::watcher_vanished() {
  watcher_ = false;
  hosts_ = false;
  ++last_question_;
  host_changed();
}

void TrayPresence::item_registered(bool registered) { item_ = registered; }

void TrayPresence::x11_embedded(bool embedded) { x11_ = embedded; }

bool TrayPresence::live() const { return (watcher_ && hosts_ && item_) || x11_; }

}  // namespace zorv::shell
