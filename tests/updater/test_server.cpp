/*
 * Answers HTTP requests on loopback from one background thread, which the constructor starts and
 * the destructor stops. For each connection that thread reads a request, records its path, looks
 * up the reply and sends it. Tests call set and requested meanwhile, so replies_ and requested_
 * are touched only under mutex_.
 */
#include "test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zorv::updater::testing {

TestServer::TestServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  // The address was bound with port 0, so the kernel picked a free port and getsockname wrote it
  // back.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

TestServer::~TestServer() {
  ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
  // serve() uses listener_ until accept fails, so the descriptor is closed only after the thread
  // has ended.
  thread_.join();
  ::close(listener_);
}

void TestServer::set(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

std::string TestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> TestServer::requested() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

void TestServer::serve() {
  for (;;) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    answer(client);
    ::close(client);
  }
}

void TestServer::answer(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const std::size_t start = request.find(' ') + 1;
  // For "GET /pkg HTTP/1.1" start is 4 and the next space is at 8, which leaves "/pkg".
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Reply reply{404, "Not Found", "no such path", true};
  {
    std::lock_guard lock(mutex_);
    requested_.push_back(path);
    // The reply is copied, so the slow sending below runs without the lock.
    if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\nConnection: close\r\n";
  if (reply.announce_length) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += "\r\n";
  const std::string message = head + reply.body;
  for (std::size_t sent = 0; sent < message.size();) {
    // send may take only part of the message, and MSG_NOSIGNAL turns a client that hung up into an
    // error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(client, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace zorv::updater::testing
