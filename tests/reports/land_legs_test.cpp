// The waypoint list on the real GSHHG shorelines: the mark on a leg that crosses
// land, the note below the list and on paper, one check per change of the route,
// and "no coastline data" once without the data.
#include "platform/coast/gshhg_coastline.h"
#include "reports/waypoint_list.h"
#include "screens/voyage_compute.h"
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include <gtest/gtest.h>

namespace {

// The real shorelines, counting the positions asked.
struct CountedCoast : platform::Coastline {
    std::unique_ptr<platform::Coastline> real =
        platform::coast::GshhgCoastline::load_intermediate();
    mutable long asked = 0;
    bool on_land(platform::LatLon where) const override {
        ++asked;
        return real->on_land(where);
    }
};

class LandList : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!coast.real) GTEST_SKIP() << "no coastline data";
        keys.coast = &coast;
        test::VoyageBuilder().at(48.5, -5.5).track("GC").at(48.5, -10).at(40.45, -73.83).put();
        compute_voyage_quiet(1);
    }
    CountedCoast coast;
};

TEST_F(LandList, FlaggedLegIsMarkedAndNamedOnceChecked) {
    show_waypoint_list();
    EXPECT_EQ(text_at(3, 38, 1), " ");
    EXPECT_EQ(text_at(4, 38, 1), "!");
    EXPECT_EQ(trimmed_row(9), "Leg 1 crosses land near 47-41 N 052-43 W");
    long asked = coast.asked;
    redraw_list_page();
    show_waypoint_list();
    EXPECT_EQ(coast.asked, asked) << "the unchanged route was checked again";
    EXPECT_NE(waypoint_list_print_text().find("=\r\nLeg 1 crosses land near 47-41 N 052-43 W\r\n"),
              std::string::npos);
}

TEST_F(LandList, NoCoastlineDataIsSaidOnce) {
    keys.coast = nullptr;
    show_waypoint_list();
    EXPECT_EQ(text_at(4, 38, 1), " ");
    EXPECT_EQ(trimmed_row(9), "no coastline data");
    show_waypoint_list();
    EXPECT_EQ(trimmed_row(9), "");
}

} // namespace
