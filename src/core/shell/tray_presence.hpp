#pragma once
// Whether the tray icon is on screen, where a user can click it, pieced together from what
// the desktop says. A StatusNotifier watcher only keeps the list of icons: the host that
// draws them (a panel) may be another process, start later, go away or restart with the
// desktop shell, and while the watcher has no host an icon registered with it is nowhere.
// An X11 tray that embeds a status icon (ours, or the indicator's stand-in) is the other
// way an icon shows. The clicks a host names are learned per host (IndicatorClicks).
#include <cstdint>
#include <optional>

#include "core/shell/indicator_clicks.hpp"

namespace zorv::shell {

class TrayPresence {
 public:
  // What the watcher said of its hosts, or its own coming (its name gained an owner). The
  // host showing the icon may now be another one, so what the last one taught of its
  // clicks is forgotten. Each answers the ticket of a question to send the watcher, whether
  // any host is registered now (its property IsStatusNotifierHostRegistered); only the
  // answer to the newest question counts, so a late answer about the hosts before this
  // news cannot undo it.
  enum class WatcherNews { Appeared, HostRegistered, HostUnregistered, PropertiesChanged };
  [[nodiscard]] std::uint64_t heard(WatcherNews news);
  // The watcher's answer to a question; a failed question counts as no host.
  void hosts_answered(std::uint64_t ticket, bool any_host);
  // The watcher's name lost its owner: no host shows the icon, and no answer still due
  // from that watcher counts.
  void watcher_vanished();

  // The indicator's registration with the watcher, as the indicator reports it.
  void item_registered(bool registered);
  // Whether an X11 tray embeds our status icon now.
  void x11_embedded(bool embedded);

  // On screen: registered with a watcher that has a host, or embedded in an X11 tray.
  bool live() const;

  // The click a host's signal stands for, as the current host's habits tell.
  std::optional<TrayIconEvent> host_signal(IndicatorSignal signal) { return clicks_.read(signal); }

 private:
  void host_changed() { clicks_ = IndicatorClicks{}; }

  bool watcher_ = false;
  bool hosts_ = false;
  bool item_ = false;
  bool x11_ = false;
  std::uint64_t last_question_ = 0;
  IndicatorClicks clicks_;
};

}  // namespace zorv::shell
