// A new voyage after an old one: from the main menu, the waypoint file menu and the
// great-circle points, nothing of the old voyage's route, times and reports is left,
// and the questions that would lose an unsaved voyage say so.
#include "tests/support/program_test.h"

#include "data/voyage_store.h"
#include "menus/entry_sequences.h"
#include "menus/startup.h"
#include "platform/module_state.h"
#include "screens/gc_points.h"
#include "screens/load_save.h"
#include "voyagefile/voyage_file.h"

#include <string>

namespace {

// Harwich to Dover typed in the create form: a departure time, 12 knots, two
// waypoints by rhumb line; the list editor then waits.
const std::string harwich_to_dover = "HARWICH{CR}DOVER{CR}51-57N{CR}001-17E{CR}{CR}101000{CR}1{CR}"
                                     "12{CR}R{CR}C51-07N{CR}001-20E{CR}{CR}{CR}R{CR}E";
const std::string typed_track = "30-00.0 N{CR}010-30.0 W{CR}40-00.0 N{CR}030-00.0 W{CR}5{CR}YR";

class NewVoyage : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        write("C/ATLANTIC.DAT", read(std::string(VOYALOG_SOURCE_DIR) + "/sample/C/ATLANTIC.DAT"));
    }
    // The voyage file that saving the voyage in memory would write.
    static std::string saved_text() { return format_voyage(voyage_in_memory()); }
    // ATLANTIC loaded (arrival zone +5, a local arrival time, report texts) with a
    // voyage number, watch officer and chart notes of its own.
    void load_atlantic() {
        ASSERT_TRUE(load_voyage_file("ATLANTIC"));
        voyage.voyage_no = "12";
        voyage.watch_officer = "2/O";
        chart_notes = {"BA 4011", "BA 2670", "FINE"};
        mark_voyage_saved();
    }
    // The voyage file that the keys typed into start make, in a program just
    // started (the module state is then as at start again).
    std::string fresh(const std::string &script, void (*start)()) {
        keys.type(script);
        run(start);
        std::string text = saved_text();
        platform::reset_module_state();
        use_sample_setup();
        return text;
    }
};

void from_main_menu() {
    new_voyage_entry(NewVoyageFrom::main_menu);
}
void from_file_menu() {
    new_voyage_entry(NewVoyageFrom::file_menu);
}
void from_gc_points() {
    gc_points();
}

TEST_F(NewVoyage, AfterAnOldVoyageTheFileIsThatOfAFreshStart) {
    const std::string points_listed = typed_track + "{+0s}{+0s}{+0s}{+0s}x";
    const struct {
        const char *from;
        void (*start)();
        std::string script, after_old; // after ATLANTIC: its GC legs are listed first
    } cases[] = {
        {"main menu N", from_main_menu, harwich_to_dover, harwich_to_dover},
        {"file menu N", from_file_menu, harwich_to_dover, harwich_to_dover},
        {"great-circle list", from_gc_points, points_listed, "P" + points_listed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        const std::string expected = fresh(c.script, c.start);
        load_atlantic();
        keys.type(c.after_old);
        run(c.start);
        EXPECT_TRUE(keys.script_done());
        const std::string after = saved_text();
        // The header (zone, local arrival time, report figures, course texts) and the
        // arrival slot first, then the whole file.
        EXPECT_EQ(after.substr(0, after.find("\r\n")), expected.substr(0, expected.find("\r\n")));
        EXPECT_EQ(after.substr(after.rfind("\r\n", after.size() - 3)),
                  expected.substr(expected.rfind("\r\n", expected.size() - 3)));
        EXPECT_EQ(after, expected);
    }
}

TEST_F(NewVoyage, MainMenuNewVoyageAbandonedGivesTheOldVoyageBack) {
    load_atlantic();
    const std::string old = saved_text();
    keys.type("{CR}{CR}");
    run([] { new_voyage_entry(NewVoyageFrom::main_menu); });
    EXPECT_EQ(saved_text(), old);
    EXPECT_EQ(working_file, "ATLANTIC");
    EXPECT_FALSE(voyage_unsaved());
}

TEST_F(NewVoyage, UnsavedUntilSavedOrLoaded) {
    EXPECT_FALSE(voyage_unsaved()); // nothing in memory at start
    load_atlantic();
    EXPECT_FALSE(voyage_unsaved());
    wp[1].label = "CHANGED";
    EXPECT_TRUE(voyage_unsaved());
    keys.type("ATLANTIC{CR}");
    run([] { save_voyage(); });
    EXPECT_FALSE(voyage_unsaved());
    keys.type(harwich_to_dover);
    run([] { new_voyage_entry(NewVoyageFrom::file_menu); });
    EXPECT_TRUE(voyage_unsaved());
}

TEST_F(NewVoyage, QuitQuestionSaysTheVoyageIsNotSaved) {
    const struct {
        bool changed;
        std::string row_11;
    } cases[] = {
        {false, std::string(38, ' ')},
        {true, "  The voyage in memory is not saved   "},
    };
    for (const auto &c : cases) {
        load_atlantic();
        if (c.changed) wp[2].label = "CHANGED";
        keys.type("Q");
        run([] { voyalog_run(); });
        EXPECT_EQ(text_at(11, 21, 38), c.row_11) << c.changed;
        EXPECT_EQ(text_at(12, 21, 38), "         QUIT TO DOS (Y/N) ?          ");
        EXPECT_EQ(cell(11, 23).bg, 4);
    }
}

TEST_F(NewVoyage, CreateWaypointListSaysTheVoyageIsNotSaved) {
    for (bool changed : {false, true}) {
        load_atlantic();
        if (changed) wp[2].label = "CHANGED";
        // The script ends at the question.
        keys.type("P" + typed_track.substr(0, typed_track.size() - 2));
        run([] { gc_points(); });
        EXPECT_EQ(trimmed_row(24), changed ? std::string(23, ' ') + unsaved_voyage_text : "");
        EXPECT_NE(screen_text().find("\n    Create waypoint list (Y/N) ?\n"), std::string::npos);
    }
}

} // namespace
