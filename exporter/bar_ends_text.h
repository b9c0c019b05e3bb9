// A bar's number and end nodes as every bar row of the export opens:
// `"bar": k, "from": a, "to": b` in JSON, `k,a,b,` in CSV. The caller
// makes room for them.
#pragma once

#include <cstdint>

#include "core/truss_model.h"
#include "exporter/text_output.h"

namespace exporter {

inline char* PutJsonBarEnds(char* at, int32_t bar) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  at = Put(at, "\"bar\": ");
  at = PutInteger(at, bar);
  at = Put(at, ", \"from\": ");
  at = PutInteger(at, ends.a);
  at = Put(at, ", \"to\": ");
  return PutInteger(at, ends.b);
}

inline char* PutCsvBarEnds(char* at, int32_t bar) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  at = PutInteger(at, bar);
  *at++ = ',';
  at = PutInteger(at, ends.a);
  *at++ = ',';
  at = PutInteger(at, ends.b);
  *at++ = ',';
  return at;
}

}  // namespace exporter
