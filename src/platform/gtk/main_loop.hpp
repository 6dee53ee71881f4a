#pragma once
// Hands work to the GTK main loop from any thread without waiting for it.
#include <functional>

namespace zorv::gtk {

// Runs `work` on the main thread at the loop's next idle moment. Safe from any thread; the
// caller never blocks, and work posted before the loop runs waits for it.
void post_to_main(std::function<void()> work);

}  // namespace zorv::gtk
