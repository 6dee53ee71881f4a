#pragma once
// Small typed bridges over GObject's C conventions, so that the rest of the host stays free
// of the old-style casts the GLib macros expand to.
#include <glib-object.h>

namespace zorv::gtk {

// g_signal_connect for a handler of any signature: the one place a function pointer is
// passed as GCallback.
template <class Fn>
gulong connect(gpointer instance, const char* signal, Fn* handler, gpointer data) {
  return g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler), data, nullptr,
                               static_cast<GConnectFlags>(0));
}

// Owns one GObject reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* adopted) : p_(adopted) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = other.p_;
      other.p_ = nullptr;
    }
    return *this;
  }
  ~Ref() { reset(); }

  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (p_ != nullptr) g_object_unref(p_);
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace zorv::gtk
