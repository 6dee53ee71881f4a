#pragma once
// List<T>: a list that is read once and then only walked, in one pointer. A std::vector
// costs three pointers even when empty, and a map point's figures carry ten lists of
// which one or two are used: with thousands of runs in memory those empty lists outweigh
// what the lists hold. A List is a null pointer when empty, else one block holding the
// count and the elements, sized exactly. Adding an element moves the whole list into a
// new block, which suits the building of test records and nothing hot.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorv::json {

template <class T>
class List {
  static_assert(alignof(T) <= alignof(std::max_align_t), "List elements must fit the default alignment");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  List() noexcept = default;
  List(std::initializer_list<T> items) { adopt_copies(items.begin(), items.end(), items.size()); }
  List(const std::vector<T>& items) { adopt_copies(items.begin(), items.end(), items.size()); }  // NOLINT
  List(std::vector<T>&& items) { adopt_moves(items.begin(), items.size()); }                     // NOLINT
  template <std::input_iterator It>
  List(It first, It last) {
    assign(first, last);
  }
  List(const List& other) { adopt_copies(other.begin(), other.end(), other.size()); }
  List(List&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  ~List() { release(); }

  List& operator=(const List& other) {
    if (this != &other) List(other).swap(*this);
    return *this;
  }
  List& operator=(List&& other) noexcept {
    List(std::move(other)).swap(*this);
    return *this;
  }
  List& operator=(std::vector<T>&& items) {
    List(std::move(items)).swap(*this);
    return *this;
  }
  List& operator=(const std::vector<T>& items) {
    List(items).swap(*this);
    return *this;
  }
  List& operator=(std::initializer_list<T> items) {
    List(items).swap(*this);
    return *this;
  }

  template <std::input_iterator It>
  void assign(It first, It last) {
    std::vector<T> items;
    for (; first != last; ++first) items.emplace_back(*first);
    List(std::move(items)).swap(*this);
  }
  // Moves the elements of `items` in; `items` keeps moved-from elements.
  void assign_moved(std::vector<T>& items) { List(std::move(items)).swap(*this); }

  void swap(List& other) noexcept { std::swap(block_, other.block_); }
  friend void swap(List& a, List& b) noexcept { a.swap(b); }

  size_type size() const noexcept { return block_ == nullptr ? 0 : header()->size; }
  bool empty() const noexcept { return block_ == nullptr; }
  T* data() noexcept { return block_ == nullptr ? nullptr : elements(); }
  const T* data() const noexcept { return block_ == nullptr ? nullptr : elements(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size(); }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size(); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  T& operator[](size_type i) noexcept { return data()[i]; }
  const T& operator[](size_type i) const noexcept { return data()[i]; }
  T& at(size_type i) {
    if (i >= size()) throw std::out_of_range("List::at");
    return data()[i];
  }
  const T& at(size_type i) const {
    if (i >= size()) throw std::out_of_range("List::at");
    return data()[i];
  }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[size() - 1]; }
  const T& back() const noexcept { return data()[size() - 1]; }

  void clear() noexcept { release(); }
  void reserve(size_type) noexcept {}  // blocks are always exact

  template <class... Args>
  T& emplace_back(Args&&... args) {
    T added(std::forward<Args>(args)...);  // first: the arguments may name an element
    std::vector<T> items;
    items.reserve(size() + 1);
    for (T& item : *this) items.push_back(std::move_if_noexcept(item));
    items.push_back(std::move(added));
    List(std::move(items)).swap(*this);
    return back();
  }
  void resize(size_type n) {
    std::vector<T> items;
    items.reserve(n);
    for (T& item : *this) {
      if (items.size() == n) break;
      items.push_back(std::move_if_noexcept(item));
    }
    items.resize(n);
    List(std::move(items)).swap(*this);
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }

  friend bool operator==(const List& a, const List& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

 private:
  struct Header {
    std::size_t size;
  };
  static constexpr std::size_t kOffset = (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);

  Header* header() const noexcept { return static_cast<Header*>(block_); }
  T* elements() const noexcept {
    return std::launder(reinterpret_cast<T*>(static_cast<unsigned char*>(block_) + kOffset));
  }

  // A block for n elements (n > 0) with its count set; the elements are not built yet.
  static void* allocate(std::size_t n) {
    void* block = ::operator new(kOffset + n * sizeof(T));
    ::new (block) Header{n};
    return block;
  }

  template <class It>
  void adopt_copies(It first, It last, std::size_t n) {
    if (n == 0) return;
    void* block = allocate(n);
    try {
      std::uninitialized_copy(first, last, reinterpret_cast<T*>(static_cast<unsigned char*>(block) + kOffset));
    } catch (...) {
      ::operator delete(block);
      throw;
    }
    block_ = block;
  }
  template <class It>
  void adopt_moves(It first, std::size_t n) {
    if (n == 0) return;
    void* block = allocate(n);
    try {
      std::uninitialized_move_n(first, n, reinterpret_cast<T*>(static_cast<unsigned char*>(block) + kOffset));
    } catch (...) {
      ::operator delete(block);
      throw;
    }
    block_ = block;
  }

  void release() noexcept {
    if (block_ == nullptr) return;
    std::destroy_n(elements(), header()->size);
    ::operator delete(block_);
    block_ = nullptr;
  }

  void* block_ = nullptr;
};

}  // namespace zorv::json
