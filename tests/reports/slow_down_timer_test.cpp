// The engine slow-down timer on the test clock: orders, countdown, the alarm and
// its silencing, and an order that falls due after midnight.
#include "tests/reports/engine_fixture.h"

#include "reports/rpm_planning.h"
#include "reports/slow_down_timer.h"

#include <string>

namespace {

class SlowDownTimer : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        schedule({{"70", "30"}, {"60", "20"}});
    }
    platform::DateTime start{2026, 12, 22, 12, 0, 0};
    // The timer started at `start` and run by the whole script: the screen shows
    // where the script ran out. True when the timer returned.
    bool run_timer(const std::string &script) {
        keys = {};
        keys.set_now(start);
        keys.type(script);
        return run([] { slow_down_timer(); });
    }
    // n polls that find no key: the alarm runs its cycles through them.
    static std::string quiet_polls(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "{+0s}";
        return s;
    }
    std::string order_row() { return trimmed_row(12); }
    std::string countdown_row() { return trimmed_row(14); }
};

TEST_F(SlowDownTimer, WalksTheTwoStepScheduleToTheManoeuvringRpm) {
    EXPECT_FALSE(run_timer("45{CR}"));
    EXPECT_EQ(planning_state().man_rpm_text, "45");
    EXPECT_EQ(text_at(8, 26, 24), " ENGINE SLOW-DOWN TIMER ");
    EXPECT_EQ(cell(8, 26).bg, 4);
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 70 RPM");
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 60 RPM in 30 minutes");
    EXPECT_EQ(text_at(25, 30, 19), "<ESC> to exit timer");
    EXPECT_EQ(keys.beeps, 1);

    // Ten minutes on (the clock reads whole seconds), 20 minutes are left.
    const std::string ten_minutes = "45{CR}{+600s}";
    EXPECT_FALSE(run_timer(ten_minutes));
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 60 RPM in 20 minutes");

    // The order falls due: it blinks in yellow and the alarm sounds.
    const std::string due = ten_minutes + "{+1200s}";
    EXPECT_FALSE(run_timer(due));
    EXPECT_EQ(order_row(), std::string(25, ' ') + "<<< DECREASE TO 60 RPM >>>");
    EXPECT_TRUE(cell(12, 26).blink);
    EXPECT_EQ(cell(12, 26).fg, 14);
    EXPECT_EQ(trimmed_row(24), std::string(22, ' ') + "SPACE BAR to silence alarm");
    EXPECT_EQ(trimmed_row(14), "");
    EXPECT_EQ(keys.tones, 1);

    // Silenced, the timer shows the new order and counts down the next step.
    const std::string silenced = due + " ";
    EXPECT_FALSE(run_timer(silenced));
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 60 RPM");
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 45 RPM in 20 minutes");
    EXPECT_EQ(cell(12, 34).fg, 14); // the yellow stays

    // The last order: the manoeuvring RPM, and the timer waits for Escape.
    const std::string last = silenced + "{+1200s} xy";
    EXPECT_FALSE(run_timer(last));
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 45 RPM");
    EXPECT_EQ(countdown_row(), "");
    EXPECT_EQ(keys.tones, 2);
    EXPECT_TRUE(run_timer(last + "{ESC}"));
}

TEST_F(SlowDownTimer, OneStepScheduleAnnouncesTheManoeuvringRpmAtOnce) {
    schedule({{"70", "9.5"}});
    EXPECT_FALSE(run_timer("40{CR}"));
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 70 RPM");
    // 9.5 minutes show as their whole part.
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 40 RPM in 9 minutes");
}

TEST_F(SlowDownTimer, SixtyMinutesShowAsSixty) {
    schedule({{"70", "60"}});
    EXPECT_FALSE(run_timer("40{CR}"));
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 40 RPM in 60 minutes");
}

TEST_F(SlowDownTimer, TheCountdownShowsAllItsDigitsAndNeverBelowNought) {
    schedule({{"70", "130"}, {"60", "20"}});
    EXPECT_FALSE(run_timer("45{CR}"));
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 60 RPM in 130 minutes");
    // The clock jumps 25 minutes past the first order: the second one is 5 minutes
    // overdue, shown as 0 until it falls due.
    EXPECT_FALSE(run_timer("45{CR}{+9300s} "));
    EXPECT_EQ(countdown_row(), std::string(22, ' ') + "Decrease to 45 RPM in 0 minutes");
}

TEST_F(SlowDownTimer, RefusesAManoeuvringRpmOutsideTwentyToSixty) {
    EXPECT_TRUE(run_timer("61{CR}19{CR}{CR}"));
    EXPECT_EQ(keys.beeps, 2);
    EXPECT_EQ(planning_state().man_rpm_text, "");
}

TEST_F(SlowDownTimer, EscapeDuringTheCountdownLeavesAtOnce) {
    EXPECT_TRUE(run_timer("45{CR}{+60s}{ESC}"));
    EXPECT_EQ(keys.tones, 0);
}

TEST_F(SlowDownTimer, AKeyDuringTheAlarmOnlySilencesIt) {
    // Escape during the tone is discarded; during the pause any key silences.
    EXPECT_FALSE(run_timer("45{CR}{+1800s}{ESC}{ESC}"));
    EXPECT_EQ(keys.tones, 2);
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 60 RPM");
    EXPECT_TRUE(run_timer("45{CR}{+1800s}{ESC}{ESC}{ESC}"));
}

TEST_F(SlowDownTimer, AnAlarmLeftAloneEndsAfterAHundredCycles) {
    EXPECT_FALSE(run_timer("45{CR}{+1800s}" + quiet_polls(200)));
    EXPECT_EQ(keys.tones, 200);
    // 100 cycles of 3 + 2 ticks: 27.5 seconds, the key polls between the tones
    // taking no time of their own (with the terminal's wait they took 37.5).
    EXPECT_EQ(keys.polls_at_once, 200);
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 60 RPM");
}

TEST_F(SlowDownTimer, AStepAcrossMidnightFallsDueOnTime) {
    schedule({{"70", "20"}, {"60", "20"}});
    start = {2026, 12, 31, 23, 50, 0};
    EXPECT_FALSE(run_timer("45{CR}{+590s}"));
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 70 RPM"); // 23:59:50: not due
    EXPECT_FALSE(run_timer("45{CR}{+1190s}"));
    EXPECT_EQ(order_row(), std::string(33, ' ') + ">>> 70 RPM"); // 00:09:50: not due
    EXPECT_EQ(keys.tones, 0);
    EXPECT_FALSE(run_timer("45{CR}{+1201s}")); // 00:10:01
    EXPECT_EQ(order_row(), std::string(25, ' ') + "<<< DECREASE TO 60 RPM >>>");
    EXPECT_EQ(keys.tones, 1);
}

} // namespace
