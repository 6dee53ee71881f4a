// close_window: finds the visible top-level window of a process and asks it to close the
// way a window manager's close button does (a WM_DELETE_WINDOW client message), so a test
// can close the real window on an X server that runs no window manager.
//
// usage: close_window find <pid>    prints the window's id
//        close_window close <pid>   sends the close request
// Exit status 0 on success, 1 when there is no such window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The process that owns a window, from the _NET_WM_PID property GTK sets; 0 if none.
long owner_pid(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &rest, &data) == Success &&
      data != nullptr) {
    if (format == 32 && count == 1) pid = *reinterpret_cast<const long*>(data);
    XFree(data);
  }
  return pid;
}

// Depth-first: GTK's top-level window is a direct child of the root without a window
// manager, one level down with a reparenting one.
Window find(Display* display, Window parent, long wanted, int depth) {
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
        owner_pid(display, children[i]) == wanted)
      found = children[i];
    else if (depth > 0)
      found = find(display, children[i], wanted, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "find" && mode != "close") {
    std::fputs("usage: close_window find|close <pid>\n", stderr);
    return 2;
  }
  const long pid = std::strtol(argv[2], nullptr, 10);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("close_window: cannot open the display\n", stderr);
    return 1;
  }
  const Window window = find(display, DefaultRootWindow(display), pid, 1);
  if (window == 0) {
    std::fprintf(stderr, "close_window: process %ld has no visible window\n", pid);
    XCloseDisplay(display);
    return 1;
  }
  if (mode == "find") {
    std::printf("0x%lx\n", window);
    XCloseDisplay(display);
    return 0;
  }
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
