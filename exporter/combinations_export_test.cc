// trussexport --csv=combinations as a user runs it: the envelopes of the
// bundled roof girder's load cases (values worked out by hand), and the
// verification files it refuses without writing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessResult;

class CombinationsExport : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussexport", folder_.string(), arguments);
  }
  testsupport::ScratchFolder folder_{"trussexport-combinations"};
};

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream in(row);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// The row that starts with `head`, split at its commas (no field of these
// rows holds a comma).
std::vector<std::string> RowStarting(const std::string& csv, const std::string& head) {
  const std::size_t at = csv.find("\n" + head);
  if (at == std::string::npos) return {};
  return Fields(csv.substr(at + 1, csv.find('\n', at + 1) - at - 1));
}

// examples/copertura (see the trussverify tests for the hand calculation):
// roller Fy between 0.75 kN (1.0 G1 + 0.8 G2 + 1.5 wind from the right) and
// 88.2 kN (1.3 G1 + 1.5 G2 + 1.5 snow); the top chord 6-8 pushed by 120 kN
// in the characteristic combination G1 + G2 + snow.
TEST_F(CombinationsExport, RoofGirderEnvelopesByHand) {
  const ProcessResult r = Run({"--csv=combinations", TRUSS_SOURCE_DIR "/examples/copertura.ver"});
  ASSERT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  EXPECT_TRUE(r.out.starts_with("state,bar,from,to,max,max_combination,min,min_combination\n"));
  // Four states, 23 bars and 3 reactions each.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 4 * 26);
  const std::vector<std::string> roller = RowStarting(r.out, "uls,roller_fy,");
  ASSERT_EQ(roller.size(), 8u) << r.out;
  EXPECT_EQ(roller[2], "");
  EXPECT_DOUBLE_EQ(std::stod(roller[4]), 88.2);
  EXPECT_EQ(roller[5], "1.3 copertura-g1.dat + 1.5 copertura-g2.dat + 1.5 copertura-neve.dat (principale: neve "
                       "copertura-neve.dat)");
  EXPECT_DOUBLE_EQ(std::stod(roller[6]), 0.75);
  EXPECT_EQ(roller[7], "1 copertura-g1.dat + 0.8 copertura-g2.dat + 1.5 copertura-vento-dx.dat (principale: vento "
                       "copertura-vento-dx.dat)");
  const std::vector<std::string> chord = RowStarting(r.out, "characteristic,12,6,8,");
  ASSERT_EQ(chord.size(), 8u);
  EXPECT_DOUBLE_EQ(std::stod(chord[6]), -120);
}

TEST_F(CombinationsExport, RefusedVerificationFilesWriteNothing) {
  const std::string girder = "Prova\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n";
  folder_.Put("prova.dat", girder);
  folder_.Put("altra.dat", "Altra\n3\n1 0 0 0 0\n2 1 2 0 -10\n3 2 0 0 0\n1 3\nALL\n");
  const std::string head = "dati prova.dat\nunita kN m\nacciaio S275\n";
  const struct {
    const char* what;
    std::string verification;
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {"no load cases", head, {"--csv=combinations", "-o", "c.csv", "v.ver"}, 1,
       "trussexport: --csv=combinations combina i casi di carico, ma il file di verifica non ne ha (righe 'caso'): "
       "v.ver\n"},
      {"a case of another girder", head + "caso G1 altra.dat\n", {"--csv=combinations", "-o", "c.csv", "v.ver"}, 1,
       "altra.dat:4:5: la coordinata Y del nodo 2 non e' quella della trave di 'prova.dat'\n"
       "trussexport: ERRORE - Il caso di carico non e' la trave del file dati: altra.dat\n"},
      {"a fault of the file", head + "caso vento\n", {"--csv=combinations", "-o", "c.csv", "v.ver"}, 1,
       "v.ver:4:6: manca il file del caso dopo 'vento'\ntrussexport: ERRORE - Il file di verifica non e' corretto.\n"},
      {"the output onto a case file", head + "caso G1 prova.dat\n", {"--csv=combinations", "-o", "prova.dat", "v.ver"},
       2, "trussexport: il risultato sostituirebbe il file dati: indicare un altro nome per prova.dat\n"},
      {"no verification file", head, {"--csv=combinations", "-o", "c.csv", "manca.ver"}, 2,
       "trussexport: il file di verifica non esiste o non si puo' leggere: manca.ver\n"},
  };
  for (const auto& c : cases) {
    folder_.Put("v.ver", c.verification);
    const ProcessResult r = Run(c.arguments);
    EXPECT_TRUE(r.exited && r.exitStatus == c.status) << c.what << testsupport::Describe(r);
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_FALSE(folder_.Exists("c.csv")) << c.what;
  }
  EXPECT_EQ(folder_.Get("prova.dat"), girder);
}

}  // namespace
