#include "platform/module_state.h"

#include <vector>

namespace platform {

namespace {

// Built on first use, so that registrations from any static initialiser find it.
std::vector<void (*)()> &resets() {
    static std::vector<void (*)()> registered;
    return registered;
}

} // namespace

StateReset::StateReset(void (*reset)()) {
    resets().push_back(reset);
}

void reset_module_state() {
    for (void (*reset)() : resets()) reset();
}

} // namespace platform
