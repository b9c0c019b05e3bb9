// The one console state of the process (see console_state.h).
#include "console/console_state.h"

namespace console {

constinit ConsoleState state;

}  // namespace console
