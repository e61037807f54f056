// Module state and its reset. A module keeps its state between calls in a named
// struct reached through one accessor (or, where no other file needs it, in
// file-local variables) and registers, beside that state, the one function that
// puts it back to its start values:
//     const platform::StateReset state_reset{[] { console_state() = {}; }};
// reset_module_state runs every registered function. Each test starts and ends with
// it, so no module's state is carried into the next test and none can be left out.
#pragma once

namespace platform {

class StateReset {
  public:
    explicit StateReset(void (*reset)());
};

// Runs the reset of every module linked into the program.
void reset_module_state();

} // namespace platform
