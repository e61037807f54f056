// The DR POSITION screen typed as the officer types, compared with the whole screen.
#include "tests/support/program_test.h"

#include "nav/dr_screen.h"
#include "nav/text_forms.h"
#include "nav/voyage_legs.h"
#include "voyage/voyage_store.h"

#include <vector>

namespace {

// Drives the DR screen with scripted keys over a small fixed voyage and compares the resulting
// text rows. SetUp fills the shared voyage and waypoint records and computes the ETAs; a test then
// adds fixes, computes again, queues its keys and only then runs the screen, which reads those
// keys. An empty answer ends each script so that the screen returns.
class DrScreen : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        voyage.dep_month = "4";
        voyage.arr_name = "FUNCHAL";
        // North along 10 W from 10 N, 120 miles a leg; the second leg by great circle.
        for (int i = 0; i <= 3; ++i) {
            Waypoint &w = wp[i];
            w.lat_deg = 10.0f + 2 * i;
            w.lat_hemi = "N";
            w.lon_deg = 10;
            w.lon_hemi = "W";
            // A leg's track type and speed sit on the waypoint it starts from, so index 1 makes 12
            // N to 14 N the great circle leg, and the last waypoint has speed 0.
            w.track_type = i == 1 ? "GC" : "RL";
            w.speed = i < 3 ? 12 : 0;
        }
        // Four waypoints are filled but the count is 3, which is the index of the last one.
        voyage.wp_count = 3;
        wp[0].fixed_time = "010000"; // ETAs 011000, 012000, 020600
        compute_voyage_quiet(1);
    }

    // Screen rows count from 1, so element 0 holds row 1.
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        for (int r = 1; r <= 25; ++r) rows.push_back(trimmed_row(r));
        return rows;
    }
};

TEST_F(DrScreen, PositionsAndTheirBasisForTypedTimes) {
    wp[2].fixed_time = "012000"; // a fix; with the departure the speed made good is 12
    compute_voyage_quiet(1);
    // At 12 knots, 011500 is 15 hours or 180 miles from departure, giving 13 N; 012300 is 3 hours
    // or 36 miles past the fix at 14 N, giving 14-36.0. 030000 is after the arrival at 020600, so
    // the port is named.
    keys.type("010000{CR}010500{CR}011500{CR}012300{CR}030000{CR}0199{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    std::vector<std::string> expected = {
        std::string(31, ' ') + " DR POSITION",
        "",
        "DATE/TIME (GMT): 010000" + std::string(8, ' ') + "POSITION: 10-00.0 N   10-00.0 W",
        "Based on: TIME OF DEPARTURE",
        "",
        "DATE/TIME (GMT): 010500" + std::string(8, ' ') + "POSITION: 11-00.0 N   10-00.0 W",
        "Based on: TIME OF DEPARTURE, RL crs 000.0, spd 12.0 kts",
        "",
        "DATE/TIME (GMT): 011500" + std::string(8, ' ') + "POSITION: 13-00.0 N   10-00.0 W",
        "Based on: TIME OF DEPARTURE, RL crs 000.0, spd 12.0 kts",
        "",
        "DATE/TIME (GMT): 012300" + std::string(8, ' ') + "POSITION: 14-36.0 N   10-00.0 W",
        "Based on: 012000 FIX, RL crs 000.0, spd 12 kts",
        "",
        "DATE/TIME (GMT): 030000" + std::string(8, ' ') + "POSITION: FUNCHAL",
        "Based on: 012000 FIX, RL crs 000.0, spd 12 kts",
        "",
        "DATE/TIME (GMT): 0199MM", // refused: asked again below
        "",
        "DATE/TIME (GMT): DDHHMM", // left with an empty answer
        "",
        "",
        "",
        std::string(16, ' ') + "Error!  Format is DDHHMM.  Enter all 6 characters!",
        "",
    };
    std::vector<std::string> rows = screen();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
}

TEST_F(DrScreen, GreatCircleBaseLegSaysInitialCourse) {
    wp[1].fixed_time = "011000";
    compute_voyage_quiet(1);
    keys.type("011300{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    // The prompt and answer take 23 columns and the gap 8, so the position starts at offset 31.
    EXPECT_EQ(trimmed_row(3).substr(31), "POSITION: 12-36.0 N   10-00.0 W");
    EXPECT_EQ(trimmed_row(4), "Based on: 011000 FIX, initial GC crs 000.0, spd 12 kts");
}

TEST_F(DrScreen, NoBasisLineWhenNoPositionCanBeGiven) {
    wp[1].fixed_time = "011000";
    // The fixes are 120 miles apart with no time between them.
    wp[2].fixed_time = "011000"; // two fixes at one time
    compute_voyage_quiet(1);
    keys.type("011300{CR}{CR}");
    EXPECT_TRUE(run([] { dr_screen(); }));
    EXPECT_EQ(trimmed_row(3).substr(31), "POSITION: ???");
    EXPECT_EQ(trimmed_row(4), "");
    // The basis row stays blank, and the next prompt keeps its usual place.
    EXPECT_EQ(trimmed_row(5), "DATE/TIME (GMT): DDHHMM");
}

} // namespace
