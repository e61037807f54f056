// The monkey's long run: monkey_long KEYS SEED... runs KEYS keys from each seed and
// prints the figures; monkey_long replay LOG replays a failure's log. The exit
// status is 1 when a check failed.
#include "tests/monkey/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: monkey_long KEYS SEED...\n");
        return 2;
    }
    if (std::string(argv[1]) == "replay") {
        std::ifstream in(argv[2]);
        std::stringstream log;
        log << in.rdbuf();
        monkey::Figures figures = monkey::replay(log.str(), VOYALOG_SOURCE_DIR "/sample");
        std::printf("%s", monkey::summary(figures).c_str());
        return figures.failure.empty() ? 0 : 1;
    }
    long keys = std::atol(argv[1]);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::uint64_t seed = std::strtoull(argv[i], nullptr, 10);
        monkey::Figures figures = monkey::run(seed, keys, VOYALOG_SOURCE_DIR "/sample");
        std::printf("seed %llu: %s", static_cast<unsigned long long>(seed),
                    monkey::summary(figures).c_str());
        std::fflush(stdout);
        if (!figures.failure.empty()) status = 1;
    }
    return status;
}
