#pragma once
// Replaces every form of the global new and delete for the test program whose one file includes
// this header (include it from one file of a program only), counting allocations while
// `testsupport::alloc::counting` is on. Every pair meets in malloc and free, so sanitizers see
// matching calls; GCC flags malloc/free inside replacement operators as a mismatch, which here
// is the pair on purpose.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport::alloc {
inline std::atomic<bool> counting{false};
inline std::atomic<long> count{0};

inline void* Counted(std::size_t size, std::size_t align = 0) {
  if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (align > alignof(std::max_align_t)) return std::aligned_alloc(align, (size + align - 1) / align * align);
  return std::malloc(size);
}
inline void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace testsupport::alloc

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return testsupport::alloc::OrThrow(testsupport::alloc::Counted(n)); }
void* operator new[](std::size_t n) { return testsupport::alloc::OrThrow(testsupport::alloc::Counted(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return testsupport::alloc::Counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return testsupport::alloc::Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  return testsupport::alloc::OrThrow(testsupport::alloc::Counted(n, static_cast<std::size_t>(a)));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return testsupport::alloc::OrThrow(testsupport::alloc::Counted(n, static_cast<std::size_t>(a)));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
