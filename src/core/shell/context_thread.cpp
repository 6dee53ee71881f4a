/*
 * Runs the context builder on a thread with an explicit stack size and brings its Result back
 * through a ThreadWork on the caller's stack. The caller joins straight after starting the thread,
 * so the borrowed pointers stay valid and the result is read only once the thread has ended. A
 * thread that cannot start, a missing result and a failed build all go to fatal.
 */
#include "core/shell/context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/shell/fatal.hpp"

namespace zorv::shell {
namespace {

struct ThreadWork {
  const ContextBuilder* builder;
  const context::AssetTable* table;
  // Empty until the builder returns, so a build that never delivered can be told from one that
  // failed.
  std::optional<Result<context::AppContext>> result;
};

void* thread_main(void* arg) {
  auto* work = static_cast<ThreadWork*>(arg);
  work->result.emplace((*work->builder)(*work->table));
  return nullptr;
}

}  // namespace

context::AppContext build_context_on_thread(const ContextBuilder& builder, const context::AssetTable& table) {
  ThreadWork work{&builder, &table, std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextThreadStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, thread_main, &work);
  pthread_attr_destroy(&attr);
  // pthread_create returns its error code instead of setting errno, hence strerror on rc.
  if (rc != 0) fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_setname_np(thread, "create-context");
  pthread_join(thread, nullptr);
  if (!work.result || !work.result->ok()) {
    // The thread's own message first, then ours.
    if (work.result) fatal("thread 'create-context' failed: " + work.result->error() +
                           "\nthe generated application context failed during creation");
    fatal("the generated application context failed during creation");
  }
  return std::move(*work.result).value();
}

}  // namespace zorv::shell
