// Memory pages mapped ahead of their first write. A page of fresh memory
// costs a page fault when it is first written; where the machine is virtual
// a fault can cost several microseconds, and a large truss's tables span a
// thousand pages and more. Mapping a table's pages in one call costs about
// half as much and leaves the contents as they are (zero for fresh memory).
#pragma once

#include <cstddef>

namespace posix {

// Maps every page that [start, start + bytes) touches, ready for writing,
// as if each had been written (madvise with MADV_POPULATE_WRITE); the range
// must lie in memory the program owns. 0, or the errno: EINVAL where the
// kernel cannot (before Linux 5.14), ENOMEM for a range outside mapped
// memory or memory short. It is an advance only: after a failure the pages
// still come one fault at a time, as without it. An empty range is 0.
int MapPagesForWriting(void* start, std::size_t bytes);

}  // namespace posix
