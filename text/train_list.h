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

// A train on a command line: --treno=TRAIN and --fattore=F, each at most
// once, as every program that takes them reads them, with one text per
// fault.
struct TrainOptions {
  std::optional<TrainList> train;
  std::string trainText;   // as typed
  long double factor = 1;
  std::string factorText;  // as typed, empty when not given

  bool Given() const { return train.has_value(); }
  // "80,80@2.0" or "80,80@2.0, fattore 1.25".
  std::string Described() const;
};

// Take the value of --treno, or of --fattore, into `options`; what is
// wrong in a few Italian words, or nothing.
std::string TakeTrainOption(std::string_view value, TrainOptions& options);
std::string TakeFactorOption(std::string_view value, TrainOptions& options);

// What is wrong with a factor given without a train, or nothing.
std::string FactorWithoutTrain(const TrainOptions& options);

}  // namespace text
