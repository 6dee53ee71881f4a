#include "core/json/atom.hpp"

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace zorv::json {
namespace {

inline std::uint64_t load8(const char* p) noexcept {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Ids are short: a word-at-a-time multiply-and-mix hash beats the library's byte loop.
// Texts of 8 to 16 bytes take two overlapping words and no loop.
inline std::uint64_t hash_text(std::string_view text) noexcept {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = (text.size() + 1) * kMul;
  const char* p = text.data();
  std::size_t n = text.size();
  auto mix = [&](std::uint64_t w) {
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  };
  if (n >= 8) {
    for (; n > 16; p += 8, n -= 8) mix(load8(p));
    mix(load8(p));
    mix(load8(p + n - 8));
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    mix((static_cast<std::uint64_t>(a) << 32) | b);
  } else if (n > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    mix(w);
  }
  return h ^ (h >> 32);
}

// Byte equality without a library call for the short texts ids are.
inline bool same_bytes(const std::string& stored, std::string_view text) noexcept {
  const std::size_t n = text.size();
  if (stored.size() != n) return false;
  const char* a = stored.data();
  const char* b = text.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (load8(a + i) != load8(b + i)) return false;
    }
    return load8(a + n - 8) == load8(b + n - 8);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// An open-addressed table from text to its pool entry. Entries are never removed.
class Table {
 public:
  Table() : slots_(64) {}

  const std::string* find(std::string_view text, std::uint64_t hash) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.text == nullptr) return nullptr;
      if (s.hash == hash && same_bytes(*s.text, text)) return s.text;
    }
  }
  void insert(const std::string* text, std::uint64_t hash) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(text, hash);
    ++count_;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    const std::string* text = nullptr;
  };
  void place(const std::string* text, std::uint64_t hash) noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].text != nullptr) i = (i + 1) & mask;
    slots_[i] = {hash, text};
  }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.text != nullptr) place(s.text, s.hash);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// The process-wide pool. Its entries live until the process ends (it is never destroyed,
// so atoms held by static objects stay valid through their destructors).
struct Pool {
  std::mutex mutex;
  std::deque<std::string> texts;  // a deque never moves what it holds
  Table index;
  std::size_t bytes = 0;
};

Pool& pool() {
  static Pool* const instance = new Pool();
  return *instance;
}

}  // namespace

const std::string& Atom::empty_text() noexcept {
  static const std::string* const empty = intern(std::string_view());
  return *empty;
}

const std::string* Atom::intern(std::string_view text) {
  const std::uint64_t hash = hash_text(text);
  thread_local Table seen;
  if (const std::string* hit = seen.find(text, hash)) return hit;
  const std::string* entry;
  {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    entry = p.index.find(text, hash);
    if (entry == nullptr) {
      entry = &p.texts.emplace_back(text);
      p.index.insert(entry, hash);
      p.bytes += sizeof(std::string) + (text.size() > 15 ? text.size() + 1 : 0);
    }
  }
  seen.insert(entry, hash);
  return entry;
}

std::size_t Atom::pool_count() {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  return p.texts.size();
}

std::size_t Atom::pool_bytes() {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  return p.bytes;
}

}  // namespace zorv::json
