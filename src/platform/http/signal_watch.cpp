#include "platform/http/signal_watch.hpp"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace zorv::http {

SignalWatch::SignalWatch() {
  sigemptyset(&watched_);
  sigaddset(&watched_, SIGINT);
  sigaddset(&watched_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
}

SignalWatch::~SignalWatch() { stop(); }

void SignalWatch::start(std::function<void(int)> on_signal) {
  thread_ = std::thread([this, on_signal = std::move(on_signal)] {
    // A short wait keeps stop() prompt without needing a signal of its own to wake us.
    const timespec tick{0, 200 * 1000 * 1000};
    while (!stopping_.load()) {
      int sig = sigtimedwait(&watched_, nullptr, &tick);
      if (sig > 0) on_signal(sig);
    }
  });
}

void SignalWatch::stop() {
  stopping_.store(true);
  if (thread_.joinable()) thread_.join();
}

void SignalWatch::restore_mask() const { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace zorv::http
