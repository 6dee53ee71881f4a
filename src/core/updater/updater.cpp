/*
 * Asks the configured endpoints for a newer release, downloads its package into memory and keeps
 * it only after its signature has verified. A check that finds an update stores it as a
 * PendingUpdate among the updater's handles and returns its rid. Download and install look up that
 * same object by rid, so a check has to come first, and install refuses until a download has
 * filled in the package. The settings are const for the updater's lifetime, while the downloading
 * flag and the package of a PendingUpdate change under its mutex. Failures travel back as Result
 * messages.
 */
#include "core/updater/updater.hpp"

#include "core/updater/minisign.hpp"
#include "core/updater/version.hpp"

namespace zorv::updater {
namespace {

// The error text in fetch_release spells this limit out as 1 MiB, so the two have to change
// together.
constexpr std::size_t kMaxManifestBytes = 1u << 20;
constexpr long kManifestTimeoutSeconds = 60;

json::Value optional_text(const std::optional<std::string>& text) { return text ? json::Value(*text) : json::Value(); }

// A progress message; "Finished" carries no data.
json::Value event(std::string_view name, std::optional<json::Object> data) {
  json::Object message;
  message.emplace("event", json::Value(name));
  if (data) message.emplace("data", json::Value(std::move(*data)));
  return json::Value(std::move(message));
}

// The release `url` offers; nothing when the server says there is none (204).
Result<std::optional<Release>> fetch_release(const std::string& url, const UpdaterSettings& settings) {
  std::string body;
  HttpReceiver receiver;
  receiver.on_response = [](const HttpStatus& status, std::optional<std::uint64_t>) { return status.success(); };
  receiver.on_chunk = [&body](std::string_view chunk) -> std::optional<std::string> {
    // Tested before appending, so the body never grows past the limit; a manifest of exactly
    // 1,048,576 bytes still passes.
    if (body.size() + chunk.size() > kMaxManifestBytes) return "the update manifest is larger than 1 MiB";
    body.append(chunk);
    return std::nullopt;
  };
  Result<HttpStatus> status =
      http_get(HttpRequest{url, {"Accept: application/json"}, kManifestTimeoutSeconds}, settings.http, receiver);
  if (!status) return fail(status.error());
  // Has to come before parsing: a 204 reply has no body, and an empty text would go to
  // parse_manifest instead of counting as "no update".
  if (status->code == 204) return std::optional<Release>{};
  if (!status->success()) return fail("the update server answered " + status->text() + " for " + url);
  Result<Release> release = parse_manifest(body, settings.platform.key());
  if (!release) return fail(release.error());
  return std::optional<Release>(std::move(release).value());
}

json::Value handle_json(std::uint64_t rid, const Release& release, const std::string& current_version) {
  json::Object handle;
  handle.emplace("rid", json::Value(rid));
  handle.emplace("currentVersion", json::Value(current_version));
  handle.emplace("version", json::Value(context::to_string(release.version)));
  // A missing date or body becomes null, so the frontend finds the same six keys in every handle.
  handle.emplace("date", optional_text(release.pub_date));
  handle.emplace("body", optional_text(release.notes));
  handle.emplace("rawJson", release.raw);
  return json::Value(std::move(handle));
}

// Streams the package into memory, reporting each step on `progress`.
Result<std::vector<std::uint8_t>> fetch_package(const std::string& url, const UpdaterSettings& settings,
                                                const shell::Channel& progress) {
  std::vector<std::uint8_t> bytes;
  HttpReceiver receiver;
  receiver.on_response = [&progress](const HttpStatus& status, std::optional<std::uint64_t> length) {
    if (!status.success()) return false;
    json::Object data;
    // An unknown length leaves the key out rather than sending null or zero; "Started" then
    // carries an empty data object.
    if (length) data.emplace("contentLength", json::Value(*length));
    progress.send(event("Started", std::move(data)));
    return true;
  };
  receiver.on_chunk = [&](std::string_view chunk) -> std::optional<std::string> {
    // Counts the bytes that really arrive, so the limit also holds when the announced length is
    // missing or wrong. With the default of 512 << 20 bytes, the shift by 20 prints 512 MiB.
    if (bytes.size() + chunk.size() > settings.max_package_bytes)
      return "the update package is larger than the " + std::to_string(settings.max_package_bytes >> 20) +
             " MiB the updater accepts";
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    progress.send(event("Progress", json::Object{{"chunkLength", json::Value(std::uint64_t{chunk.size()})}}));
    return std::nullopt;
  };
  Result<HttpStatus> status = http_get(HttpRequest{url, {}, 0}, settings.http, receiver);
  if (!status) return fail("the update download failed: " + status.error());
  if (!status->success()) return fail("the update download from " + url + " answered " + status->text());
  // Means only that all bytes have arrived. The signature is checked afterwards in download, which
  // can still fail once the page has seen this message.
  progress.send(event("Finished", std::nullopt));
  return bytes;
}

// Marks the update as downloading for as long as it lives, so two downloads of the same
// update never race for its package.
class DownloadClaim {
 public:
  // Tests and sets the flag under one lock, so of two simultaneous callers just one gets the
  // claim. The mutex is released again at once and is not held during the transfer. The update
  // must outlive the claim, which keeps a plain reference.
  explicit DownloadClaim(PendingUpdate& update) : update_(update) {
    std::lock_guard lock(update_.mutex);
    claimed_ = !update_.downloading;
    update_.downloading = true;
  }
  ~DownloadClaim() {
    // A refused claim must leave the flag alone, since it belongs to the download that is still
    // running.
    if (!claimed_) return;
    std::lock_guard lock(update_.mutex);
    update_.downloading = false;
  }
  DownloadClaim(const DownloadClaim&) = delete;
  DownloadClaim& operator=(const DownloadClaim&) = delete;
  bool claimed() const { return claimed_; }

 private:
  PendingUpdate& update_;
  bool claimed_ = false;
};

}  // namespace

UpdaterSettings updater_settings(const context::AppDescriptor& descriptor, const context::PackageIdentity& package) {
  UpdaterSettings settings;
  // Version and platform are filled in before the early return below, so they are set even without
  // an "updater" entry. The endpoints then stay empty, which check reports as an error.
  settings.current_version = context::to_string(package.version);
  settings.platform = host_platform();
  auto entry = descriptor.plugins.find("updater");
  if (entry == descriptor.plugins.end()) return settings;
  if (const json::Value* endpoints = entry->second.find("endpoints"); endpoints != nullptr && endpoints->is_array())
    for (const auto& endpoint : endpoints->as_array())
      if (endpoint.is_string()) settings.endpoints.push_back(endpoint.as_string());
  if (const json::Value* pubkey = entry->second.find("pubkey"); pubkey != nullptr && pubkey->is_string())
    settings.pubkey = pubkey->as_string();
  return settings;
}

std::string first_endpoint_url(const UpdaterSettings& settings) {
  if (settings.endpoints.empty()) return {};
  // Fills the address with the same arguments as check does, which keeps the two addresses
  // identical.
  return fill_endpoint(settings.endpoints.front(), settings.platform, settings.current_version);
}

std::string configured_endpoint_url() {
  const std::optional<context::PackageIdentity> package = context::make_package_identity();
  // An empty result therefore means either that the package identity could not be made or that no
  // endpoint is configured.
  if (!package) return {};
  return first_endpoint_url(updater_settings(context::make_app_descriptor(), *package));
}

Result<json::Value> Updater::check() {
  std::optional<context::SemVer> current = parse_release_version(settings_.current_version);
  if (!current) return fail("the running version \"" + settings_.current_version + "\" is not a semantic version");
  // Also guarantees that the loop below runs at least once, so the final failure has a message to
  // give.
  if (settings_.endpoints.empty()) return fail("no update endpoint is configured");
  std::string error;
  for (const auto& endpoint : settings_.endpoints) {
    const std::string url = fill_endpoint(endpoint, settings_.platform, settings_.current_version);
    Result<std::optional<Release>> release = fetch_release(url, settings_);
    if (!release) {
      error = release.error();  // the next endpoint may still answer
      continue;
    }
    // The first endpoint that answers decides: "no update" from it ends the check without asking
    // the others. An equal or older version counts as no update too, so a running 1.4.0 that is
    // offered 1.4.0-beta.2 gets null.
    if (!*release || compare_versions((*release)->version, *current) <= 0) return json::Value();
    auto update = std::make_shared<PendingUpdate>(std::move(**release));
    const std::uint64_t rid = handles_.add(update);
    // Reads the release from the stored update, because the local one was moved from above.
    return handle_json(rid, update->release, settings_.current_version);
  }
  // Reached only when every endpoint failed; the message is that of the last one tried.
  return fail(error);
}

Result<std::shared_ptr<PendingUpdate>> Updater::find(std::uint64_t rid) const {
  std::shared_ptr<PendingUpdate> update = handles_.find(rid);
  if (!update) return fail("resource id " + std::to_string(rid) + " is invalid");
  // The shared pointer keeps the update alive for the caller while it works on it.
  return update;
}

Result<json::Value> Updater::download(std::uint64_t rid, const shell::Channel& progress) {
  Result<std::shared_ptr<PendingUpdate>> update = find(rid);
  if (!update) return fail(update.error());
  const Release& release = (*update)->release;
  // Read and matched before a byte is fetched: without a usable key and a signature by
  // that key, nothing downloaded could ever be accepted.
  Result<PublicKey> key = decode_public_key(settings_.pubkey);
  if (!key) return fail("cannot verify updates: " + key.error());
  Result<Signature> signature = decode_signature(release.signature);
  if (!signature) return fail(signature.error());
  if (Status same_key = check_key_id(*key, *signature); !same_key) return fail(same_key.error());

  // Held until the function returns, through both the transfer and the verification. Every return
  // below gives the claim up, so a failed download can be tried again.
  DownloadClaim claim(**update);
  if (!claim.claimed()) return fail("the update to " + context::to_string(release.version) + " is already downloading");
  Result<std::vector<std::uint8_t>> package = fetch_package(release.url, settings_, progress);
  if (!package) return fail(package.error());
  // Returning here leaves the package field as it was: unverified bytes are never stored, and a
  // package kept from an earlier download survives.
  if (Status verified = verify(*key, *signature, *package); !verified) return fail(verified.error());
  // Declared after the claim, so it is released first. The claim's destructor takes the same mutex
  // and would block if this lock were still held.
  std::lock_guard lock((*update)->mutex);
  (*update)->package = std::move(package).value();
  return json::Value();
}

Result<json::Value> Updater::install(std::uint64_t rid) {
  Result<std::shared_ptr<PendingUpdate>> update = find(rid);
  if (!update) return fail(update.error());
  std::lock_guard lock((*update)->mutex);
  // Download sets the package only after verification, so its presence alone shows that the
  // signature was checked.
  if (!(*update)->package) return fail("the update has not been downloaded yet");
  // The verified package stays kept: there is nothing on Linux to hand it to.
  return fail(std::string(kInstallUnavailable));
}

Result<json::Value> Updater::download_and_install(std::uint64_t rid, const shell::Channel& progress) {
  // A failed download or signature is returned as it is, so its message is not hidden by the one
  // from install.
  if (Result<json::Value> downloaded = download(rid, progress); !downloaded) return downloaded;
  return install(rid);
}

}  // namespace zorv::updater
