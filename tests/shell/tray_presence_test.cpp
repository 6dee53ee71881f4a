/*
 * Replays scripted desktop events against TrayPresence and checks when the icon counts as on
 * screen, and when click habits learned from a host are dropped. The first test feeds news,
 * answers, item and X11 changes, and compares live() after each step. heard() returns a ticket,
 * and an answer is matched to its question by that ticket, so the script can deliver answers late
 * or out of order. The second test teaches through host_signal() and then lets the watcher report
 * a change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/shell/tray_presence.hpp"

namespace zorv::shell {
namespace {

using News = TrayPresence::WatcherNews;

// What the desktop says, one step at a time, and whether the icon then counts as on
// screen. Questions to the watcher are numbered from 1 in the order they are asked.
struct Step {
  // The kind decides which of the fields below are read; the helpers fill the rest with values the
  // loop ignores.
  enum class Kind { Heard, Answer, Vanish, Item, X11 } kind;
  News news = News::Appeared;  // Heard
  int question = 0;            // Answer: which question is answered
  bool yes = false;            // Answer: a host is registered; Item, X11: on
  bool live = false;
};

Step heard(News news, bool live) { return {Step::Kind::Heard, news, 0, false, live}; }
Step answer(int question, bool yes, bool live) { return {Step::Kind::Answer, News::Appeared, question, yes, live}; }
// live is fixed to false, so this helper cannot describe a watcher that vanishes while an X11 tray
// still shows the icon.
Step vanish() { return {Step::Kind::Vanish, News::Appeared, 0, false, false}; }
Step item(bool on, bool live) { return {Step::Kind::Item, News::Appeared, 0, on, live}; }
Step x11(bool on, bool live) { return {Step::Kind::X11, News::Appeared, 0, on, live}; }

// Being on screen takes a host and a registered item together, or an X11 tray alone. News of a
// registration counts at once, news of a departure waits for the answer. In the case with the
// older answer, HostRegistered is question 2, so the no to question 1 changes nothing; after the
// no to question 3, the late yes to question 2 changes nothing either.
TEST(TrayPresence, OnScreenOnlyWithAHostOrAnX11Tray) {
  struct Case {
    const char* desktop;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a watcher that never has a host",
       {heard(News::Appeared, false), item(true, false), answer(1, false, false), heard(News::PropertiesChanged, false),
        answer(2, false, false)}},
      {"a host registered before the item",
       {heard(News::Appeared, false), answer(1, true, false), item(true, true), item(false, false)}},
      {"a host that starts after the application",
       {heard(News::Appeared, false), item(true, false), answer(1, false, false), heard(News::HostRegistered, true),
        answer(2, true, true)}},
      {"the only host goes: counted until the watcher tells",
       {heard(News::Appeared, false), item(true, false), answer(1, true, true), heard(News::HostUnregistered, true),
        answer(2, false, false), heard(News::HostRegistered, true)}},
      {"one of two hosts goes",
       {heard(News::Appeared, false), item(true, false), answer(1, true, true), heard(News::HostUnregistered, true),
        answer(2, true, true)}},
      {"an answer older than the news is not heeded",
       {heard(News::Appeared, false), item(true, false), heard(News::HostRegistered, true), answer(1, false, true),
        heard(News::HostUnregistered, true), answer(3, false, false), answer(2, true, false)}},
      {"the watcher goes and another comes",
       {heard(News::Appeared, false), item(true, false), answer(1, true, true), heard(News::PropertiesChanged, true),
        vanish(), answer(2, true, false), heard(News::Appeared, false), answer(3, true, true)}},
      {"an X11 tray with no watcher, or one without host",
       {x11(true, true), x11(false, false), heard(News::Appeared, false), item(true, false), answer(1, false, false),
        x11(true, true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    TrayPresence presence;
    // Question n sits at index n - 1. at() throws for a question not yet asked, so a mistyped
    // script fails instead of reading past the end.
    std::vector<std::uint64_t> tickets;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      switch (step.kind) {
        case Step::Kind::Heard:
          tickets.push_back(presence.heard(step.news));
          break;
        case Step::Kind::Answer:
          presence.hosts_answered(tickets.at(step.question - 1), step.yes);
          break;
        case Step::Kind::Vanish:
          presence.watcher_vanished();
          break;
        case Step::Kind::Item:
          presence.item_registered(step.yes);
          break;
        case Step::Kind::X11:
          presence.x11_embedded(step.yes);
          break;
      }
      // Checked after each step, because a later answer could put a wrong state right again.
      EXPECT_EQ(presence.live(), step.live) << "after step " << i + 1;
    }
  }
}

// A host that names its clicks teaches that a menu opening is no left click; another host
// may not name them, and until it does its opening is the way back to the window.
TEST(TrayPresence, WhatAHostTaughtOfItsClicksGoesWithIt) {
  struct Case {
    const char* change;
    std::vector<News> news;  // after the first host answered yes and named a right click
    bool answer;             // the watcher's answer to the last question
    bool forgotten;
  };
  const Case cases[] = {
      {"a host registers", {News::HostRegistered}, true, true},
      {"a host leaves, another stays", {News::HostUnregistered}, true, true},
      {"the last host leaves", {News::HostUnregistered}, false, true},
      {"the hosts' property changes to none", {News::PropertiesChanged}, false, true},
      {"the watcher comes back", {News::Appeared}, true, true},
      {"the hosts' property is announced unchanged", {News::PropertiesChanged}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    TrayPresence presence;
    presence.hosts_answered(presence.heard(News::Appeared), true);
    ASSERT_TRUE(presence.host_signal(IndicatorSignal::ContextMenu).has_value());
    // ContextMenu has to come first: it is the signal that changes how MenuOpening is read.
    ASSERT_FALSE(presence.host_signal(IndicatorSignal::MenuOpening).has_value()) << "learned from the first host";

    std::uint64_t ticket = 0;
    for (News news : c.news) ticket = presence.heard(news);
    presence.hosts_answered(ticket, c.answer);
    const auto opening = presence.host_signal(IndicatorSignal::MenuOpening);
    EXPECT_EQ(opening.has_value(), c.forgotten);
    if (opening) {
      EXPECT_EQ(opening->button, TrayIconEvent::Button::Left);
    }
  }

  // Nothing is asked after the watcher vanishes, so here the forgetting cannot depend on an
  // answer.
  TrayPresence presence;
  presence.hosts_answered(presence.heard(News::Appeared), true);
  ASSERT_TRUE(presence.host_signal(IndicatorSignal::Activate).has_value());
  presence.watcher_vanished();
  EXPECT_TRUE(presence.host_signal(IndicatorSignal::MenuOpening).has_value()) << "the watcher went with its hosts";
}

}  // namespace
}  // namespace zorv::shell
