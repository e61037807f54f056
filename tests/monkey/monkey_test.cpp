// The monkey's short run: fixed seeds, about 10^4 keys in all, every check after
// every key. The long run is the build target monkey_long_run.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

namespace {

class Monkey : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, EveryCheckHoldsAfterEveryKey) {
    monkey::Figures figures = monkey::run(GetParam(), 2500, VOYALOG_SOURCE_DIR "/sample");
    EXPECT_EQ(figures.failure, "") << monkey::summary(figures);
    EXPECT_GE(figures.keys, 2500);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Monkey, ::testing::Values(1, 2, 3, 4));

} // namespace
