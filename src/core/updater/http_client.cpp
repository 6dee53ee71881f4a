/*
 * Runs one blocking GET and turns libcurl's callbacks into calls on the caller's receiver.
 * http_get checks the URL, sets the headers and options, then curl_easy_perform calls on_header
 * and on_body, which share one Transfer on the stack. The first body data triggers respond, so the
 * receiver sees the status before a chunk; without a body http_get makes that call itself
 * afterwards. A callback that ends the transfer records why in the Transfer and returns 0, and
 * http_get reads those records before curl's own result code.
 */
#include "core/updater/http_client.hpp"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <memory>
#include <mutex>

namespace zorv::updater {
namespace {

// The prefix must be given in lower case, since only the text is lowered before comparing.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool is_plain_loopback(std::string_view url) {
  constexpr std::string_view kPrefix = "http://127.0.0.1";
  if (!starts_with_nocase(url, kPrefix)) return false;
  return url.size() == kPrefix.size() || url[kPrefix.size()] == ':' || url[kPrefix.size()] == '/';
}

void init_curl() {
  static std::once_flag once;
  // Global initialisation must not run twice at the same time, so one caller runs it and
  // concurrent callers wait until it has finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  CURL* curl = nullptr;
  const HttpReceiver* receiver = nullptr;
  HttpStatus status;  // of the latest response; redirects each start a new one
  bool responded = false;
  bool stopped = false;                // the receiver wanted no body
  std::optional<std::string> refusal;  // a chunk handler's message
  std::optional<std::string> failure;  // a handler threw

  // Tells the receiver about the final response; false when the transfer is to end.
  bool respond() {
    responded = true;
    // on_header takes only the reason from the status line and leaves the code at 0, so the number
    // is asked from curl here.
    if (status.code == 0) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status.code);
    // curl reports -1 for an unknown length, which becomes an empty optional; an announced length
    // of 0 stays 0.
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    std::optional<std::uint64_t> announced;
    if (length >= 0) announced = static_cast<std::uint64_t>(length);
    if (!receiver->on_response || receiver->on_response(status, announced)) return true;
    stopped = true;
    return false;
  }
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A redirect brings a status line of its own, so the reason of the previous response must not
    // linger.
    transfer->status = HttpStatus{};
    // "HTTP/1.1 404 Not Found\r\n"; HTTP/2 has no reason phrase.
    std::size_t code_at = line.find(' ');
    if (code_at != std::string_view::npos) {
      std::string_view rest = line.substr(code_at + 1);
      std::size_t reason_at = rest.find(' ');
      // "HTTP/2 200 \r\n" does have a second space, but what follows it trims to nothing, so the
      // reason stays empty. The 404 line above leaves "Not Found".
      if (reason_at != std::string_view::npos) {
        std::string_view reason = rest.substr(reason_at + 1);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
          reason.remove_suffix(1);
        transfer->status.reason = std::string(reason);
      }
    }
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  try {
    // libcurl takes a return value other than the byte count as a write error and aborts the
    // transfer, so 0 ends it here and below.
    if (!transfer->responded && !transfer->respond()) return 0;
    if (transfer->receiver->on_chunk) {
      transfer->refusal = transfer->receiver->on_chunk(std::string_view(data, size * count));
      if (transfer->refusal) return 0;
    }
  } catch (const std::exception& e) {
    // An exception must not unwind through libcurl's C frames, so its text is kept for http_get to
    // report.
    transfer->failure = e.what();
    return 0;
  }
  return size * count;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

Status check_url(std::string_view url, const HttpPolicy& policy) {
  if (starts_with_nocase(url, "https://")) return ok_status();
  if (policy.allow_plain_loopback && is_plain_loopback(url)) return ok_status();
  return fail("the updater only fetches HTTPS addresses, not " + std::string(url));
}

Result<HttpStatus> http_get(const HttpRequest& request, const HttpPolicy& policy, const HttpReceiver& receiver) {
  if (Status allowed = check_url(request.url, policy); !allowed) return fail(allowed.error());
  init_curl();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return fail("could not start a network transfer");

  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const auto& header : request.headers) {
    // The append returns the head of the list, which is the same pointer once the list has an
    // entry. Ownership is therefore released before the reset, or the reset would free the list it
    // is meant to keep. On null the old list is still owned and gets freed on return.
    curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
    if (grown == nullptr) return fail("could not start a network transfer");
    (void)headers.release();
    headers.reset(grown);
  }

  Transfer transfer;
  transfer.curl = curl.get();
  transfer.receiver = &receiver;
  char error_text[CURL_ERROR_SIZE] = {};
  // Redirects may not leave HTTPS either; the loopback exception is for tests only.
  const char* protocols = policy.allow_plain_loopback && is_plain_loopback(request.url) ? "http,https" : "https";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name lookups
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A transfer that stalls below one byte a second for a minute is given up.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  if (request.total_timeout_seconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, request.total_timeout_seconds);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "zorv/" ZORV_VERSION);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(c);
  // A callback that returned 0 also leaves a write error in code, so the deliberate endings are
  // told apart first: a stop is a success, a refusal gives the handler's own words, and an
  // exception names the URL.
  if (transfer.stopped) return transfer.status;
  if (transfer.refusal) return fail(*transfer.refusal);
  if (transfer.failure) return fail("the transfer from " + request.url + " failed: " + *transfer.failure);
  if (code != CURLE_OK) {
    // curl may fail without writing to the error buffer; the generic text for the code then stands
    // in.
    std::string detail = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return fail("could not fetch " + request.url + ": " + detail);
  }
  // An answer without a body reaches the receiver only now.
  if (!transfer.responded) (void)transfer.respond();
  // An HTTP error is not a failure at this level: a 404 comes back as a status, and the caller has
  // to test success().
  return transfer.status;
}

}  // namespace zorv::updater
