// trussexport --treno run as the real program: a two-wheel crane on a
// Warren girder of equilateral triangles worked out by hand, the dynamic
// factor, the JSON member against the CSV, and the faults of a train's
// options, each ended with one line and status 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// Sides of 2: 1 (0,0), 2 (1,√3), 3 (2,0), 4 (3,√3), 5 (4,0); pin 1, roller 5.
constexpr char kWarren[] =
    "Warren di lato 2\n5\n"
    "1 0 0 0 0\n2 1 1.7320508075688772935 0 0\n3 2 0 0 0\n4 3 1.7320508075688772935 0 0\n5 4 0 0 0\n"
    "1 5\nALL\n";

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream in(line + ",");
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

class TrussExportTrain : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Put("warren.dat", kWarren); }
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussexport", folder_.string(), arguments);
  }
  testsupport::ScratchFolder folder_{"trussexport_train"};
};

// Two wheels of 80 at 1.0 on the bottom chord (nodes 1, 3, 5). Each bar's
// unit ordinates there are 0, η, 0 (a triangle), so the worst is one wheel
// at x = 2 and the other 1.0 away: 80 η (1 + 1/2). Chords 1-2, 2-4 and 4-5
// and the diagonals: η = ±1/√3 (the bottom chords 1-3 and 3-5 1/(2√3)).
// The roller's line is x/4: both wheels at its end, 80 (1 + 3/4) = 140.
TEST_F(TrussExportTrain, CraneOnAWarrenGirderByHand) {
  const long double third = 120 / std::sqrt(3.0L), sixth = 60 / std::sqrt(3.0L);
  for (const long double factor : {1.0L, 1.25L}) {
    const ProcessResult r = Run({"--treno=80,80@1.0", "--fattore=" + std::to_string(static_cast<double>(factor)),
                                 "--load-nodes=odd", "--csv=envelope", "-o", "treno.csv", "warren.dat"});
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
    const auto rows = CsvRows(folder_.Get("treno.csv"));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].size(), 9u);
    const struct {
      std::size_t row;
      long double tension, compression;  // 0: never
    } expected[] = {
        {1, 0, -third}, {2, sixth, 0}, {3, third, 0}, {4, 0, -third},
        {5, third, 0},  {6, sixth, 0}, {7, 0, -third}, {8, 0, 0}, {9, 140, 0}, {10, 140, 0},
    };
    for (const auto& e : expected) {
      const std::vector<std::string>& row = rows[e.row];
      const auto label = ::testing::Message() << "row " << e.row << " factor " << static_cast<double>(factor);
      for (const auto& [value, at] : {std::pair{e.tension, 3u}, {e.compression, 6u}}) {
        if (value == 0) {
          EXPECT_EQ(row[at] + row[at + 1] + row[at + 2], "") << label;
          continue;
        }
        EXPECT_NEAR(std::strtold(row[at].c_str(), nullptr), value * factor, 1e-15L) << label;
        EXPECT_EQ(row[at + 2], "+") << label;
      }
    }
    EXPECT_EQ(rows[2][4], "2");    // bottom chord 1-3: a wheel at node 3, the head there
    EXPECT_EQ(rows[8][0], "pin_fx");
    EXPECT_EQ(rows[9][0] + " " + rows[9][4], "pin_fy 1");   // wheels at 1 and 0
    EXPECT_EQ(rows[10][0] + " " + rows[10][4], "roller_fy 4");  // wheels at 4 and 3
  }
}

TEST_F(TrussExportTrain, JsonMemberHoldsWhatTheCsvHolds) {
  ASSERT_EQ(Run({"--treno=60,120,120@0.6,0.9", "--csv=envelope", "-o", "treno.csv", "warren.dat"}).exitStatus, 0);
  const ProcessResult r = Run({"--treno=60,120,120@0.6,0.9", "-o", "treno.json", "warren.dat"});
  ASSERT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  ProcessOptions python;
  python.argv = {"/usr/bin/python3", "-c", R"(
import csv, json, sys
t = json.load(open(sys.argv[1]))['train']
rows = list(csv.DictReader(open(sys.argv[2])))
print(t['loads'], t['spacings'], t['factor'], t['load_nodes'], len(t['bars']))
def same(entry, row):
    for side in ('tension', 'compression'):
        v, x, d = entry['max_' + side], entry[side + '_at_x'], entry[side + '_direction']
        if (v is None) != (row['max_' + side] == ''): return False
        if v is not None and (v != float(row['max_' + side]) or x != float(row[side + '_at_x']) or d != row[side + '_direction']): return False
    return True
print(all(same(b, rows[b['bar'] - 1]) for b in t['bars']),
      all(same(t['reactions'][row['bar']], row) for row in rows[7:]))
)", (folder_ / "treno.json").string(), (folder_ / "treno.csv").string()};
  const ProcessResult read = testsupport::RunProcess(python);
  ASSERT_TRUE(read.exited && read.exitStatus == 0) << testsupport::Describe(read);
  EXPECT_EQ(read.out, "[60, 120, 120] [0.6, 0.9] 1 [1, 2, 3, 4, 5] 7\nTrue True\n");
  // The spacings as written, not worked back from the loads' offsets (3.2 + 1.4 - 3.2 is not 1.4).
  const ProcessResult written = Run({"--treno=60,120,120@3.2,1.4", "warren.dat"});
  EXPECT_NE(written.out.find("\"spacings\": [3.2, 1.4],"), std::string::npos) << written.out;
}

TEST_F(TrussExportTrain, FaultsEndTheRunWithOneLine) {
  folder_.Put("pratt.dat", "Pratt\n4\n1 0 0 0 0\n2 0 1 0 0\n3 1 0 0 0\n4 1 1 0 0\n1 3\nALL\n");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--treno=", "warren.dat"}, "trussexport: --treno=: il treno non ha carichi\n"},
      {{"--treno=@2", "warren.dat"}, "trussexport: --treno=@2: il treno non ha carichi\n"},
      {{"--treno=80,0@2", "warren.dat"}, "trussexport: --treno=80,0@2: '0' non e' un carico: deve essere maggiore di zero\n"},
      {{"--treno=80,80@-2", "warren.dat"}, "trussexport: --treno=80,80@-2: '-2' non e' un passo: non puo' essere negativo\n"},
      {{"--treno=80,80", "warren.dat"}, "trussexport: --treno=80,80: 2 carichi vogliono 1 passi dopo '@', non 0\n"},
      {{"--treno=80,,80@1,1", "warren.dat"}, "trussexport: --treno=80,,80@1,1: '' non e' un numero\n"},
      {{"--treno=80,inf@1", "warren.dat"}, "trussexport: --treno=80,inf@1: 'inf' non e' un numero\n"},
      {{"--treno=80", "--fattore=-1", "warren.dat"},
       "trussexport: --fattore=-1: il fattore deve essere un numero maggiore di zero\n"},
      {{"--fattore=1.2", "warren.dat"}, "trussexport: --fattore vale solo con --treno\n"},
      {{"--treno=80", "--treno=90", "warren.dat"}, "trussexport: il treno e' indicato due volte\n"},
      {{"--treno=80", "--csv=bars", "warren.dat"}, "trussexport: --treno scrive il JSON o --csv=envelope\n"},
      {{"--treno=80", "--csv=envelope", "--bars=2", "warren.dat"},
       "trussexport: con --treno --csv=envelope scrive l'inviluppo del treno: senza --influence ne' --bars\n"},
      {{"--treno=80", "--load-nodes=1,7", "warren.dat"}, "trussexport: il nodo 7 non e' nella trave (nodi 1-5)\n"},
      {{"--treno=80", "-o", "out.json", "pratt.dat"},
       "trussexport: i nodi di carico 1 e 2 hanno la stessa x: il treno percorre un impalcato, indicarne i nodi con "
       "--load-nodes\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Run(c.arguments);
    EXPECT_TRUE(r.exited && r.exitStatus == 2) << c.err << testsupport::Describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.json"));
  // A train longer than the girder is allowed: its positions partly off it.
  const ProcessResult longer = Run({"--treno=10,10,10@50,50", "--load-nodes=odd", "--csv=envelope", "pratt.dat"});
  EXPECT_TRUE(longer.exited && longer.exitStatus == 0) << testsupport::Describe(longer);
}

}  // namespace
