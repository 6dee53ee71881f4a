#include "core/shell/command_table.hpp"

#include <array>

#include "core/cache/commands.hpp"
#include "core/json/json.hpp"
#include "core/settings/commands.hpp"
#include "core/shell/close_protocol.hpp"
#include "core/shell/environment.hpp"
#include "core/shell/startup_guard.hpp"
#include "core/shell/tray.hpp"

namespace zorv::shell {
namespace {

// Each entry reads its arguments in order, calls its body and answers. A name whose body
// is not built yet is simply absent, so it answers "Command <name> not found".
constexpr auto kCommands = std::to_array<CommandEntry>({
    {"is_portable", [](CommandEnv&) { return respond(json::Value(is_portable())); }},
    {"is_appimage", [](CommandEnv&) { return respond(json::Value(is_appimage())); }},
    {"get_platform", [](CommandEnv&) { return respond(json::Value(get_platform())); }},
    {"get_app_environment", [](CommandEnv&) { return respond(json::Value(get_app_environment())); }},
    {"mark_startup_success",
     [](CommandEnv&) {
       clear_startup_marker();
       return respond(json::Value());
     }},
    {"ack_close_request",
     [](CommandEnv&) {
       ack_close_request();
       return respond(json::Value());
     }},
    {"force_quit",
     [](CommandEnv& env) {
       if (env.call.app) force_quit(*env.call.app);
       return respond(json::Value());
     }},
    {"set_tray_label",
     [](CommandEnv& env) {
       auto minimize = env.args.text("minimizeLabel");
       if (!minimize) return Answer::reject(minimize.error());
       auto quit = env.args.text("quitLabel");
       if (!quit) return Answer::reject(quit.error());
       return respond(set_tray_label(env.call.app ? env.call.app->tray() : nullptr, *minimize, *quit));
     }},
    {"initialize",
     [](CommandEnv& env) {
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(settings::initialize(**cache, env.call.app));
     }},
    {"reset_to_auto_detect",
     [](CommandEnv& env) {
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(settings::reset_to_auto_detect(**cache, env.call.app));
     }},
    {"get_profiles",
     [](CommandEnv& env) {
       auto steam_id = env.args.text("steamId");
       if (!steam_id) return Answer::reject(steam_id.error());
       return respond(settings::get_profiles(*steam_id));
     }},
    {"save_user_config",
     [](CommandEnv& env) {
       auto steam_id = env.args.text("steamId");
       if (!steam_id) return Answer::reject(steam_id.error());
       auto profile = env.args.text("profile");
       if (!profile) return Answer::reject(profile.error());
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(settings::save_user_config(*steam_id, *profile, **cache, env.call.app));
     }},
    {"save_custom_path",
     [](CommandEnv& env) {
       auto path = env.args.text("path");
       if (!path) return Answer::reject(path.error());
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(settings::save_custom_path(*path, **cache, env.call.app));
     }},
    {"export_local_data", [](CommandEnv&) { return respond(settings::export_local_data()); }},
    {"write_export_file",
     [](CommandEnv& env) {
       auto path = env.args.text("path");
       if (!path) return Answer::reject(path.error());
       auto content = env.args.text("content");
       if (!content) return Answer::reject(content.error());
       return respond(settings::write_export_file(*path, *content));
     }},
    {"get_run_directory_info", [](CommandEnv&) { return respond(settings::get_run_directory_info()); }},
    {"get_close_behavior", [](CommandEnv&) { return respond(settings::get_close_behavior()); }},
    {"set_close_behavior",
     [](CommandEnv& env) {
       auto behavior = env.args.optional_text("behavior");
       if (!behavior) return Answer::reject(behavior.error());
       return respond(settings::set_close_behavior(*behavior));
     }},
    {"get_dismissed_version",
     [](CommandEnv&) {
       auto prefs = settings::load_update_prefs();
       if (!prefs) return Answer::reject(prefs.error());
       return respond(Result<std::optional<std::string>>(prefs->dismissed_version));
     }},
    {"set_dismissed_version",
     [](CommandEnv& env) {
       auto version = env.args.text("version");
       if (!version) return Answer::reject(version.error());
       return respond(settings::set_dismissed_version(*version));
     }},
    {"clear_dismissed_version", [](CommandEnv&) { return respond(settings::clear_dismissed_version()); }},
    {"load_local_storage", [](CommandEnv&) { return respond(settings::load_local_storage()); }},
    {"save_local_storage",
     [](CommandEnv& env) {
       auto data = env.args.text_map("data");
       if (!data) return Answer::reject(data.error());
       return respond(settings::save_local_storage(*data));
     }},
    {"get_all_runs",
     [](CommandEnv& env) {
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(cache::get_all_runs(**cache));
     }},
    {"get_runs_page",
     [](CommandEnv& env) {
       auto raw = env.args.optional_value("filter");
       if (!raw) return Answer::reject(raw.error());
       auto filter = cache::read_stats_filter(*raw);
       if (!filter) return Answer::reject(env.args.invalid("filter", filter.error()).message);
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(cache::get_runs_page(**cache, *filter));
     }},
    {"get_runs_for_relic",
     [](CommandEnv& env) {
       auto relic = env.args.text("relicId");
       if (!relic) return Answer::reject(relic.error());
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(cache::get_runs_for_relic(**cache, *relic));
     }},
    {"get_run_detail",
     [](CommandEnv& env) {
       auto key = env.args.run_key("timestamp");
       if (!key) return Answer::reject(key.error());
       auto cache = managed_cache(env);
       if (!cache) return Answer::reject(cache.error());
       return respond(cache::get_run_detail(**cache, *key));
     }},
    {"get_raw_run_data",
     [](CommandEnv& env) {
       auto key = env.args.run_key("timestamp");
       if (!key) return Answer::reject(key.error());
       return respond(cache::get_raw_run_data(*key));
     }},
});

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

const CommandEntry* find_command(std::string_view name) {
  for (const auto& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

Answer respond(const json::Value& value) { return Answer::success(json::write_compact(value)); }

Answer respond(const Result<json::Value>& result) {
  if (!result.ok()) return Answer::reject(result.error());
  return respond(*result);
}

Answer respond(const Status& status) {
  if (!status.ok()) return Answer::reject(status.error());
  return respond(json::Value());
}

Result<cache::RunCache*> managed_cache(const CommandEnv& env) {
  if (env.cache == nullptr) {
    std::string message = "state not managed for field `cache` on command `";
    message.append(env.call.name).append(
        "`. Register the run cache as managed state before using this command");
    return fail(std::move(message));
  }
  return env.cache;
}

}  // namespace zorv::shell
