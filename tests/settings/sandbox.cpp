/*
 * Gives each test its own temporary tree, with APPDATA pointing at it and cache filling redirected
 * to a recorder. Tests lay out files and folders, run settings functions or send a call through
 * the router, then read the results back as bytes. APPDATA and the population hook are
 * process-wide, so two live sandboxes would disturb each other.
 */
#include "sandbox.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "core/json/json.hpp"

namespace zorv::settings::testing {

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied before setenv, which may invalidate the pointer from getenv. A variable set to empty
  // text is remembered as such, apart from one that was unset.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) ::setenv(name, value->c_str(), 1);
  else ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (old_) ::setenv(name_, old_->c_str(), 1);
  else ::unsetenv(name_);
}

Sandbox::Sandbox() {
  std::string pattern = (fs::temp_directory_path() / "zorv-settings-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  env_ = std::make_unique<ScopedEnv>("APPDATA", root_.string());
  set_cache_population(&population);
}

Sandbox::~Sandbox() {
  // The hook points at a member of this object, so it is withdrawn before that member dies.
  set_cache_population(nullptr);
  env_.reset();
  std::error_code ignored;
  // Gives the owner access to the root again in case a test took it away, since removal could
  // otherwise fail. Errors go into a code because a destructor must not throw.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

void Sandbox::folder(std::string_view relative) const { fs::create_directories(root_ / relative); }

void Sandbox::file(std::string_view relative, std::string_view bytes) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void Sandbox::account(std::string_view steam_id, std::initializer_list<std::string_view> profiles) const {
  const std::string base = "SlayTheSpire2/steam/" + std::string(steam_id);
  folder(base);
  for (std::string_view profile : profiles) folder(base + "/" + std::string(profile) + "/saves/history");
}

std::optional<std::string> Sandbox::read(std::string_view relative) const {
  const fs::path path = root_ / relative;
  if (!fs::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Sandbox::snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    const std::string relative = fs::relative(entry.path(), root_).string();
    entries[relative] = entry.is_directory() ? "<folder>" : read(relative).value_or("<unreadable>");
  }
  return entries;
}

shell::Answer Sandbox::call(std::string name, json::Value payload) const {
  return router_.handle(shell::Call{std::move(name), std::move(payload), nullptr, "main", true});
}

std::string json_string(std::string_view text) { return json::write_compact(json::Value(text)); }

}  // namespace zorv::settings::testing
