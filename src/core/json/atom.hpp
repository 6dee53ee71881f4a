#pragma once
// Atom: a text held once per process. Run files repeat the same few thousand ids (cards,
// relics, encounters, characters, potions, events) across thousands of runs; an atom is
// one pointer into an append-only pool, so each distinct text is stored once and two
// atoms compare equal by their pointers. It reads like the std::string it stands for
// (implicit conversions to const std::string& and std::string_view), so code that
// consumes records does not care.
//
// The pool never shrinks: atoms are for ids and other texts drawn from a small set, not
// for per-run texts such as seeds. Interning is safe from any thread: each thread looks
// in its own cache first and takes the pool's lock only for texts it has not seen yet.
#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace zorv::json {

class Atom {
 public:
  Atom() noexcept : text_(&empty_text()) {}
  Atom(std::string_view text) : text_(intern(text)) {}          // NOLINT: reads like a string
  Atom(const char* text) : Atom(std::string_view(text)) {}      // NOLINT
  Atom(const std::string& text) : Atom(std::string_view(text)) {}  // NOLINT

  Atom& operator=(std::string_view text) {
    text_ = intern(text);
    return *this;
  }
  Atom& operator=(const char* text) { return *this = std::string_view(text); }
  Atom& operator=(const std::string& text) { return *this = std::string_view(text); }

  operator const std::string&() const noexcept { return *text_; }  // NOLINT
  operator std::string_view() const noexcept { return *text_; }    // NOLINT
  const std::string& str() const noexcept { return *text_; }
  std::string_view view() const noexcept { return *text_; }

  const char* data() const noexcept { return text_->data(); }
  const char* c_str() const noexcept { return text_->c_str(); }
  std::size_t size() const noexcept { return text_->size(); }
  std::size_t length() const noexcept { return text_->size(); }
  bool empty() const noexcept { return text_->empty(); }
  auto begin() const noexcept { return text_->begin(); }
  auto end() const noexcept { return text_->end(); }
  char operator[](std::size_t i) const noexcept { return (*text_)[i]; }
  char front() const noexcept { return text_->front(); }
  char back() const noexcept { return text_->back(); }
  bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
  bool ends_with(std::string_view suffix) const noexcept { return view().ends_with(suffix); }
  std::size_t find(std::string_view what, std::size_t from = 0) const noexcept { return view().find(what, from); }
  std::size_t find(char what, std::size_t from = 0) const noexcept { return view().find(what, from); }
  std::string substr(std::size_t pos, std::size_t count = std::string::npos) const {
    return text_->substr(pos, count);
  }

  // Equal texts are the same pool entry, so equality is one pointer comparison.
  friend bool operator==(Atom a, Atom b) noexcept { return a.text_ == b.text_; }
  friend bool operator==(Atom a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(Atom a, const std::string& b) noexcept { return a.view() == std::string_view(b); }
  friend bool operator==(Atom a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend std::strong_ordering operator<=>(Atom a, Atom b) noexcept {
    return a.text_ == b.text_ ? std::strong_ordering::equal : a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(Atom a, std::string_view b) noexcept { return a.view() <=> b; }
  friend std::strong_ordering operator<=>(Atom a, const std::string& b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(Atom a, const char* b) noexcept { return a.view() <=> std::string_view(b); }

  friend std::string operator+(const std::string& a, Atom b) { return a + b.str(); }
  friend std::string operator+(std::string&& a, Atom b) { return std::move(a) + b.str(); }
  friend std::string operator+(Atom a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const char* a, Atom b) { return a + b.str(); }
  friend std::string operator+(Atom a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& out, Atom a) { return out << a.str(); }

  // How many distinct texts the pool holds and the bytes they take, for the benchmarks.
  static std::size_t pool_count();
  static std::size_t pool_bytes();

 private:
  static const std::string& empty_text() noexcept;
  static const std::string* intern(std::string_view text);

  const std::string* text_;
};

}  // namespace zorv::json

template <>
struct std::hash<zorv::json::Atom> {
  std::size_t operator()(zorv::json::Atom a) const noexcept { return std::hash<std::string_view>{}(a.view()); }
};
