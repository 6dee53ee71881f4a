/*
 * Shows open, save and message dialogs for the page without blocking: a request reads its options,
 * builds a GTK dialog and returns, and the answer follows from the dialog's response signal.
 * on_response_once carries the callback; run_chooser and show_message build on it, turn the
 * response into a result and then release the dialog. Options that cannot be read are answered
 * with an error before a dialog exists. The page's alert and confirm boxes take the same
 * show_message path, with WebKit's dialog object held until the user has answered.
 */
#include "platform/gtk/dialog_plugin.hpp"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "core/shell/dialog_options.hpp"
#include "platform/gtk/app_host.hpp"

namespace zorv::gtk {
namespace {

// Runs `on_response` once, when `dialog` (a GtkDialog or a GtkNativeDialog) answers.
void on_response_once(gpointer dialog, std::function<void(gint)> on_response) {
  using Handler = std::function<void(gint)>;
  // A signal connection carries one plain pointer, so the callback moves to the heap and belongs
  // to the connection: release deletes it when the closure is finalized. Nothing here disconnects
  // it after the first response; "once" rests on both callers giving up the dialog inside their
  // callback. GObject holds the closure during the call, so the captures live until the callback
  // returns, even after the dialog has been released.
  auto* handler = new Handler(std::move(on_response));
  auto callback = +[](gpointer, gint response, gpointer data) { (*static_cast<Handler*>(data))(response); };
  auto release = +[](gpointer data, GClosure*) { delete static_cast<Handler*>(data); };
  g_signal_connect_data(dialog, "response", reinterpret_cast<GCallback>(callback), handler,
                        reinterpret_cast<GClosureNotify>(release), static_cast<GConnectFlags>(0));
}

// Null when no window is labelled "main"; the dialogs then open without a parent.
GtkWindow* main_window(AppHost& host) {
  AppWindow* window = host.find_window("main");
  return window != nullptr ? window->window() : nullptr;
}

void add_filters(GtkFileChooser* chooser, const std::vector<shell::FileFilter>& filters) {
  for (const auto& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& pattern : shell::filter_patterns(filter)) gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }
}

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* files = gtk_file_chooser_get_files(chooser);
  for (GSList* item = files; item != nullptr; item = item->next) {
    // A file without a local path (a remote location) cannot be used by the backend.
    if (char* path = g_file_get_path(static_cast<GFile*>(item->data)); path != nullptr) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  // The caller owns both the list and a reference to each file in it, so both are released here.
  g_slist_free_full(files, g_object_unref);
  return paths;
}

// Shows the chooser and hands the chosen paths (none when cancelled) to `done`.
void run_chooser(GtkFileChooserNative* native, std::function<void(std::vector<std::string>)> done) {
  on_response_once(native, [native, done = std::move(done)](gint response) {
    std::vector<std::string> paths;
    // Any response other than accept, such as cancel or closing the chooser, leaves the list
    // empty; the callers take that as "nothing chosen".
    if (response == GTK_RESPONSE_ACCEPT) paths = chosen_paths(GTK_FILE_CHOOSER(native));
    done(std::move(paths));
    g_object_unref(native);  // the reference taken by gtk_file_chooser_native_new
  });
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

void open_dialog(AppHost& host, const json::Value& args, shell::PluginReply reply) {
  auto options = shell::read_open_options(args);
  if (!options) return reply(fail(options.error()));
  const char* title = options->title ? options->title->c_str() : options->directory ? "Select Folder" : "Open File";
  GtkFileChooserNative* native = gtk_file_chooser_native_new(
      title, main_window(host), options->directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
      nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(native);
  gtk_file_chooser_set_select_multiple(chooser, options->multiple ? TRUE : FALSE);
  if (options->default_path) {
    const char* path = options->default_path->c_str();
    // An existing folder is opened itself; any other path is taken as a file to preselect. With a
    // folder /data/runs, that path shows its contents, while /data/runs/a.txt selects a.txt inside
    // it.
    if (g_file_test(path, G_FILE_TEST_IS_DIR) != FALSE) gtk_file_chooser_set_current_folder(chooser, path);
    else gtk_file_chooser_set_filename(chooser, path);
  }
  if (!options->directory) add_filters(chooser, options->filters);
  // The options are copied and the reply is moved into the callback, because this function returns
  // while the chooser is still open.
  run_chooser(native, [options = *options, reply = std::move(reply)](std::vector<std::string> paths) {
    reply(shell::open_answer(options, paths));
  });
}

void save_dialog(AppHost& host, const json::Value& args, shell::PluginReply reply) {
  auto options = shell::read_save_options(args);
  if (!options) return reply(fail(options.error()));
  GtkFileChooserNative* native =
      gtk_file_chooser_native_new(options->title ? options->title->c_str() : "Save File", main_window(host),
                                  GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(native);
  // GTK itself asks before an existing file is accepted, so a path that reaches the reply has
  // already been confirmed.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (options->default_path) {
    // Folder and name are set separately because the file to save may not exist yet:
    // set_current_name only fills in the text field, whereas selecting by full path needs an
    // existing file. Either part may be absent.
    shell::SaveTarget target = shell::split_save_path(*options->default_path);
    if (target.folder) gtk_file_chooser_set_current_folder(chooser, target.folder->c_str());
    if (target.name) gtk_file_chooser_set_current_name(chooser, target.name->c_str());
  }
  add_filters(chooser, options->filters);
  run_chooser(native, [reply = std::move(reply)](std::vector<std::string> paths) {
    // A cancelled save is answered with an empty value, not with an error.
    reply(paths.empty() ? json::Value() : json::Value(paths.front()));
  });
}

GtkMessageType message_type(shell::MessageKind kind) {
  switch (kind) {
    case shell::MessageKind::Warning: return GTK_MESSAGE_WARNING;
    case shell::MessageKind::Error: return GTK_MESSAGE_ERROR;
    case shell::MessageKind::Info: break;
  }
  return GTK_MESSAGE_INFO;
}

// A modal message box over `parent`; `done` learns whether the OK button was chosen.
void show_message(GtkWindow* parent, const shell::MessageDialogOptions& options, std::function<void(bool)> done) {
  // The message goes in as an argument of "%s", so a percent sign in it is shown as it is and not
  // read as a format. GTK adds no buttons of its own; they follow below with the caller's labels.
  GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             message_type(options.kind), GTK_BUTTONS_NONE, "%s",
                                             options.message.c_str());
  if (options.title) gtk_window_set_title(GTK_WINDOW(dialog), options.title->c_str());
  if (options.cancel_label)
    gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label->c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label ? options.ok_label->c_str() : "_OK", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  on_response_once(dialog, [dialog, done = std::move(done)](gint response) {
    // Closing the box without a button gives a different response code, so it counts as not
    // confirmed, the same as Cancel.
    done(response == GTK_RESPONSE_OK);
    gtk_widget_destroy(dialog);
  });
  gtk_widget_show(dialog);
}

}  // namespace

void register_dialog_plugin(shell::PluginRegistry& registry, AppHost& host) {
  // The handlers keep a reference to the host, which therefore has to outlive them. They look up
  // the main window at each call, so registration can come before the windows are created.
  registry.add_async("plugin:dialog|open", [&host](const json::Value& args, const shell::Call&,
                                                    shell::PluginReply reply) { open_dialog(host, args, reply); });
  registry.add_async("plugin:dialog|save", [&host](const json::Value& args, const shell::Call&,
                                                    shell::PluginReply reply) { save_dialog(host, args, reply); });
  registry.add_async("plugin:dialog|message",
                     [&host](const json::Value& args, const shell::Call&, shell::PluginReply reply) {
                       auto options = shell::read_message_options(args);
                       if (!options) return reply(fail(options.error()));
                       show_message(main_window(host), *options, [reply](bool ok) { reply(json::Value(ok)); });
                     });
}

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  // FALSE leaves the dialog to WebKit's default handling.
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;

  shell::MessageDialogOptions options;
  options.message = webkit_script_dialog_get_message(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM) options.cancel_label = "_Cancel";
  // For a view that is not inside a window this returns some other widget, hence the type check
  // before the cast.
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWindow* parent = GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  if (parent != nullptr) {
    const char* title = gtk_window_get_title(parent);
    if (title != nullptr) options.title = title;
  }

  // Kept until the user answers: the page's script stays paused on it until it is closed.
  webkit_script_dialog_ref(dialog);
  show_message(parent, options, [dialog, type](bool ok) {
    // The verdict has to be set before the close, which lets the page's script go on and read it.
    // An alert has no verdict to set. The reference is given up last, since both calls still use
    // the dialog.
    if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM) webkit_script_dialog_confirm_set_confirmed(dialog, ok ? TRUE : FALSE);
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  });
  return TRUE;
}

}  // namespace zorv::gtk
