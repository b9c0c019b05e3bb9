// The girders the tests make up, written as a data file (for trussreport
// and trussdraw) or as the answers typed to trussprompt. Node i lies at
// x = i - 1, odd nodes on the bottom chord (y = 0) and even ones on the top
// chord (y = 1), so no three neighbours are in line; the pin is node 1 and
// the roller the last node. The loads are the test's choice.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace testsupport {

// The nodes that carry the vertical load.
enum class LoadedNodes { kNone, kEven, kOdd, kInnerOdd, kEvery };

struct GirderText {
  int32_t nodes = 3;
  LoadedNodes loaded = LoadedNodes::kNone;
  std::string py = "-1";  // the vertical load of a loaded node, as written
  int32_t pxNode = 0;     // the one node with a horizontal load (0: none)
  std::string px = "0";
  std::string title = "Trave";  // data file only
  std::string option = "ALL";   // data file only
  // Ends each node line of a data file, and the count and each node value
  // of the answers.
  std::string lineEnd = "\n";
};

// Title, count, node lines "i x y px py", "1 N" and the option.
void WriteDataFile(std::ostream& out, const GirderText& girder);
std::string DataFile(const GirderText& girder);

// A girder of random shape and loads, as a data file titled "Casuale": a
// strip with rising abscissae (about 1 apart) and alternating heights
// (about 0 and 1.5), loads of both signs in both directions on about half
// the nodes, every value typed with `decimals` decimals (1 to 6), the pin
// on node 1 or 2 and the roller on one of the last two, and `option`. The
// same random engine in the same state gives the same text.
std::string RandomDataFile(std::mt19937& random, int32_t nodes, int decimals, const std::string& option);

// The count, x, y, px and py of every node, one a line, then the pin and the
// roller; the key presses after them are the test's.
void WriteAnswers(std::ostream& out, const GirderText& girder);
std::string Answers(const GirderText& girder);

}  // namespace testsupport
