/*
 * Asks the kernel to map, ready for writing, every page a byte range touches, in one madvise call.
 * It widens the range outward to page edges and repeats the call while a signal interrupts it.
 */
#include "posix/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// Older C libraries lack the name; the kernel's value is fixed.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace posix {

int MapPagesForWriting(void* start, std::size_t bytes) {
  if (bytes == 0) return 0;
  static const auto kPageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(kPageSize - 1);
  // With 4096-byte pages, a start of 0x1800 and 0x2000 bytes: first is 0x1000 and end rounds
  // 0x47ff down to 0x4000, so pages 1 to 3 are mapped. The masks need the page size to be a power
  // of two.
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes + kPageSize - 1) & ~(kPageSize - 1);
  for (;;) {
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace posix
