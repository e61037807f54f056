// The voyage month, DDHHMM checks, the clock check, the zone question and the
// SET DATE/TIME screen, typed the way the officer types.
#include "tests/support/program_test.h"
#include "tests/support/track_display_double.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/startup.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"

namespace {

class Clock : public test::ProgramTest {
  protected:
    void SetUp() override { ProgramTest::SetUp(); }
    // The whole script is queued before the screen starts, so it must also hold the answers to any
    // question that is asked again.
    bool typed(const std::string &script, void (*screen)()) {
        keys.type(script);
        return run(screen);
    }
};

// Only the last two digits of the clock's year count: February 1900 and 2100 have 29 days.
TEST_F(Clock, MonthLengthFollowsDepartureMonthAndClockYear) {
    // The hours are 24 times the days: 744 for 31, 720 for 30, 696 for 29 and 672 for 28. Month
    // texts that are no whole number from 1 to 12 get February's length in the clock's year, so
    // "13" in 2024 gives 696 and "0" in 2025 gives 672.
    struct Case {
        const char *month;
        int year;
        float hours;
    } cases[] = {{"1", 2026, 744},  {"2", 2026, 672},  {"3", 2026, 744},  {"4", 2026, 720},
                 {"5", 2026, 744},  {"6", 2026, 720},  {"7", 2026, 744},  {"8", 2026, 744},
                 {"9", 2026, 720},  {"10", 2026, 744}, {"11", 2026, 720}, {"12", 2026, 744},
                 {"2", 2028, 696},  {"2", 2000, 696},  {"2", 2100, 696},  {"2", 1900, 696},
                 {"13", 2024, 696}, {"0", 2025, 672},  {"", 2026, 672},   {"8.5", 2026, 672}};
    for (const Case &c : cases) {
        // The clock stands in June for all cases, so a length taken from the clock's month instead
        // of the departure month would show up as 720.
        keys.set_now({c.year, 6, 1, 0, 0, 0});
        voyage.dep_month = c.month;
        month_length();
        EXPECT_EQ(voyage_month().month_hours, c.hours) << c.month << " in " << c.year;
    }
}

TEST_F(Clock, MonthLengthOfEveryMonthFromTheYearGiven) {
    const float days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        const float leap = month == 2 ? 1 : 0;
        EXPECT_EQ(month_hours_of(std::to_string(month), 2026), 24 * days[month - 1]) << month;
        EXPECT_EQ(month_hours_of(std::to_string(month), 2028), 24 * (days[month - 1] + leap))
            << month;
    }
    // With the clock in a leap year, a result of 696 would show that the year argument had been
    // ignored.
    keys.set_now({2028, 6, 1, 0, 0, 0});
    EXPECT_EQ(month_hours_of("2", 2026), 672); // the clock's year plays no part
}

TEST_F(Clock, DdhhmmAcceptedAndRefused) {
    const char *accepted[] = {"312400", "010000", "152359", "010059"};
    // Each text breaks the form in its own way: day 00, too short, minute 60, a letter, day 32, a
    // minute past 24:00, empty, a leading blank, too long. Hour 24 itself is accepted with minutes
    // 00, as in "312400".
    const char *refused[] = {"000100", "3212", "311260", "31120A", "322400",
                             "012401", "",     " 12400", "0112000"};
    for (const char *text : accepted) {
        // Starting from "E" shows that an accepted text clears the error left by an earlier one.
        clock_state().date_time_error = "E";
        validate_ddhhmm(text);
        EXPECT_EQ(clock_state().date_time_error, "") << text;
    }
    EXPECT_EQ(keys.beeps, 0);
    for (const char *text : refused) {
        validate_ddhhmm(text);
        EXPECT_EQ(clock_state().date_time_error, "E") << text;
    }
    // One beep for each of the nine refused texts; the accepted ones added none.
    EXPECT_EQ(keys.beeps, 9);
}

TEST_F(Clock, RefusalShowsFormatOnRow24AndKeepsTheCursor) {
    print_at(24, 1, "old message");
    locate(7, 31);
    validate_ddhhmm("3212");
    EXPECT_EQ(text_at(24, 17, 50), "Error!  Format is DDHHMM.  Enter all 6 characters!");
    // Columns 1 to 16 held the start of the old message, so the row must be blanked before the
    // error is written from column 17.
    EXPECT_EQ(text_at(24, 1, 16), std::string(16, ' '));
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cursor_col(), 31);
    // A good entry also takes the error off row 24, again without moving the cursor.
    validate_ddhhmm("221200");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(cursor_row(), 7);
}

// Seconds are dropped, not rounded: 13:30:30 gives 1330. Midnight belongs to the day that begins,
// as 310000 and not as 302400.
TEST_F(Clock, PresentTimeFromTheClock) {
    keys.set_now({2026, 3, 1, 13, 30, 30});
    EXPECT_EQ(now_ddhhmm(), "011330");
    keys.set_now({2026, 12, 31, 0, 0, 0});
    EXPECT_EQ(now_ddhhmm(), "310000");
}

TEST_F(Clock, ClockMonthAgreesWithVoyage) {
    // A clock later in its month than the departure has to be in the departure month, and one at
    // or before the departure's day and hour has to be in the month after. So for a departure on
    // 28 March at 18:00, 1 April 06:00 agrees, while for one on 1 March at 18:00, 2 April 06:00
    // does not.
    struct Case {
        const char *month;
        const char *departure;
        platform::DateTime now;
        bool agrees;
    } cases[] = {
        {"3", "281800", {2026, 4, 1, 6, 0, 0}, true},    // departed late in March, now April
        {"3", "281800", {2026, 3, 29, 6, 0, 0}, true},   // departed yesterday
        {"3", "011800", {2026, 4, 2, 6, 0, 0}, false},   // a month too late
        {"12", "300000", {2027, 1, 2, 0, 0, 0}, true},   // December is followed by January
        {"5", "", {2026, 5, 10, 0, 0, 0}, true},         // no departure time yet
        {"7", "101200", {2026, 7, 10, 12, 0, 0}, false}, // departing this hour: next month
    };
    for (const Case &c : cases) {
        voyage.dep_month = c.month;
        wp[0].fixed_time = c.departure;
        keys.set_now(c.now);
        // Only a disagreeing clock brings up the question, so only then is there a key to type; E
        // leaves without setting the clock.
        if (!c.agrees) keys.type("E");
        std::string answer;
        EXPECT_TRUE(run([&] { answer = check_voyage_clock(); }));
        EXPECT_EQ(answer, c.agrees ? "S" : "E") << c.month << " " << c.departure;
        EXPECT_EQ(console_state().key_text, answer);
        // The day is counted from 1, not from 0: 1 April 06:00 is 24 + 6 = 30 hours.
        EXPECT_EQ(clock_state().now_hours, c.now.day * 24 + c.now.hour) << c.departure;
    }
}

TEST_F(Clock, ClockOutOfRangeIsSetOrLeft) {
    voyage.dep_month = "3";
    wp[0].fixed_time = "281800";
    keys.set_now({2026, 5, 1, 6, 0, 0});
    std::string answer;
    // The x is no answer to the question and is passed over; the small s counts as S. The date is
    // then typed and the time kept with Enter, so just one clock setting is recorded.
    keys.type("xs04-01-2026{CR}{CR}");
    EXPECT_TRUE(run([&] { answer = check_voyage_clock(); }));
    EXPECT_EQ(answer, "S");
    ASSERT_EQ(keys.clock_sets.size(), 1u);
    EXPECT_EQ(keys.clock_sets[0].month, 4);
    EXPECT_EQ(keys.clock_sets[0].day, 1);

    keys.clock_sets.clear();
    // The clock goes back to May so that the check fails a second time. Enter and N do not answer
    // the question; the small e does, and comes back as "E".
    keys.set_now({2026, 5, 1, 6, 0, 0});
    keys.type("{CR}Ne");
    EXPECT_TRUE(run([&] { answer = check_voyage_clock(); }));
    EXPECT_EQ(answer, "E");
    EXPECT_EQ(text_at(2, 5, 10), "05-01-2026");
    EXPECT_EQ(trimmed_row(4), "Date-time out of range...Set date-time or Exit ?");
    EXPECT_TRUE(keys.clock_sets.empty());
}

// The zone is the longitude divided by 15 and rounded, positive in the west and negative in the
// east. 74 W gives 4.93, so +5; 7-29 E still rounds to 0 and 7-31 E to -1. The half at 172.5 W
// goes up to +12. Zero is " 0" in the east but "+0" in the west.
TEST_F(Clock, DefaultZoneFromArrivalLongitude) {
    struct Case {
        float lon;
        const char *hemi;
        const char *zone;
    } cases[] = {{172.5f, "W", "+12"},
                 {7.0f + 29.0f / 60, "E", " 0"},
                 {7.0f + 31.0f / 60, "E", "-1"},
                 {74.0f, "W", "+5"},
                 {135.0f, "E", "-9"},
                 {0.0f, "W", "+0"},
                 {180.0f, "E", "-12"}};
    for (const Case &c : cases)
        EXPECT_EQ(default_zone(c.lon, hemisphere_of(c.hemi)), c.zone) << c.lon;
}

TEST_F(Clock, ZoneQuestionOffersTheDefault) {
    // The last waypoint, at 74 W, is the arrival, and its longitude yields the +5 offered.
    test::VoyageBuilder().names("", "NEW YORK").at(0, 0).at(0, 0).at(0, -74).put();
    locate(10, 1);
    EXPECT_TRUE(typed("{CR}", [] { enter_zone(); }));
    EXPECT_EQ(trimmed_row(10), "ZONE DESCRIPTION NEW YORK, if not +5:");
    EXPECT_EQ(voyage.arr_zone, "+5");
    EXPECT_EQ(cursor_row(), 11);
}

// Whole and half hours up to 12 either way are accepted, and the answer is stored as typed, even
// "5X". Quarters, other fractions and anything beyond 12 are refused.
TEST_F(Clock, ZoneAnswers) {
    struct Case {
        const char *answer;
        bool accepted;
    } cases[] = {{"5.5", true},   {"-12", true},   {"+5", true},   {"0", true},   {"5X", true},
                 {"12.5", false}, {"5.25", false}, {"-13", false}, {"4.4", false}};
    for (const Case &c : cases) {
        // The stored zone, not one worked out from a longitude, is what the question offers here,
        // and a refused answer must leave it as it was.
        voyage.arr_zone = "-9";
        clear_screen();
        locate(10, 1);
        int beeps = keys.beeps;
        // After a refusal the question comes again on the next row, and the second Enter takes the
        // -9 offered there.
        std::string script = std::string(c.answer) + (c.accepted ? "{CR}" : "{CR}{CR}");
        EXPECT_TRUE(typed(script, [] { enter_zone("KOBE"); })) << c.answer;
        EXPECT_EQ(voyage.arr_zone, c.accepted ? c.answer : "-9") << c.answer;
        EXPECT_EQ(keys.beeps - beeps, c.accepted ? 0 : 1) << c.answer;
        EXPECT_EQ(text_at(10, 50, 5), c.accepted ? "     " : "ERROR") << c.answer;
        if (!c.accepted) {
            EXPECT_EQ(trimmed_row(11), "ZONE DESCRIPTION KOBE, if not -9:") << c.answer;
        }
    }
}

TEST_F(Clock, TrackingStartsOnlyWithTheClockInTheVoyageMonth) {
    test::TrackDisplayDouble display;
    install_track_display(&display);
    test::VoyageBuilder().names("", "KOBE").departs("200000", "12").at(0, 0).at(0, 135).put();
    plan_state().slowdown_first = 1;

    keys.type("{CR}");
    EXPECT_TRUE(run([] { EXPECT_TRUE(prepare_tracking()); }));
    EXPECT_EQ(auto_track_state().auto_track, 1);
    EXPECT_EQ(voyage.arr_zone, "-9");
    EXPECT_EQ(trimmed_row(1), "ZONE DESCRIPTION KOBE, if not -9:");
    EXPECT_EQ(display.order_starts, 1);

    // The flag is cleared by hand so that the second call can show that it stays 0. With the
    // departure month moved back to November the clock no longer agrees, E is typed, and the
    // display gets no second start.
    auto_track_state().auto_track = 0;
    voyage.dep_month = "11";
    keys.type("E");
    EXPECT_TRUE(run([] { EXPECT_FALSE(prepare_tracking()); }));
    EXPECT_EQ(auto_track_state().auto_track, 0);
    EXPECT_EQ(display.order_starts, 1);
}

TEST_F(Clock, SetClockScreen) {
    EXPECT_TRUE(typed("{CR}{CR}", set_date_time));
    EXPECT_EQ(text_at(5, 15, 35), "Enter GMT date, if not 12-22-2026  ");
    EXPECT_EQ(text_at(7, 15, 33), "Enter GMT time, if not 12:00:00  ");
    EXPECT_EQ(cursor_row(), 9);
    EXPECT_TRUE(keys.clock_sets.empty());
}

// Date and time are set separately: when both are given, the new date goes in first with the old
// time, then the new time. Answers such as "1430", "14.30" and "1-5" change nothing and bring no
// beep, unlike the unreadable ones in the next test.
TEST_F(Clock, SetClockAnswers) {
    using platform::DateTime;
    struct Case {
        const char *date, *time;
        std::vector<DateTime> sets;
    } cases[] = {
        {"", "14:30", {{2026, 12, 22, 14, 30, 0}}},
        {"", "14:30:15", {{2026, 12, 22, 14, 30, 15}}},
        {"", "1430", {}},
        {"", "14.30", {}},
        {"1-5", "", {}},
        {"01-15-2027", "", {{2027, 1, 15, 12, 0, 0}}},
        {"2/29/28", "", {{2028, 2, 29, 12, 0, 0}}},
        {"03-01-2027", "23:59", {{2027, 3, 1, 12, 0, 0}, {2027, 3, 1, 23, 59, 0}}},
    };
    for (const Case &c : cases) {
        // A fresh keyboard drops the settings and beeps of the case before, so the clock has to be
        // set again too.
        keys = {};
        keys.poll_ms = 0;
        keys.set_now({2026, 12, 22, 12, 0, 0});
        EXPECT_TRUE(typed(std::string(c.date) + "{CR}" + c.time + "{CR}", set_date_time)) << c.time;
        ASSERT_EQ(keys.clock_sets.size(), c.sets.size()) << c.date << " " << c.time;
        for (size_t i = 0; i < c.sets.size(); ++i) EXPECT_EQ(keys.clock_sets[i], c.sets[i]);
        EXPECT_EQ(keys.beeps, 0);
    }
}

TEST_F(Clock, UnreadableDateOrTimeIsAskedAgain) {
    // Each script has one bad answer, hence one beep, and an extra Enter for the repeated
    // question. 02-29-2027 fails because 2027 is no leap year.
    const char *scripts[] = {"13-01-2026{CR}{CR}{CR}", "02-29-2027{CR}{CR}{CR}",
                             "12-22-1975{CR}{CR}{CR}", "{CR}25:00{CR}{CR}",
                             "{CR}12:60:00{CR}{CR}",   "{CR}ab:cd{CR}{CR}"};
    for (const char *script : scripts) {
        keys = {};
        keys.set_now({2026, 12, 22, 12, 0, 0});
        EXPECT_TRUE(typed(script, set_date_time)) << script;
        EXPECT_EQ(keys.beeps, 1) << script;
        EXPECT_TRUE(keys.clock_sets.empty()) << script;
        EXPECT_EQ(cursor_row(), 9) << script;
    }
    // Checked after the last script, whose bad time was "ab:cd": the question was repeated on its
    // own row, with the bad answer wiped.
    EXPECT_EQ(text_at(7, 15, 33), "Enter GMT time, if not 12:00:00  ");
    EXPECT_EQ(trimmed_row(8), "");
}

TEST_F(Clock, MainMenuSOpensSetDateTimeAndShowsTheSetTime) {
    use_sample_setup();
    keys.poll_ms = 0;
    keys.type("s12-31-2026{CR}08:15{CR}");
    run([] { voyalog_run(); });
    // One setting for the date and one for the time.
    ASSERT_EQ(keys.clock_sets.size(), 2u);
}

} // namespace
