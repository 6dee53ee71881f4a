#pragma once
// Test doubles of the shell commands that need a desktop. They read and check their
// arguments exactly as the window host does (same parsers, same opener scope) but, in
// place of a person at a dialog or a browser opening, answer what the test set and
// record what the page asked for. All of it runs on the devserver's main loop.
#include <optional>
#include <string>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/shell/ipc.hpp"
#include "core/shell/plugins.hpp"

namespace zorv::http {

class ShellDoubles {
 public:
  explicit ShellDoubles(const context::CommandAccessList& access) : access_(access) {}

  // "plugin:dialog|open", "save", "message" and "plugin:opener|open_url",
  // "reveal_item_in_dir". The dialogs are asynchronous commands, as in the window host.
  void register_commands(shell::PluginRegistry& registry);

  // The devserver's own test commands, never offered by the window host and outside the
  // shell's "plugin:" names (so no access list covers them); nullopt for any other name.
  //   "devserver:set_dialog_answer" {path?: string | null, confirmed?: bool} -> null
  //       open and save answer `path` (null: the user cancelled; an open that allows
  //       several answers [path]) until the next call; message answers `confirmed`.
  //   "devserver:opened" -> {urls: [...], folders: [...]}
  //       every address open_url admitted and every folder reveal_item_in_dir opened,
  //       oldest first.
  std::optional<shell::Answer> handle_test_command(const shell::Call& call);

 private:
  Result<json::Value> set_dialog_answer(const json::Value& args);
  Result<json::Value> opened() const;

  const context::CommandAccessList& access_;
  std::optional<std::string> dialog_path_;
  bool confirmed_ = true;
  std::vector<std::string> urls_;
  std::vector<std::string> folders_;
};

}  // namespace zorv::http
