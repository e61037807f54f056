/*
 * Checks the console's line wrap: text too long for its row continues below, the cursor after it.
 */
#include "tests/support/program_test.h"

#include "shell/console.h"

namespace {

using Screen = test::ProgramTest;

TEST_F(Screen, PrintPastColumn80WrapsToNextRow) {
    print_at(3, 75, "ABCDEFGH");
    EXPECT_EQ(text_at(3, 75, 6), "ABCDEF");
    EXPECT_EQ(text_at(4, 1, 2), "GH");
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(cursor_col(), 3);
}
} // namespace
