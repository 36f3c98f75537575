#pragma once
// A buffer for a whole image that a tool fills before it reads it: it is not zero-filled first,
// and from 2 MiB up it asks for large pages where the system allows, since touching fresh memory
// costs a fault for every small page.

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace zelvane {

template <class T>
struct ImageAllocator {
  using value_type = T;
  static constexpr std::size_t kLargePage = 2u << 20;

  ImageAllocator() = default;
  template <class U>
  ImageAllocator(const ImageAllocator<U>&) {}

  // A large buffer starts on a large page, inside a block of plain memory whose address is kept
  // just before it; the same sizes asked for again are then served from memory already touched.
  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) {
      if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return static_cast<T*>(p);
      throw std::bad_alloc();
    }
    void* block = std::malloc(bytes + kLargePage);
    if (block == nullptr) throw std::bad_alloc();
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = (first + sizeof(void*) + kLargePage - 1) / kLargePage * kLargePage;
    const std::uintptr_t end = (first + bytes + kLargePage) / kLargePage * kLargePage;
    reinterpret_cast<void**>(start)[-1] = block;
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return reinterpret_cast<T*>(start);
  }
  void deallocate(T* p, std::size_t count) {
    if (count * sizeof(T) < kLargePage) {
      std::free(p);
    } else {
      std::free(reinterpret_cast<void**>(p)[-1]);
    }
  }

  // Growing leaves the new bytes as they are; a caller that needs zeros says so.
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ImageAllocator<U>&) const {
    return true;
  }
};

using ImageBytes = std::vector<std::uint8_t, ImageAllocator<std::uint8_t>>;

}  // namespace zelvane
