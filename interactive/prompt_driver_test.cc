// RunTrussPrompt run again in the same process gives what a fresh process
// gives: the same transcript, standard error and exit status, for the same
// answers. The runs take place in one forked child (testsupport's repeated
// runs) with the console started once.
#include "interactive/prompt_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "testsupport/trussprompt_transcript.h"
#include "testsupport/repeated_runs.h"
#include "testsupport/run_ended.h"
#include "testsupport/scratch_folder.h"

using namespace interactive;

namespace {

using testsupport::RepeatedRuns;
using testsupport::RunEnded;
using testsupport::ThrowRunEnded;

// Two runs on the same answers, with the tables made once, as in main.
RepeatedRuns RunTwice(const std::string& answers) {
  const testsupport::ScratchFolder folder("trussprompt_repeated");
  auto model = std::make_unique<PromptModel>(kMaxPromptNodes);
  auto solution = std::make_unique<PromptSolution>(kMaxPromptNodes);
  return testsupport::RunRepeatedlyInChild(
      folder.string(), answers, 2,
      [] { console::Start("trussprompt", ThrowRunEnded); },
      [&](int) {
        try {
          console::Finish(RunTrussPrompt(*model, *solution));  // as trussprompt's main
        } catch (const RunEnded& end) {
          return end.exitStatus;
        }
      });
}

TEST(TrussPromptRepeated, SecondRunRepeatsTheFirst) {
  const struct {
    const char* what;
    std::string answers;
    int exitStatus;
    std::string out;  // the known transcript; empty: the first run's
    std::string err;
  } cases[] = {
      {"worked example", trussprompt_transcript::kThreeNodeAnswers, 0,
       trussprompt_transcript::kThreeNodeTranscript, ""},
      {"unsolvable: three nodes in a line", "3\n0\n0\n0\n0\n1\n0\n0\n0\n2\n0\n0\n-1\n1\n3\n\n\n", 1, "", ""},
      {"malformed answer in the middle of the dialogue", "3\n0\n0\n2,5\n0\n", 217, "",
       "<stdin>:4:1: '2,5' non e' un numero: il separatore decimale e' il punto "
       "(risposta a \"Nodo 1 --> Px1 =\")\n"
       "trussprompt: errore di esecuzione 217: Invalid input\n"},
  };
  for (const auto& c : cases) {
    const RepeatedRuns r = RunTwice(c.answers);
    ASSERT_TRUE(r.end.exited && r.end.exitStatus == 0) << c.what;
    const std::string& known = c.out.empty() ? r.runs[0].out : c.out;
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(r.runs[run].out, known) << c.what << ", run " << run;
      EXPECT_EQ(r.runs[run].err, c.err) << c.what << ", run " << run;
      EXPECT_EQ(r.runs[run].exitStatus, c.exitStatus) << c.what << ", run " << run;
    }
  }
}

}  // namespace
