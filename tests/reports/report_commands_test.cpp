// The waypoint file menu's position report commands: "P" to the list, "Y" and
// "Z" offered only when they can work.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "reports/position_report.h"
#include "sailing/text_forms.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"

namespace {

// Drives the waypoint file menu with scripted keys on a voyage of five waypoints two degrees apart
// and without a report. Each script goes through the helper that runs the menu, and the tests then
// read the screen, the voyage and the printed jobs as the last key left them.
class ReportCommands : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        working_file = "NORTH";
        test::VoyageBuilder()
            .names("", "FUNCHAL")
            .zone("0")
            .departs("280000", "1")
            .speed(10)
            .at(10, -10)
            .at(12, -10)
            .at(14, -10)
            .at(16, -10)
            .at(18, -10)
            .put();
        compute_voyage_quiet(1);
    }

    // The result of run is ignored, because a script may end with the menu or another screen still
    // waiting for a key.
    void menu(const std::string &script) {
        keys.type(script);
        run([] { waypoint_file_menu(); });
    }

    // Counts rows, not occurrences: a row holding the text twice adds one.
    int rows_with(const std::string &text) {
        int n = 0;
        for (int r = 1; r <= 25; ++r) n += row(r).find(text) != std::string::npos;
        return n;
    }
};

TEST_F(ReportCommands, StoredReportIsRecomputedAndListed) {
    menu("PNOON{CR}281500{CR}12-30{CR}10-00{CR}{CR}E");
    EXPECT_EQ(text_at(24, 2, 11), "Edit Delete"); // the list editor
    EXPECT_EQ(rows_with("{P}"), 2);               // the report row and the legend
    // The report at 12-30 N goes in after the waypoint at 12 N and becomes number 2, 2.5 degrees
    // or 150 miles out; 15 hours from 280000 give 10 knots.
    EXPECT_FLOAT_EQ(wp[2].total_dist, 150);
    EXPECT_EQ(wp[2].eta, "281500");
    EXPECT_FLOAT_EQ(voyage.pr_avg_speed, 10);
}

TEST_F(ReportCommands, AbandonedReportRedrawsTheMenu) {
    // The empty answer after the name abandons the report.
    menu("PNOON{CR}{CR}");
    EXPECT_EQ(text_at(5, 42, 19), "P - Position Report");
    EXPECT_EQ(voyage.pr_index, 0);
}

TEST_F(ReportCommands, DrScreenNeedsADepartureSpeed) {
    menu("Y");
    EXPECT_EQ(trimmed_row(1), std::string(31, ' ') + " DR POSITION");
    wp[0].speed = 0;
    menu("Y");
    EXPECT_EQ(text_at(13, 42, 15), "Y - DR position"); // the menu, still waiting
}

TEST_F(ReportCommands, SlipOnlyWithAReport) {
    menu("Z");
    EXPECT_TRUE(keys.printed.empty());
    menu("PNOON{CR}281500{CR}12-30{CR}10-00{CR}{CR}EMZ");
    EXPECT_EQ(text_at(14, 42, 30), "Z - Print POSITION report slip");
    // Printed jobs add up over both runs, so one job also shows that the first Z printed none.
    EXPECT_EQ(keys.printed.size(), 1u);
}

} // namespace
