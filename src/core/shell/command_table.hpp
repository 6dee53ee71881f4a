#pragma once
// The application's commands: the single place that wires each name to its body.
#include <optional>
#include <span>
#include <string_view>

#include "core/json/record.hpp"
#include "core/json/value.hpp"
#include "core/shell/args.hpp"
#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::shell {

struct CommandEnv {
  const Call& call;
  cache::RunCache* cache;  // the managed state; null when a host registered none
  ArgReader args;
};

using CommandHandler = Answer (*)(CommandEnv& env);

struct CommandEntry {
  std::string_view name;
  CommandHandler handler;
};

std::span<const CommandEntry> command_table();
const CommandEntry* find_command(std::string_view name);

// Answers for bodies: a JSON value written compactly, or the body's message unchanged.
Answer respond(const json::Value& value);
Answer respond(const Result<json::Value>& result);
Answer respond(const Status& status);  // null on success
// Typed results (records, lists, optional texts) written through their codecs, so records
// keep their declared member order.
template <json::Writable T>
Answer respond(const Result<T>& result) {
  if (!result.ok()) return Answer::reject(result.error());
  return Answer::success(json::write_compact(*result));
}

// The managed run cache, or the message for a host that registered none.
Result<cache::RunCache*> managed_cache(const CommandEnv& env);

// Answers with the first failure among the arguments, in reading order, without calling
// the body; otherwise calls `body` with their values and answers with its result.
template <class Body, class... T>
Answer with_args(Body&& body, Result<T>... args) {
  std::optional<Answer> failure;
  ((failure || args.ok() || (failure.emplace(Answer::reject(args.error())), true)), ...);
  if (failure) return std::move(*failure);
  return respond(std::forward<Body>(body)(std::move(args).value()...));
}

}  // namespace zorv::shell
