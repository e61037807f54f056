// voyalog: voyage planning and ship reporting on an 80x25 console.
#include "platform/os/os_backend.h"
#include "shell/startup.h"

#include <cstdio>
#include <exception>

int main() {
    int status = 0;
    try {
        platform::OsBackend terminal;
        platform::backend = &terminal;
        status = voyalog_run();
    } catch (const platform::RunEnded &ended) {
        status = ended.status;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "voyalog: %s\n", error.what());
        status = 1;
    }
    platform::backend = nullptr;
    return status;
}
