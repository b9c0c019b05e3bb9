// trussexport --influence run as the real program: each ordinate it writes
// reads back to the very force the reader and solver give for a data file
// holding that single unit load; the ordinates superpose to the data
// file's own forces; a symmetric girder has mirrored envelopes; the JSON
// member reads with Python's json module; lists outside the girder end
// the run with one line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/solver.h"
#include "datafile/data_file.h"
#include "exporter/export_results.h"
#include "exporter/export_test_util.h"
#include "exporter/influence_export.h"
#include "testsupport/girder_text.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// A CSV of numbers (no quoted fields): rows of fields, the header first.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(text, '\n')) rows.push_back(Split(line, ','));
  return rows;
}

long double Read(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The data file with its loads replaced by Py = -1 at `node`, nothing else.
std::string WithUnitLoadAt(const std::string& data, int32_t node) {
  std::vector<std::string> lines = Split(data, '\n');
  const int nodes = std::stoi(lines[1]);
  for (int i = 1; i <= nodes; ++i) {
    std::vector<std::string> words = Split(lines[static_cast<std::size_t>(i) + 1], ' ');
    lines[static_cast<std::size_t>(i) + 1] =
        words[0] + " " + words[1] + " " + words[2] + " 0 " + (i == node ? "-1" : "0");
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class TrussExportInfluence : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussexport", folder_.string(), arguments);
  }

  // The data file read and solved in this process, as trussreport does.
  std::unique_ptr<exporter::SolvedDataFile> Solve(const std::string& data) {
    folder_.Put("solo.dat", data);
    return exporter::SolveDataFile((folder_ / "solo.dat").string());
  }

  // The CSV of the ordinates of every bar, with the load at every node.
  std::vector<std::vector<std::string>> AllOrdinates(const std::string& data, int32_t nodes) {
    folder_.Put("trave.dat", data);
    const std::string bars = "--bars=1-" + std::to_string(core::BarCountOf(nodes));
    const ProcessResult r = Run({"--csv=influence", bars, "-o", "linee.csv", "trave.dat"});
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
    return CsvRows(folder_.Get("linee.csv"));
  }

  testsupport::ScratchFolder folder_{"trussexport_influence"};
};

TEST_F(TrussExportInfluence, OrdinatesAreTheSingleLoadForcesToTheBit) {
  std::mt19937 random(20261213);
  for (const int32_t nodes : {3, 4, 7, 24, 61}) {
    const std::string data = testsupport::RandomDataFile(random, nodes, 3, "ALL");
    const auto rows = AllOrdinates(data, nodes);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(nodes) + 1) << nodes;
    ASSERT_EQ(rows[0].size(), static_cast<std::size_t>(core::BarCountOf(nodes)) + 2) << nodes;
    for (int32_t j = 1; j <= nodes; ++j) {
      const auto& row = rows[static_cast<std::size_t>(j)];
      ASSERT_EQ(row[0], std::to_string(j));
      const auto single = Solve(WithUnitLoadAt(data, j));
      const auto& m = single->input->model;
      EXPECT_TRUE(SameBits(Read(row[1]), m.x[static_cast<std::size_t>(j)]));
      for (int32_t k = 1; k <= core::BarCountOf(m.nodeCount); ++k) {
        ASSERT_TRUE(SameBits(Read(row[static_cast<std::size_t>(k) + 1]), single->results.BarForce(k)))
            << nodes << " nodes, load at " << j << ", bar " << k << ": " << row[static_cast<std::size_t>(k) + 1];
      }
    }
  }
}

// Vertical loads only: the force of each bar is the sum of the ordinates
// weighted by the loads, within the rounding of that sum.
// Ordinates beyond one block are solved again, block by block, as the
// text goes out. With blocks of a few values on a small random girder
// (one bar or one load case at a time, and a few of each), the JSON and
// the CSV are the very texts written from the ordinates held at once.
TEST_F(TrussExportInfluence, OrdinatesStreamedInBlocksAreTheHeldOnes) {
  std::mt19937 random(2026);
  const auto solved = Solve(testsupport::RandomDataFile(random, 15, 3, "ALL"));
  const auto textsWith = [&](std::size_t blockValues) {
    exporter::InfluenceExport influence;
    for (int32_t node = 1; node <= 15; node += 2) influence.loadNodes.push_back(node);
    influence.listedBars = {9, 2, 27, 2, 14, 1};
    influence.blockValues = blockValues;
    exporter::ComputeInfluenceExport(solved->input->model, influence);
    EXPECT_EQ(influence.ordinatesHeld, blockValues >= 8 * 6);
    exporter::TextBuilder json(1), csv(1);
    exporter::AppendInfluenceJson(json, influence);
    exporter::AppendInfluenceCsv(csv, solved->results, influence);
    return std::string(json.view()) + "\n---\n" + std::string(csv.view());
  };
  const std::string held = textsWith(core::kOrdinateBlockValues);
  ASSERT_NE(held.find("\"ordinates\": ["), std::string::npos);
  for (const std::size_t blockValues : {1u, 7u, 20u, 47u}) {
    EXPECT_EQ(textsWith(blockValues), held) << "blocks of " << blockValues;
  }
}

TEST_F(TrussExportInfluence, OrdinatesSuperposeToTheForcesOfTheLoads) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> load(-9999, 9999);
  for (const int32_t nodes : {5, 30, 201}) {
    std::string data = "Verticali\n" + std::to_string(nodes) + "\n";
    for (int32_t i = 1; i <= nodes; ++i) {
      data += std::to_string(i) + " " + std::to_string(1.5 * (i - 1)) + " " + (i % 2 == 0 ? "2" : "0") + " 0 " +
              std::to_string(load(random) / 100.0) + "\n";
    }
    data += "1 " + std::to_string(nodes) + "\nALL\n";
    const auto rows = AllOrdinates(data, nodes);
    const auto loaded = Solve(data);
    for (int32_t k = 1; k <= core::BarCountOf(nodes); ++k) {
      long double sum = 0, magnitude = 0;
      for (int32_t j = 1; j <= nodes; ++j) {
        const long double term = -loaded->input->model.py[static_cast<std::size_t>(j)] *
                                 Read(rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(k) + 1]);
        sum += term;
        magnitude += std::fabs(term);
      }
      const long double force = loaded->results.BarForce(k);
      EXPECT_NEAR(sum, force, 1e-15L * (magnitude + 1)) << nodes << " nodes, bar " << k;
    }
  }
}

// Nodes i and N+1-i mirror each other on this girder of an odd number of
// nodes, so bar a-b mirrors bar (N+1-b)-(N+1-a).
TEST_F(TrussExportInfluence, SymmetricGirderHasMirroredEnvelopes) {
  const int32_t n = 21;
  folder_.Put("trave.dat", testsupport::DataFile({.nodes = n}));
  const ProcessResult r = Run({"--csv=envelope", "trave.dat"});
  ASSERT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows[0].size(), 9u);
  // Every column its own name, so a reader by names keeps them all.
  EXPECT_EQ(Split(r.out, '\n')[0], "bar,from,to,max_tension,tension_at_node,max_compression,compression_at_node,sum_positive,sum_negative");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(core::BarCountOf(n)) + 1);
  const auto mirrorNode = [&](const std::string& node) {
    return node.empty() ? node : std::to_string(n + 1 - std::stoi(node));
  };
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const auto& bar = rows[k];
    const int a = std::stoi(bar[1]), b = std::stoi(bar[2]);
    const core::BarEnds ends = {n + 1 - b, n + 1 - a};
    const std::size_t mirror = static_cast<std::size_t>(ends.b - ends.a == 1 ? 2 * ends.a - 1 : 2 * ends.a);
    ASSERT_EQ(rows[mirror][1], std::to_string(ends.a)) << "bar " << k;
    ASSERT_EQ(rows[mirror][2], std::to_string(ends.b)) << "bar " << k;
    for (const std::size_t value : {3u, 5u, 7u, 8u}) {
      EXPECT_NEAR(Read(bar[value]), Read(rows[mirror][value]), 1e-15L) << "bar " << k << ", column " << value;
    }
    EXPECT_EQ(bar[4], mirrorNode(rows[mirror][4])) << "bar " << k;
    EXPECT_EQ(bar[6], mirrorNode(rows[mirror][6])) << "bar " << k;
  }
  // The chords: the bottom one never in compression, the top one never in
  // tension, both at their largest with the load at midspan.
  for (std::size_t k = 2; k < rows.size(); k += 2) {
    if (std::stoi(rows[k][1]) % 2 == 1) {
      EXPECT_EQ(rows[k][6], "") << "bottom chord bar " << k;
    } else {
      EXPECT_EQ(rows[k][4], "") << "top chord bar " << k;
    }
  }
  EXPECT_EQ(rows[20][1] + "-" + rows[20][2], "10-12");
  EXPECT_EQ(rows[20][6], "11");
}

TEST_F(TrussExportInfluence, JsonMemberReadsBack) {
  folder_.Put("trave.dat", testsupport::DataFile({.nodes = 9, .loaded = testsupport::LoadedNodes::kEvery}));
  const ProcessResult r = Run({"--influence", "--load-nodes=odd", "--bars=4,2", "-o", "out.json", "trave.dat"});
  ASSERT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  ProcessOptions python;
  python.argv = {"/usr/bin/python3", "-c", R"(
import json, sys
d = json.load(open(sys.argv[1]))
f = d['influence']
print(f['unit_load'], f['load_nodes'], len(d['bars']), len(f['bars']))
for b in f['bars']:
    o = b.get('ordinates')
    if o is None: continue
    pos = [v for v in o if v > 0]; neg = [v for v in o if v < 0]
    print(b['bar'], len(o), max(pos + [0]) == b['max_tension'], min(neg + [0]) == b['max_compression'],
          f['load_nodes'][o.index(min(neg))] == b['max_compression_at_node'] if neg else b['max_compression_at_node'],
          abs(sum(pos) - b['sum_positive']) < 1e-12, b['max_tension_printed'], b['max_compression_printed'])
r = f['reactions']['roller_fy']
print(r['max'], r['max_at_node'], r['min_at_node'], r['sum_positive'])
)", (folder_ / "out.json").string()};
  const ProcessResult read = testsupport::RunProcess(python);
  ASSERT_TRUE(read.exited && read.exitStatus == 0) << testsupport::Describe(read);
  EXPECT_EQ(read.out,
            "{'px': 0, 'py': -1} [1, 3, 5, 7, 9] 15 15\n"
            // bottom chord 1-3: R1 = 3/4 with the load at node 3, never compressed
            "2 5 True True None True 0.750 0.000\n"
            // top chord 2-4: -2 R1 = -3/2 with the load at node 3, printed as the report does
            "4 5 True True True True 0.000 -1.499\n"
            "1 9 None 2.5\n");
}

TEST_F(TrussExportInfluence, ListsOutsideTheGirderEndTheRun) {
  folder_.Put("trave.dat", testsupport::DataFile({.nodes = 5}));
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"--influence", "--load-nodes=2,6", "trave.dat"}, 2,
       "trussexport: il nodo 6 non e' nella trave (nodi 1-5)\n"},
      {{"--influence", "--load-nodes=0-3", "trave.dat"}, 2,
       "trussexport: il nodo 0 non e' nella trave (nodi 1-5)\n"},
      {{"--csv=influence", "--bars=3,8", "trave.dat"}, 2, "trussexport: l'asta 8 non e' nella trave (aste 1-7)\n"},
      {{"--influence", "--bars=1,,2", "trave.dat"}, 2, "trussexport: --bars=1,,2: l'elemento 2 della lista e' vuoto\n"},
      {{"--influence", "--load-nodes=-1", "trave.dat"}, 2,
       "trussexport: --load-nodes=-1: '-1' non e' un numero da 1 in su ne' un intervallo come 3-7\n"},
      {{"--influence", "--bars=3-1", "trave.dat"}, 2,
       "trussexport: --bars=3-1: l'intervallo '3-1' va all'indietro: si scrive dal numero minore al maggiore\n"},
      {{"--influence", "--load-nodes=odd,even", "trave.dat"}, 2,
       "trussexport: --load-nodes=odd,even: 'odd' va scritto da solo, non insieme ad altri elementi\n"},
      {{"-o", "a.json", "-o", "b.json", "trave.dat"}, 2, "trussexport: l'uscita e' indicata due volte (a.json e b.json)\n"},
      {{"--csv", "--csv=nodes", "trave.dat"}, 2, "trussexport: il formato e' indicato due volte (--csv e --csv=nodes)\n"},
      {{"--csv=nodes", "--influence", "trave.dat"}, 2,
       "trussexport: --csv=nodes non contiene le linee di influenza: con --influence si scrive il JSON, --csv=envelope "
       "o --csv=influence\n"},
      {{"--bars=3", "trave.dat"}, 2, "trussexport: --load-nodes e --bars valgono solo per le linee di influenza (--influence)\n"},
      {{"--csv=influence", "trave.dat"}, 2, "trussexport: --csv=influence richiede --bars=LISTA\n"},
      {{"--csv=envelope", "--load-nodes=even", "-o", "out.csv", "nessuno.dat"}, 2,
       "trussexport: il file dati non esiste o non si puo' leggere: nessuno.dat\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Run(c.arguments);
    EXPECT_TRUE(r.exited && r.exitStatus == c.status) << c.err << testsupport::Describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.csv"));
}

}  // namespace
