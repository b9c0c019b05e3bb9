// A train of loads as the command line writes it: the loads, and after an
// '@' the spacings between consecutive loads, e.g. "80,80@2.0" (two loads
// of 80 at 2.0) or "60,120,120@3.2,1.4"; a single load needs no '@'. Loads
// are numbers above zero (downwards), spacings numbers not below zero, one
// fewer than the loads, all finite. A fault is named in a few Italian
// words: which item is wrong and why.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

struct TrainList {
  std::vector<long double> loads;
  std::vector<long double> spacings;
};

std::optional<TrainList> ParseTrainList(std::string_view text, std::string* fault = nullptr);

// A finite number above zero (a dynamic factor), or nothing.
std::optional<long double> ParsePositiveReal(std::string_view text);

}  // namespace text
