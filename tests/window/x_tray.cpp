// x_tray: a system tray of the test's own, the little of the X11 tray protocol and of
// XEmbed that an icon needs to be shown: it owns the screen's _NET_SYSTEM_TRAY_S<n>
// selection and tells the clients so (MANAGER), takes every icon that asks to dock into a
// 32x32 cell of its window at the screen's bottom right, and tells the icon it is embedded.
// Prints "tray ready" once it owns the selection, then "docked 0x<icon> <x> <y>" for each
// icon, with the centre of its cell on the screen. Runs until killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kCell = 32;
constexpr int kCells = 8;
constexpr long kRequestDock = 0;     // SYSTEM_TRAY_REQUEST_DOCK
constexpr long kEmbeddedNotify = 0;  // XEMBED_EMBEDDED_NOTIFY

int ignore_errors(Display*, XErrorEvent*) { return 0; }  // an icon may be gone by now

void send_client_message(Display* d, Window to, Atom type, long mask, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = to;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, to, False, mask, &e);
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fputs("x_tray: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const int screen = DefaultScreen(d);
  const Window root = RootWindow(d, screen);
  const int left = DisplayWidth(d, screen) - kCell * kCells;
  const int top = DisplayHeight(d, screen) - kCell;
  const Atom selection = XInternAtom(d, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
  const Atom opcode = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
  const Atom xembed = XInternAtom(d, "_XEMBED", False);

  // Beside any window manager: the tray places itself and stays out of the way.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(d, screen);
  const Window tray = XCreateWindow(d, root, left, top, kCell * kCells, kCell, 0, CopyFromParent, InputOutput,
                                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  long horizontal = 0;
  XChangeProperty(d, tray, XInternAtom(d, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&horizontal), 1);
  XMapRaised(d, tray);
  XSetSelectionOwner(d, selection, tray, CurrentTime);
  if (XGetSelectionOwner(d, selection) != tray) {
    std::fputs("x_tray: another tray runs\n", stderr);
    return 1;
  }
  send_client_message(d, root, XInternAtom(d, "MANAGER", False), StructureNotifyMask, CurrentTime,
                      static_cast<long>(selection), static_cast<long>(tray), 0, 0);
  XSync(d, False);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::puts("tray ready");

  int docked = 0;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != ClientMessage || e.xclient.message_type != opcode || e.xclient.data.l[1] != kRequestDock) continue;
    const auto icon = static_cast<Window>(e.xclient.data.l[2]);
    const int cell = docked++ % kCells;
    XReparentWindow(d, icon, tray, cell * kCell, 0);
    XResizeWindow(d, icon, kCell, kCell);
    send_client_message(d, icon, xembed, NoEventMask, CurrentTime, kEmbeddedNotify, 0, static_cast<long>(tray), 0);
    XMapWindow(d, icon);
    XSync(d, False);
    std::printf("docked 0x%lx %d %d\n", icon, left + cell * kCell + kCell / 2, top + kCell / 2);
  }
}
