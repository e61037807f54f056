// The land check on the real GSHHG shorelines (intermediate resolution); skipped
// when the data is not installed.
#include "platform/coast/gshhg_coastline.h"
#include "sailing/land_check.h"
#include "tests/support/voyage_builder.h"
#include "voyagefile/voyage_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The shoreline is loaded once for the suite and shared by its tests through a static pointer,
// which stays null when no data could be loaded. SetUp runs before each test body and skips it in
// that case, so the bodies and their helpers dereference the pointer without a check of their own.
class LandCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { coast = platform::coast::GshhgCoastline::load_intermediate(); }
    void SetUp() override {
        if (!coast) GTEST_SKIP() << "no coastline data";
    }
    // The waypoint count from the header goes along with the points, so the check is told how many
    // entries belong to the route.
    static std::vector<LandLeg> check(const test::VoyageBuilder &route) {
        VoyageData data = route.data();
        return land_legs(*coast, data.points, data.header.wp_count);
    }

  public:
    // Public because sample_legs, a free function outside the fixture, reads it too.
    static std::unique_ptr<platform::Coastline> coast;
};
std::unique_ptr<platform::Coastline> LandCheck::coast;

TEST_F(LandCheck, UshantToAmbroseGreatCircleCrossesNewfoundland) {
    auto legs = check(test::VoyageBuilder().track("GC").at(48.5, -5.5).at(40.45, -73.83));
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].leg, 0);
    EXPECT_NEAR(legs[0].near.lat, 47.6, 0.4);
    EXPECT_NEAR(legs[0].near.lon, -52.9, 0.6);
    EXPECT_EQ(land_note(0, legs[0].near).substr(0, 24), "Leg 0 crosses land near ");
}

// Call it only from LandCheck tests, since it dereferences the coast. A voyage that cannot be
// parsed records a failure and returns no legs, so an expectation of an empty result cannot hide
// it.
std::vector<LandLeg> sample_legs(const char *name) {
    std::ifstream file(std::string(VOYALOG_SOURCE_DIR) + "/sample/C/" + name + ".DAT");
    std::stringstream text;
    text << file.rdbuf();
    auto data = parse_voyage(text.str());
    if (!data) ADD_FAILURE() << name << " cannot be read";
    return data ? land_legs(*LandCheck::coast, data->points, data->header.wp_count)
                : std::vector<LandLeg>{};
}

TEST_F(LandCheck, SampleVoyagesAreClearButShortCutsThroughBrittany) {
    EXPECT_TRUE(sample_legs("ATLANTIC").empty());
    EXPECT_TRUE(sample_legs("CHANNEL").empty());
    // One rhumb line from Falmouth to Brest Roads runs over Finistere into the roads.
    auto brest = sample_legs("SHORT");
    ASSERT_EQ(brest.size(), 1u);
    // 28 characters take in the degrees and the tens of minutes: any latitude from 48-30 to 48-39
    // passes.
    EXPECT_EQ(land_note(brest[0].leg, brest[0].near).substr(0, 28), "Leg 0 crosses land near 48-3");
}

struct RouteCase {
    const char *what;
    test::VoyageBuilder route;
    bool crosses;
};

// The coastal case has the same ends as the one across France and Germany, so only the track type
// can account for the different answer.
TEST_F(LandCheck, RoutesAgainstTheShore) {
    const RouteCase cases[] = {
        {"Channel by rhumb lines, Ushant to Noord Hinder",
         test::VoyageBuilder()
             .at(48.67, -5.5)
             .at(49.75, -2.9)
             .at(50.5, -0.5)
             .at(50.92, 1.33)
             .at(51.8, 2.5),
         false},
        {"50 N 010 W to 50 N 010 E across France and Germany",
         test::VoyageBuilder().at(50, -10).at(50, 10), true},
        {"within Lake Superior: a lake counts as land",
         test::VoyageBuilder().at(47.5, -88).at(47.5, -86.5), true},
        {"2 miles south of the Isles of Scilly",
         test::VoyageBuilder().at(49.84, -6.9).at(49.84, -5.9), false},
        {"through St Mary's in the Isles of Scilly",
         test::VoyageBuilder().at(49.92, -6.4).at(49.92, -6.2), true},
        {"a coastal leg is never checked", test::VoyageBuilder().track("CO").at(50, -10).at(50, 10),
         false},
    };
    for (const RouteCase &c : cases) EXPECT_EQ(!check(c.route).empty(), c.crosses) << c.what;
}

TEST(LandPositionText, WholeMinutesWithLetters) {
    EXPECT_EQ(land_position_text({47.5, -55}), "47-30 N 055-00 W");
    // 5.999 degrees is 5 degrees 59.94', which rounds to 60' and must carry into the degrees:
    // 06-00, not 05-60.
    EXPECT_EQ(land_position_text({-5.999, 5.25}), "06-00 S 005-15 E");
    EXPECT_EQ(land_note(3, {46.0833, -60}), "Leg 3 crosses land near 46-05 N 060-00 W");
}

} // namespace

// A leg with an end that is no position is not followed (and not flagged).
TEST(LandCheckOfADamagedLeg, AnEndThatIsNoPositionIsNotFollowed) {
    // With land everywhere, a leg that was followed would be flagged, so false shows that it was
    // not.
    struct AllLand : platform::Coastline {
        bool on_land(platform::LatLon) const override { return true; }
    } land;
    Waypoint from, to;
    from.lat_deg = std::nanf("");
    to.lat_deg = 10;
    EXPECT_FALSE(leg_land_crossing(land, from, to, TrackType::rhumb_line));
    EXPECT_FALSE(leg_land_crossing(land, from, to, TrackType::great_circle));
}
