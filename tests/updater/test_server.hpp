#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the updater's tests: fixed answers by path, one
// connection at a time, every requested path recorded.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorv::updater::testing {

struct Reply {
  int status = 200;
  std::string reason = "OK";
  std::string body;
  bool announce_length = true;  // false: no Content-Length, the body ends with the connection
};

class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  void set(const std::string& path, Reply reply);
  std::string url(std::string_view path) const;
  std::vector<std::string> requested() const;

 private:
  void serve();
  void answer(int client);

  int listener_ = -1;
  unsigned short port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requested_;
  std::thread thread_;
};

}  // namespace zorv::updater::testing
