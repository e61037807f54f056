// The monkey's short run: fixed seeds, about 10^4 keys in all, every check after
// every key. The long run is the build target monkey_long_run.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class Monkey : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, EveryCheckHoldsAfterEveryKey) {
    monkey::Figures figures = monkey::run(GetParam(), 2500, VOYALOG_SOURCE_DIR "/sample");
    EXPECT_EQ(figures.failure, "") << monkey::summary(figures);
    EXPECT_GE(figures.keys, 2500);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Monkey, ::testing::Values(1, 2, 3, 4));

} // namespace

// Every failure the monkey found, replayed from its log with every check.
TEST(MonkeyRegressions, EveryReplayHolds) {
    int replays = 0;
    for (const auto &file :
         std::filesystem::directory_iterator(VOYALOG_SOURCE_DIR "/tests/monkey/regressions")) {
        std::ifstream in(file.path());
        std::stringstream log;
        log << in.rdbuf();
        monkey::Figures figures = monkey::replay(log.str(), VOYALOG_SOURCE_DIR "/sample");
        EXPECT_EQ(figures.failure, "") << file.path() << "\n" << monkey::summary(figures);
        ++replays;
    }
    EXPECT_GT(replays, 0);
}
