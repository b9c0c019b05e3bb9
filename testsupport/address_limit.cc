/*
 * Finds the smallest RLIMIT_AS value at which a program still gets past the dynamic loader, and
 * runs it at that limit. RunAtSmallestAddressLimit first probes at the highest limit, then halves
 * the gap between a refused and a loaded limit, keeping the last run that loaded. Each probe sets
 * the limit in the child before exec, through options.inChild.
 */
#include "testsupport/address_limit.h"

#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr long kLowestKb = 1024;
constexpr long kHighestKb = 256 * 1024;
constexpr long kStepKb = 64;

ProcessResult RunWithLimit(ProcessOptions options, long limitKb) {
  options.inChild = [limitKb] {
    const rlim_t bytes = static_cast<rlim_t>(limitKb) * 1024;
    const rlimit limit{bytes, bytes};
    // Status 125 is not the loader's 127, so a failing setrlimit is never counted as a refusal.
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
  };
  return RunProcess(options);
}

// The dynamic loader ends with 127 when it cannot map a library or set up
// the first thread; the programs never use that status themselves.
bool RefusedByTheLoader(const ProcessResult& r) { return r.exited && r.exitStatus == 127; }

}  // namespace

LimitedRun RunAtSmallestAddressLimit(ProcessOptions options) {
  if (SanitizedBuild()) return {};
  // From 1024 and 262144 KB, the gap of 261120 needs 12 halvings to fall to 64 or below, so there
  // are 12 probes after the first run.
  long refused = kLowestKb, loaded = kHighestKb;
  LimitedRun run{kHighestKb, RunWithLimit(options, kHighestKb)};
  // When even the highest limit is refused, the default LimitedRun comes back, with limitKb -1.
  if (RefusedByTheLoader(run.result)) return {};
  while (loaded - refused > kStepKb) {
    const long middle = (refused + loaded) / 2;
    ProcessResult result = RunWithLimit(options, middle);
    if (RefusedByTheLoader(result)) {
      refused = middle;
    } else {
      loaded = middle;
      run = {middle, std::move(result)};
    }
  }
  return run;
}

std::vector<std::string> UnderAddressLimit(long limitKb, const std::vector<std::string>& argv) {
  // Under sh -c the first word after the script becomes $0, so "$0" "$@" re-execs argv unchanged
  // once ulimit has succeeded.
  std::vector<std::string> wrapped = {"/bin/sh", "-c", "ulimit -v " + std::to_string(limitKb) + " && exec \"$0\" \"$@\""};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace testsupport
