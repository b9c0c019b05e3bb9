// The sanitizers' shadow memory and allocator add a fixed amount to every
// run, so a sanitizer build (which the test program itself is part of, like
// the programs it starts) gets the larger constant.
#include "testsupport/peak_memory.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "testsupport/address_limit.h"

namespace testsupport {

namespace {

const long kProgramKb = (SanitizedBuild() ? 48 : 12) * 1024;

}  // namespace

long PeakBoundKb(long tablesKb) { return tablesKb + kProgramKb; }

void ExpectPeakWithinBound(const ProcessResult& result, const std::string& what, long tablesKb) {
  std::printf("[ peak memory ] %s: %ld KB (bound %ld KB)\n", what.c_str(), result.maxResidentKb,
              PeakBoundKb(tablesKb));
  EXPECT_GT(result.maxResidentKb, 0) << what << ": not measured (is /usr/bin/time installed?)";
  EXPECT_LT(result.maxResidentKb, PeakBoundKb(tablesKb)) << what;
}

}  // namespace testsupport
