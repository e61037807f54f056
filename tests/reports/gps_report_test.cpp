// The GPS fix in the position report, the DR screen and the track status, and the
// voyage log the reports make: on the test backend's settable fix. The expected
// figures are worked out on their own (rhumb lines by the inverse Gudermannian).
#include "tests/reports/report_fixture.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "reports/position_report.h"
#include "reports/voyage_log.h"
#include "sailing/voyage_legs.h"
#include "screens/voyage_compute.h"

namespace {

platform::GpsFix fix_at(int day, int hour, int minute, int second, double lat, double lon,
                        double age = 2) {
    platform::GpsFix fix;
    fix.time = {2024, 3, day, hour, minute, second};
    fix.mode = platform::GpsMode::fix_3d;
    fix.where = {lat, lon};
    fix.course = 2;
    fix.speed = 10.2;
    fix.age_seconds = age;
    return fix;
}

// 12-31.2 N 009-58.8 W: 1.2' north and 1.2' east of the DR at 281500.
constexpr double noon_lat = 12 + 31.2 / 60, noon_lon = -(9 + 58.8 / 60);

class GpsReport : public test::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        start("NORTH");
        to_funchal().at(10, -10).at(12, -10).at(14, -10).at(16, -10).at(18, -10).put();
        compute_voyage_quiet(1);
    }
};

TEST_F(GpsReport, FreshFixIsProposedAndEnterTakesIt) {
    keys.fix = fix_at(28, 15, 0, 3, noon_lat, noon_lon);
    menu("PNOON{CR}281500{CR}");
    EXPECT_EQ(trimmed_row(8), "DR position: 12-30.0 N   10-00.0 W");
    EXPECT_EQ(trimmed_row(9), "GPS 15:00:03: 12-31.2 N    9-58.8 W");
    EXPECT_EQ(text_at(10, 40, 1), "N"); // the fix's letters are the defaults

    menu("PNOON{CR}281500{CR}{CR}{CR}E");
    ASSERT_NE(voyage.pr_index, 0);
    EXPECT_EQ(wp[voyage.pr_index].lat_text, "12-31.2 N");
    EXPECT_EQ(wp[voyage.pr_index].lon_text, "  9-58.8 W");
}

TEST_F(GpsReport, StaleOrPositionlessFixesAreNotProposed) {
    const platform::GpsFix stale = fix_at(28, 15, 0, 3, noon_lat, noon_lon, 10);
    platform::GpsFix no_fix = fix_at(28, 15, 0, 3, noon_lat, noon_lon);
    no_fix.mode = platform::GpsMode::no_fix;
    const platform::GpsFix minute_off = fix_at(28, 15, 1, 1, noon_lat, noon_lon);
    for (const auto &fix : {stale, no_fix, minute_off}) {
        keys.fix = fix;
        menu("PNOON{CR}281500{CR}");
        EXPECT_EQ(trimmed_row(9), "");
        // Enter on the latitude abandons the screen, as without a GPS.
        menu("PNOON{CR}281500{CR}{CR}");
        EXPECT_EQ(trimmed_row(3), "NAME or TIME of Position Report ?");
    }
}

TEST_F(GpsReport, PastReportTimeTakesTheHeldFixOfThatTime) {
    keys.fix = fix_at(28, 15, 4, 30, 12.6, -10); // now, four minutes on
    keys.fixes_held = {fix_at(28, 14, 59, 58, 12.4, -10, 272),
                       fix_at(28, 15, 0, 0, noon_lat, noon_lon, 270)};
    menu("PNOON{CR}281500{CR}");
    EXPECT_EQ(trimmed_row(9), "GPS 15:00:00: 12-31.2 N    9-58.8 W");
}

TEST_F(GpsReport, FixFarFromTheDrIsNamed) {
    keys.fix = fix_at(28, 15, 0, 3, 40, 20);
    menu("PNOON{CR}281500{CR}");
    EXPECT_EQ(trimmed_row(9), "GPS 15:00:03: 40-00.0 N   20-00.0 E  2292 mi from DR!");
}

TEST_F(GpsReport, DrScreenAndTrackStatusShowTheFix) {
    keys.fix = fix_at(28, 15, 0, 3, noon_lat, noon_lon);
    menu("Y281500{CR}");
    // Cross-track 1.17' right of the leg north, 88.8 miles to waypoint 2.
    EXPECT_EQ(trimmed_row(5),
              "GPS 15:00:03 12-31.2 N   9-58.8 W XTE 1.2R (2)88.8mi COG 002 SOG 10.2");
    keys.fix.reset();
    menu("Y281500{CR}");
    EXPECT_EQ(trimmed_row(5), "");

    keys.set_now({2024, 3, 28, 15, 0, 0});
    keys.fix = fix_at(28, 15, 0, 3, noon_lat, noon_lon);
    auto_track_state().auto_track = 1;
    menu("");
    EXPECT_EQ(trimmed_row(22),
              "  "
              "GPS 15:00:03 12-31.2 N   9-58.8 W XTE 1.2R (2)88.8mi COG 002 SOG 10.2");
}

TEST_F(GpsReport, LogOfThreeReportsAndOneAfterACrash) {
    keys.fix = fix_at(28, 15, 0, 3, noon_lat, noon_lon);
    menu("PNOON{CR}281500{CR}{CR}01 MAR{CR}7{CR}FINE{CR}{CR}E");
    keys.fix.reset();
    menu("PNOON{CR}290300{CR}14-30{CR}10-00{CR}{CR}E");
    // The DR itself, typed.
    menu("PNOON{CR}291500{CR}16-28.8{CR}10-00{CR}{CR}E");
    const std::string three = read("C/NORTH.CSV");
    EXPECT_EQ(three,
              "report time,latitude,longitude,source,cmg,smg,distance run,to go,set,drift,remarks\n"
              "281500,12-31.2 N,  9-58.8 W,GPS,000.4,10.08,151.2,328.8,044,.1,\"FINE\"\n"
              "290300,14-30.0 N, 10-00.0 W,typed,359.4,9.9,118.8,210,180,.2,\"\"\n"
              "291500,16-28.8 N, 10-00.0 W,DR,000.0,9.9,118.8,91.2,000,0,\"\"\n");
    // A crash in the middle of a line: the part written stays apart, unread.
    keys.append_file(folder + "/C/NORTH.CSV", "300300,17-");
    // Beyond the arrival by reckoning: no DR, so no set and drift.
    menu("PNOON{CR}300300{CR}17-30N{CR}10-00W{CR}{CR}E");
    const auto entries = read_log(read("C/NORTH.CSV"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].time, "300300");
    EXPECT_EQ(entries[0].remarks, "FINE");
    EXPECT_TRUE(read("C/NORTH.CSV")
                    .ends_with("300300,17-\n300300,17-30.0 N, 10-00.0 W,"
                               "typed,000.0,5.1,61.2,30,,,\"\"\n"));
    // Printed from the file menu, one line a report.
    menu("X");
    ASSERT_EQ(keys.printed.size(), 1u);
    EXPECT_NE(keys.printed[0].find("281500  12-31.2 N    9-58.8 W  GPS     000.4  10.08 151.2"),
              std::string::npos);
    EXPECT_EQ(text_at(15, 42, 20), "X - Print voyage log");
}

TEST_F(GpsReport, CoastalDistanceProposedFromTheGpsPosition) {
    wp[1].track_type = TrackType::coastal;
    wp[2].leg_dist = 150; // the coast from 12 N to 14 N, 150 miles
    compute_voyage_quiet(1);
    keys.fix = fix_at(28, 15, 0, 3, 13, -10);
    menu("PNOON{CR}281500{CR}{CR}");
    EXPECT_EQ(trimmed_row(12), "DISTANCE FROM 12-00.0 N  10-00.0 W: 75");
}

} // namespace
