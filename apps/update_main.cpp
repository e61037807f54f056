// update: converts voyage files of the earlier release to the current format.
#include "platform/os/os_backend.h"
#include "update/updater.h"

#include <cstdio>
#include <exception>

int main() {
    int status = 0;
    try {
        platform::OsBackend terminal;
        platform::backend = &terminal;
        status = update_run();
    } catch (const platform::RunEnded &ended) {
        status = ended.status;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "update: %s\n", error.what());
        status = 1;
    }
    platform::backend = nullptr;
    return status;
}
