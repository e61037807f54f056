// voyroute: exchanges routes with ECDIS and chart plotters (RTZ and GPX files).
#include "platform/coast/gshhg_coastline.h"
#include "platform/os/batch_backend.h"
#include "route/route_command.h"

#include <exception>
#include <iostream>

int main(int argc, char **argv) {
    platform::BatchBackend system;
    system.coastline_loader = platform::coast::GshhgCoastline::load_intermediate;
    platform::backend = &system;
    int status = 1;
    try {
        // The program's own name is skipped, so the command sees just its arguments; status keeps
        // its 1 when an ordinary exception leaves before the assignment.
        status = voyroute_run({argv + 1, argv + argc}, std::cout, std::cerr);
    } catch (const platform::RunEnded &ended) {
        status = ended.status;
    } catch (const std::exception &error) {
        std::cerr << "voyroute: " << error.what() << "\n";
    }
    // system ends with main, so the global pointer is cleared before it can dangle.
    platform::backend = nullptr;
    return status;
}
