// update: converts voyage files of the earlier release to the current format.
#include "platform/os/os_backend.h"
#include "update/updater.h"

int main() {
    return platform::run_on_terminal("update", update_run, platform::Input::keys_handed_over);
}
