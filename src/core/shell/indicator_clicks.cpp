/*
 * Turns each host signal into a button-up click, with one remembered flag deciding whether a menu
 * opening still counts.
 */
#include "core/shell/indicator_clicks.hpp"

namespace zorv::shell {
namespace {

TrayIconEvent indicator_click(TrayIconEvent::Button button) {
  return {TrayIconEvent::Kind::Click, button, TrayIconEvent::State::Up};
}

}  // namespace

std::optional<TrayIconEvent> IndicatorClicks::read(IndicatorSignal signal) {
  switch (signal) {
    case IndicatorSignal::Activate:
      host_names_buttons_ = true;
      return indicator_click(TrayIconEvent::Button::Left);
    case IndicatorSignal::ContextMenu:
      host_names_buttons_ = true;
      return indicator_click(TrayIconEvent::Button::Right);
    case IndicatorSignal::SecondaryActivate:
      // Hosts that name no other button still send this one: it teaches nothing.
      return indicator_click(TrayIconEvent::Button::Middle);
    case IndicatorSignal::MenuOpening:
      // A first MenuOpening gives a left click; after one ContextMenu the same signal gives
      // nothing, so the right click is not followed by a false left one.
      if (host_names_buttons_) return std::nullopt;
      return indicator_click(TrayIconEvent::Button::Left);
  }
  return std::nullopt;
}

}  // namespace zorv::shell
