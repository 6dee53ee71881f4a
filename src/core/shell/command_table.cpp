/*
 * Maps command names to handlers and turns what their bodies return into answers. find_command
 * picks the entry; its handler reads the arguments as Results and, where there are some, passes
 * them through with_args, so the body runs only once they were read successfully. The respond
 * overloads then write a success as compact JSON and a failure as a rejection carrying its
 * message. Bodies that work on the run cache receive it through managed_cache, which makes a
 * missing cache fail like a bad argument.
 */
#include "core/shell/command_table.hpp"

#include <array>

#include "core/cache/commands.hpp"
#include "core/json/json.hpp"
#include "core/oauth/receiver.hpp"
#include "core/settings/commands.hpp"
#include "core/shell/close_protocol.hpp"
#include "core/shell/environment.hpp"
#include "core/shell/startup_guard.hpp"
#include "core/shell/tray.hpp"
#include "core/stats/command.hpp"
#include "core/updater/updater.hpp"

namespace zorv::shell {
namespace {

// The optional filter of the run queries, its failure worded as an argument error.
Result<std::optional<cache::StatsFilter>> filter_arg(const CommandEnv& env) {
  // An absent or null filter arrives here as a null pointer, not as a failure, and is handed on to
  // read_stats_filter as it is.
  auto raw = env.args.optional_value("filter");
  if (!raw) return fail(raw.error());
  auto filter = cache::read_stats_filter(*raw);
  // The filter reader knows neither the key nor the command, so its detail is wrapped here to read
  // like the failures of the other arguments.
  if (!filter) return env.args.invalid("filter", filter.error());
  return filter;
}

// Null when the call carries no app handle; set_tray_label receives that null unchanged.
TrayHost* tray_of(const CommandEnv& env) { return env.call.app ? env.call.app->tray() : nullptr; }

// Each entry reads its arguments in the command's order, calls its body and answers. A
// name whose body is not built yet is simply absent, so it answers "Command <name> not
// found".
constexpr auto kCommands = std::to_array<CommandEntry>({
    {"is_portable", [](CommandEnv&) { return respond(json::Value(is_portable())); }},
    {"is_appimage", [](CommandEnv&) { return respond(json::Value(is_appimage())); }},
    {"get_platform", [](CommandEnv&) { return respond(json::Value(get_platform())); }},
    {"get_app_environment", [](CommandEnv&) { return respond(json::Value(get_app_environment())); }},
    {"get_update_endpoint", [](CommandEnv&) { return respond(json::Value(updater::configured_endpoint_url())); }},
    {"mark_startup_success",
     [](CommandEnv&) {
       clear_startup_marker();
       // A default json::Value is JSON null, the answer of commands that have no result to report.
       return respond(json::Value());
     }},
    {"ack_close_request",
     [](CommandEnv&) {
       ack_close_request();
       return respond(json::Value());
     }},
    {"force_quit",
     [](CommandEnv& env) {
       // Without an app handle there is nothing to quit, and the command still answers null as a
       // success.
       if (env.call.app) force_quit(*env.call.app);
       return respond(json::Value());
     }},
    {"set_tray_label",
     [](CommandEnv& env) {
       // The values reach the lambda by position, and both are strings: swapping the two readers
       // would still compile and exchange the labels. When both arguments are bad, the failure
       // names minimizeLabel, because with_args checks from left to right.
       return with_args(
           [&](std::string minimize, std::string quit) { return set_tray_label(tray_of(env), minimize, quit); },
           env.args.text("minimizeLabel"), env.args.text("quitLabel"));
     }},
    {"initialize",
     [](CommandEnv& env) {
       // The cache travels as a pointer inside a Result. The lambda may dereference it without a
       // check, since managed_cache fails on null and with_args then skips the lambda.
       return with_args([&](cache::RunCache* cache) { return settings::initialize(*cache, env.call.app); },
                        managed_cache(env));
     }},
    {"reset_to_auto_detect",
     [](CommandEnv& env) {
       return with_args([&](cache::RunCache* cache) { return settings::reset_to_auto_detect(*cache, env.call.app); },
                        managed_cache(env));
     }},
    {"get_profiles", [](CommandEnv& env) { return with_args(settings::get_profiles, env.args.text("steamId")); }},
    {"save_user_config",
     [](CommandEnv& env) {
       // The cache comes last among the readers, so a bad steamId or profile is reported before a
       // missing cache. Reordering them changes which message the page sees, and the lambda's
       // parameters would have to follow.
       return with_args(
           [&](std::string steam_id, std::string profile, cache::RunCache* cache) {
             return settings::save_user_config(steam_id, profile, *cache, env.call.app);
           },
           env.args.text("steamId"), env.args.text("profile"), managed_cache(env));
     }},
    {"save_custom_path",
     [](CommandEnv& env) {
       // Read with path rather than text, so a NUL character is refused before the body sees the
       // value.
       return with_args([&](std::string path,
                            cache::RunCache* cache) { return settings::save_custom_path(path, *cache, env.call.app); },
                        env.args.path("path"), managed_cache(env));
     }},
    {"export_local_data", [](CommandEnv&) { return respond(settings::export_local_data()); }},
    {"write_export_file",
     [](CommandEnv& env) {
       // Only the destination is read as a path; the content is ordinary text and does not go
       // through the path check.
       return with_args(settings::write_export_file, env.args.path("path"), env.args.text("content"));
     }},
    {"get_run_directory_info", [](CommandEnv&) { return respond(settings::get_run_directory_info()); }},
    {"get_close_behavior", [](CommandEnv&) { return respond(settings::get_close_behavior()); }},
    {"set_close_behavior",
     [](CommandEnv& env) { return with_args(settings::set_close_behavior, env.args.optional_text("behavior")); }},
    {"get_dismissed_version",
     [](CommandEnv&) {
       // The preferences are loaded as a whole, but only the dismissed version is answered, so a
       // load failure has to be passed on by hand here.
       auto prefs = settings::load_update_prefs();
       if (!prefs) return Answer::reject(prefs.error());
       // Wrapped in a Result because the typed respond deduces its codec from a Result's value
       // type and does not accept a bare optional.
       return respond(Result<std::optional<std::string>>(prefs->dismissed_version));
     }},
    {"set_dismissed_version",
     [](CommandEnv& env) { return with_args(settings::set_dismissed_version, env.args.text("version")); }},
    {"clear_dismissed_version", [](CommandEnv&) { return respond(settings::clear_dismissed_version()); }},
    {"load_local_storage", [](CommandEnv&) { return respond(settings::load_local_storage()); }},
    {"save_local_storage",
     [](CommandEnv& env) { return with_args(settings::save_local_storage, env.args.text_map("data")); }},
    {"get_all_runs",
     [](CommandEnv& env) {
       return with_args([](cache::RunCache* cache) { return cache::get_all_runs(*cache); }, managed_cache(env));
     }},
    {"get_runs_page",
     [](CommandEnv& env) {
       // The filter is listed before the cache, so a malformed filter is reported as an argument
       // error even when no cache is registered.
       return with_args([](std::optional<cache::StatsFilter> filter,
                           cache::RunCache* cache) { return cache::get_runs_page(*cache, filter); },
                        filter_arg(env), managed_cache(env));
     }},
    // The run order and the filter bar's values alone, for callers that would otherwise
    // fetch every run summary only to keep these.
    {"get_run_keys",
     [](CommandEnv& env) {
       return with_args([](cache::RunCache* cache) { return cache::get_run_keys(*cache); }, managed_cache(env));
     }},
    {"get_filter_options",
     [](CommandEnv& env) {
       return with_args([](cache::RunCache* cache) { return cache::get_filter_options(*cache); }, managed_cache(env));
     }},
    {"get_runs_for_relic",
     [](CommandEnv& env) {
       return with_args(
           [](std::string relic, cache::RunCache* cache) { return cache::get_runs_for_relic(*cache, relic); },
           env.args.text("relicId"), managed_cache(env));
     }},
    {"get_run_detail",
     [](CommandEnv& env) {
       // The argument is named timestamp but is read as a run key, an unsigned 64-bit number, just
       // as get_raw_run_data reads it.
       return with_args([](std::uint64_t key, cache::RunCache* cache) { return cache::get_run_detail(*cache, key); },
                        env.args.run_key("timestamp"), managed_cache(env));
     }},
    {"get_raw_run_data",
     [](CommandEnv& env) { return with_args(cache::get_raw_run_data, env.args.run_key("timestamp")); }},
    {"start_oauth_server",
     [](CommandEnv& env) {
       const auto port = oauth::start_oauth_server(env.call.app);
       if (!port) return Answer::reject(port.error());
       // The port is widened to 64 bits so that the JSON value is built from an explicit unsigned
       // type.
       return respond(json::Value(std::uint64_t{*port}));
     }},
    {"get_stats_summary",
     [](CommandEnv& env) {
       return with_args([](std::optional<cache::StatsFilter> filter,
                           cache::RunCache* cache) { return stats::get_stats_summary(*cache, filter); },
                        filter_arg(env), managed_cache(env));
     }},
});

}  // namespace

// The span views a table with static storage, so it and the entry pointers from find_command stay
// valid for the whole run of the program.
std::span<const CommandEntry> command_table() { return kCommands; }

// Scans the table from the top and compares names exactly, letter case included, so "Force_Quit"
// finds nothing. If a name were listed twice, the first entry would win and the second would never
// be reached. Null means the name is unknown.
const CommandEntry* find_command(std::string_view name) {
  for (const auto& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The json::Value and Status overloads end here on success, so their answers share one compact
// form.
Answer respond(const json::Value& value) { return Answer::success(json::write_compact(value)); }

// The error text goes out as the body worded it, without the command's name being added.
Answer respond(const Result<json::Value>& result) {
  if (!result.ok()) return Answer::reject(result.error());
  return respond(*result);
}

Answer respond(const Status& status) {
  if (!status.ok()) return Answer::reject(status.error());
  return respond(json::Value());
}

// Turns a null cache into a failure that with_args can report, which is what lets the handlers
// dereference the pointer freely. The message quotes the name from the call, so the same helper
// serves every command that needs the cache.
Result<cache::RunCache*> managed_cache(const CommandEnv& env) {
  if (env.cache == nullptr) {
    std::string message = "state not managed for field `cache` on command `";
    message.append(env.call.name).append("`. Register the run cache as managed state before using this command");
    return fail(std::move(message));
  }
  return env.cache;
}

}  // namespace zorv::shell
