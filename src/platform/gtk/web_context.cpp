#include "platform/gtk/web_context.hpp"

#include <cstdlib>
#include <memory>

#include "core/context/asset_resolver.hpp"
#include "core/context/url_path.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/gobject_util.hpp"

namespace zorv::gtk {
namespace {

void fail_request(WebKitURISchemeRequest* request, const std::string& message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void delete_asset(gpointer data) { delete static_cast<context::ServedAsset*>(data); }

// Runs on the main thread for every zorv:// request; assets are decompressed per request.
void serve_asset(WebKitURISchemeRequest* request, gpointer data) {
  const auto& table = *static_cast<const context::AssetTable*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  const std::string_view path = raw_path != nullptr ? raw_path : "/";
  // Parsed as it travels (escapes kept): decoding here would fail on the very paths that
  // the check below names, and hide them behind a host that seems to be missing.
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  std::string host = parsed != nullptr && g_uri_get_host(parsed) != nullptr ? g_uri_get_host(parsed) : "";
  if (parsed != nullptr) g_uri_unref(parsed);
  if (host != "localhost") {
    fail_request(request, std::string("unknown host in ") + uri);
    return;
  }
  if (auto fault = context::request_path_fault(path)) {
    fail_request(request, *fault + " in " + uri);
    return;
  }

  auto resolved = context::resolve_asset_request(table, path);
  if (!resolved.ok()) {
    fail_request(request, resolved.error());
    return;
  }
  auto* asset = new context::ServedAsset(std::move(resolved).value());
  const auto size = static_cast<gsize>(asset->body.size());
  // The stream reads the body in place and frees it with the last reference.
  GBytes* bytes = g_bytes_new_with_free_func(asset->body.data(), size, delete_asset, asset);
  Ref<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);

  Ref<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset->mime.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

std::string download_uri(WebKitDownload* download) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  return uri != nullptr ? uri : "";
}

// Reached only if a download outlived its cancellation: it still gets no file.
gboolean on_decide_destination(WebKitDownload* download, char*, gpointer) {
  webkit_download_cancel(download);
  return TRUE;
}

// The window saves nothing on its own: every way into a download (the page's download
// links, a blob it made, an attachment, WebKit's own menu items) fetches from wherever the
// address points, past the navigation guard, and would write into the user's folders
// without asking. Files the user wants are written by commands, through a save dialog.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  connect(download, "decide-destination", on_decide_destination, nullptr);
  diag::line("Download refused: " + download_uri(download));
  webkit_download_cancel(download);
}

}  // namespace

std::string web_view_data_folder(std::string_view identifier) {
  const char* local = std::getenv("LOCALAPPDATA");
  if (local == nullptr || *local == '\0') return {};
  std::string folder(local);
  folder += '/';
  folder += identifier;
  folder += "/EBWebView";
  return folder;
}

WebKitWebContext* create_web_context(const std::string& data_folder, const context::AssetTable& assets) {
  WebKitWebsiteDataManager* manager =
      data_folder.empty() ? webkit_website_data_manager_new(nullptr)
                          : webkit_website_data_manager_new("base-data-directory", data_folder.c_str(),
                                                            "base-cache-directory", data_folder.c_str(), nullptr);
  WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);

  // Module scripts are loaded with crossorigin, which WebKit only permits for a scheme it
  // treats as secure and CORS-enabled.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
  webkit_web_context_register_uri_scheme(web_context, kAppScheme, serve_asset,
                                         const_cast<context::AssetTable*>(&assets), nullptr);
  connect(web_context, "download-started", on_download_started, nullptr);
  return web_context;
}

}  // namespace zorv::gtk
