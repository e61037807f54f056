// The position report with the fixes of a real gpsd (tests/support/gpsfake.h)
// replaying a ship on a coastal leg: the fix proposed and taken with Enter, and the
// distance along the leg worked out from it, against a computation of its own.
#include "tests/reports/report_fixture.h"
#include "tests/support/gpsfake.h"

#include "platform/gps/gpsd_receiver.h"
#include "sailing/voyage_legs.h"
#include "screens/voyage_compute.h"

#include <algorithm>
#include <memory>

namespace {

using platform::gps::GpsdAddress;
using platform::gps::GpsdReceiver;

// The coastal leg of the log: 12-00 N 010-00 W to 14-00 N 009-00 W, 150 miles of coast.
constexpr double leg_from_lat = 12, leg_to_lat = 14, coastal_miles = 150;

bool at_noon(const platform::GpsFix &fix) {
    return fix.time.hour == 15 && fix.time.minute == 0 && fix.time.second == 0;
}

class GpsdReport : public test::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        start("COAST");
        to_funchal()
            .at(10, -10)
            .track("CO")
            .at(leg_from_lat, -10)
            .track("RL")
            .at(leg_to_lat, -9)
            .at(16, -9)
            .put();
        wp[2].leg_dist = coastal_miles;
        compute_voyage_quiet(1);
        receiver = std::make_unique<GpsdReceiver>(GpsdAddress{"127.0.0.1", std::to_string(port)});
        keys.receiver = receiver.get();
    }

    // gpsd replaying the coastal leg, and the receiver holding the fix of 15:00:00
    // with the pass of the log far from its end (a new pass starts the history anew).
    platform::GpsFix replay_to_noon() {
        gpsd = std::make_unique<test::Gpsfake>(test::nmea_logs + "coastal_leg.nmea", port);
        EXPECT_TRUE(gpsd->started());
        std::vector<platform::GpsFix> held;
        EXPECT_TRUE(test::wait_for([&] {
            held = receiver->history();
            return !held.empty() && held.back().time.minute == 0 && held.back().time.second >= 1 &&
                   held.back().time.second <= 5 && std::any_of(held.begin(), held.end(), at_noon);
        }));
        const auto noon = std::find_if(held.begin(), held.end(), at_noon);
        return noon == held.end() ? platform::GpsFix{} : *noon;
    }

    const int port = test::free_port();
    std::unique_ptr<GpsdReceiver> receiver;
    std::unique_ptr<test::Gpsfake> gpsd;
};

TEST_F(GpsdReport, CoastalDistanceFromTheReplayedFix) {
    const platform::GpsFix noon = replay_to_noon();
    ASSERT_TRUE(noon.has_position());
    menu("PNOON{CR}281500{CR}{CR}{CR}");
    const std::string prompt = "DISTANCE FROM 12-00.0 N  10-00.0 W: ";
    ASSERT_EQ(trimmed_row(12).substr(0, prompt.size()), prompt);
    // The fix lies on the rhumb line between the leg's ends, where the miles run
    // along it go with the change of latitude.
    const double share = (noon.where.lat - leg_from_lat) / (leg_to_lat - leg_from_lat);
    EXPECT_NEAR(std::stod(trimmed_row(12).substr(prompt.size())), share * coastal_miles, 0.05);
}

TEST_F(GpsdReport, ReplayedFixTakenWithEnter) {
    // No gpsd yet: the report is as without a GPS.
    menu("PNOON{CR}281500{CR}");
    EXPECT_EQ(trimmed_row(9), "");
    replay_to_noon();
    // Enter takes the fix of 15:00:00 (latitude and longitude) and the distance
    // along the coast worked out from it.
    menu("PNOON{CR}281500{CR}{CR}{CR}{CR}");
    expect_screen(R"(
                               POSITION REPORT

NAME or TIME of Position Report ? NOON

GMT DATE/TIME of position: 281500


DR position: ???
GPS 15:00:00: 12-25.2 N    9-47.4 W
                  LATITUDE:  ? 12-25.2 N
                 LONGITUDE:     9-47.4 W
DISTANCE FROM 12-00.0 N  10-00.0 W: 31.5

                   POSITION REPORT MISCELLANEOUS INFORMATION
                        TODAY'S DATE:









                     Enter ,Re-enter ? (Remember to SAVE file!)
)");
}

} // namespace
