// ZeroedAllocator: the allocator of the model's tables. Their storage comes
// from calloc, and a value-initialised element is left as calloc gave it
// (all bytes zero, which is 0 for the arithmetic types the tables hold), so
// making a table of a million entries writes nothing: a large block comes
// as fresh zero pages from the system, and each page costs only when the
// program first fills it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace core {

template <class T>
struct ZeroedAllocator {
  static_assert(std::is_arithmetic_v<T>, "only tables of numbers are zero bytes when zero");
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}

  // As operator new does: while calloc fails, the new handler is called
  // (a program's handler may end the run); without one, std::bad_alloc.
  T* allocate(std::size_t n) {
    for (;;) {
      if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
      const std::new_handler handler = std::get_new_handler();
      if (handler == nullptr) throw std::bad_alloc();
      handler();
    }
  }
  void deallocate(T* p, std::size_t) { std::free(p); }

  // Value-initialisation: the zero bytes are the zero already there.
  void construct(T*) {}
  template <class... Args>
  void construct(T* p, Args&&... args) {
    ::new (static_cast<void*>(p)) T(std::forward<Args>(args)...);
  }

  friend bool operator==(ZeroedAllocator, ZeroedAllocator) { return true; }
};

}  // namespace core
