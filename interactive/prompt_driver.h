// The run of trussprompt from the banner to the last result page: the input
// dialogue, the input summary, the check that the truss can be solved and
// the result pages. Returns the exit status: 0 when the results were shown,
// 1 when the truss cannot be solved; the run-time error stop ends the
// process from inside. The tables are the caller's, made once for the
// largest truss and cleared as the run starts, so one run leaves nothing
// behind for the next in the same process. With `saved`, the girder typed
// is kept as a data file once its supports are in, or at a run-time error
// stop during the dialogue with what was typed until then (the stop's
// messages name the file).
#pragma once

#include "interactive/input_dialogue.h"
#include "interactive/saved_data_file.h"

namespace interactive {

int RunTrussPrompt(PromptModel& model, PromptSolution& solution, SavedDataFile* saved = nullptr);

}  // namespace interactive
