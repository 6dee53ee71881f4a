#pragma once
// The application run of the GTK host: sets the shell up, has the context built, opens
// window "main" once the event loop runs, and ends the process from inside the loop.

namespace zorv::gtk {

// Must be called on the process's main thread. `argv` is kept for a restart.
[[noreturn]] void run(int argc, char** argv);

}  // namespace zorv::gtk
