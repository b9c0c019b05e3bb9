// How many threads a computation of many load sets may use: the machine's
// cores, two at most (the work falls in two fixed halves, so the results
// are the same bits whatever the count), and the amount of work below which
// a second thread costs more than it saves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>

namespace core {

inline int Workers() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2); }

// Bar forces in all (load sets x bars) below which one thread is quicker.
inline constexpr std::size_t kWorkForTwoThreads = std::size_t{1} << 16;

// Runs first() on this thread and second() on a helper when `two`; a
// helper that cannot be started leaves second() to this thread after first().
template <class First, class Second>
void InTwoHalves(bool two, First first, Second second) {
  std::thread helper;
  if (two) {
    try {
      helper = std::thread(second);
    } catch (const std::system_error&) {
    }
  }
  first();
  if (helper.joinable()) {
    helper.join();
  } else {
    second();
  }
}

}  // namespace core
