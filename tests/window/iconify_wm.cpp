// iconify_wm: the little of a window manager that the tray test needs on an X server that
// runs none, kept to the rules a real one follows (ICCCM's window states, EWMH's activation
// request), so the test can tell a window minimized to the taskbar from one withdrawn:
//  - a window asking to be mapped is mapped, or kept iconic when its hints ask to start so;
//  - a client's iconify request (WM_CHANGE_STATE, IconicState) unmaps it, WM_STATE Iconic;
//  - an activation request (_NET_ACTIVE_WINDOW, as xdotool windowactivate sends) maps,
//    raises and focuses a window this manager knows, WM_STATE Normal;
//  - a window its client unmaps itself is withdrawn: forgotten, WM_STATE removed, and an
//    activation request for it does nothing, as on a desktop, where it is in no taskbar.
// Prints "ready" once it manages the screen, then one line per decision. Runs until killed.
//
// usage: iconify_wm               manages the screen
//        iconify_wm mark <n>      has the running manager print "mark <n>": every request
//                                 the X server took before this one has been seen by then
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

enum class State { Normal, Iconic };

Atom wm_state;
Atom wm_change_state;
Atom net_active_window;
Atom test_mark;
std::map<Window, State> managed;

int ignore_errors(Display*, XErrorEvent*) { return 0; }  // a window may be gone by now

bool redirect_refused = false;
int note_redirect_refused(Display*, XErrorEvent*) {
  redirect_refused = true;
  return 0;
}

void set_wm_state(Display* d, Window w, long state) {
  long data[2] = {state, 0};
  XChangeProperty(d, w, wm_state, wm_state, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data), 2);
}

bool starts_iconic(Display* d, Window w) {
  XWMHints* hints = XGetWMHints(d, w);
  const bool iconic = hints != nullptr && (hints->flags & StateHint) != 0 && hints->initial_state == IconicState;
  if (hints != nullptr) XFree(hints);
  return iconic;
}

void map_request(Display* d, Window w) {
  if (starts_iconic(d, w)) {
    managed[w] = State::Iconic;
    set_wm_state(d, w, IconicState);
    std::printf("mapped iconic 0x%lx\n", w);
    return;
  }
  managed[w] = State::Normal;
  XMapWindow(d, w);
  set_wm_state(d, w, NormalState);
  std::printf("mapped 0x%lx\n", w);
}

void iconify(Display* d, Window w) {
  auto it = managed.find(w);
  if (it == managed.end() || it->second == State::Iconic) return;
  it->second = State::Iconic;  // before the unmap, whose notice is then ours
  XUnmapWindow(d, w);
  set_wm_state(d, w, IconicState);
  std::printf("iconified 0x%lx\n", w);
}

void activate(Display* d, Window root, Window w) {
  auto it = managed.find(w);
  if (it == managed.end()) {
    std::printf("activation ignored: 0x%lx is not managed\n", w);
    return;
  }
  it->second = State::Normal;
  XMapRaised(d, w);
  set_wm_state(d, w, NormalState);
  XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
  XChangeProperty(d, root, net_active_window, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&w),
                  1);
  std::printf("activated 0x%lx\n", w);
}

void unmapped(Display* d, const XUnmapEvent& e) {
  auto it = managed.find(e.window);
  if (it == managed.end()) return;
  // Our own unmap of an iconified window stays iconic; the client's own unmap (and the
  // synthetic notice that withdrawing sends) withdraws it.
  if (it->second == State::Iconic && !e.send_event) return;
  managed.erase(it);
  XDeleteProperty(d, e.window, wm_state);
  std::printf("withdrawn 0x%lx\n", e.window);
}

}  // namespace

// Sent the way clients reach a window manager, so it comes after every map request the
// server redirected before.
int send_mark(Display* d, Window root, const char* number) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = root;
  e.xclient.message_type = test_mark;
  e.xclient.format = 32;
  e.xclient.data.l[0] = std::strtol(number, nullptr, 10);
  XSendEvent(d, root, False, SubstructureRedirectMask, &e);
  XSync(d, False);
  return 0;
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fputs("iconify_wm: cannot open the display\n", stderr);
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  wm_state = XInternAtom(d, "WM_STATE", False);
  wm_change_state = XInternAtom(d, "WM_CHANGE_STATE", False);
  net_active_window = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  test_mark = XInternAtom(d, "_ZORV_TEST_MARK", False);
  if (argc == 3 && std::string_view(argv[1]) == "mark") return send_mark(d, root, argv[2]);
  if (argc != 1) {
    std::fputs("usage: iconify_wm [mark <n>]\n", stderr);
    return 2;
  }

  XSetErrorHandler(note_redirect_refused);
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(d, False);
  if (redirect_refused) {
    std::fputs("iconify_wm: another window manager runs\n", stderr);
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  // xdotool sends activation requests only to a manager that lists them.
  Atom supported = net_active_window;
  XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&supported), 1);
  XSync(d, False);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::puts("ready");

  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    switch (e.type) {
      case MapRequest:
        map_request(d, e.xmaprequest.window);
        break;
      case ConfigureRequest: {
        XWindowChanges changes{};
        changes.x = e.xconfigurerequest.x;
        changes.y = e.xconfigurerequest.y;
        changes.width = e.xconfigurerequest.width;
        changes.height = e.xconfigurerequest.height;
        changes.border_width = e.xconfigurerequest.border_width;
        changes.sibling = e.xconfigurerequest.above;
        changes.stack_mode = e.xconfigurerequest.detail;
        XConfigureWindow(d, e.xconfigurerequest.window, static_cast<unsigned>(e.xconfigurerequest.value_mask),
                         &changes);
        break;
      }
      case ClientMessage:
        if (e.xclient.message_type == wm_change_state && e.xclient.data.l[0] == IconicState)
          iconify(d, e.xclient.window);
        else if (e.xclient.message_type == net_active_window)
          activate(d, root, e.xclient.window);
        else if (e.xclient.message_type == test_mark)
          std::printf("mark %ld\n", e.xclient.data.l[0]);
        break;
      case UnmapNotify:
        unmapped(d, e.xunmap);
        break;
      case DestroyNotify:
        managed.erase(e.xdestroywindow.window);
        break;
      default:
        break;
    }
    XFlush(d);
  }
}
