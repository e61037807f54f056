// The update program: its screen, the conversion of old-format voyage files, and
// its failures.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "setup/setup_record.h"
#include "update/updater.h"

#include <filesystem>

namespace {

// The test backend that also keeps row 23 as it was when a file was written.
struct WatchingBackend : test::TestBackend {
    std::string row23_at_write;
    platform::WriteResult write_file(const std::string &path, const std::string &content,
                                     platform::WriteMode mode) override {
        // Copied before the base class writes, so a write that fails is recorded too. A later
        // write replaces the row kept from an earlier one.
        row23_at_write = screen_row_text(23);
        return TestBackend::write_file(path, content, mode);
    }
};

// A two-waypoint voyage with every kind of text the conversion meets.
VoyageData current_voyage() {
    const double lat = 50 + 8 / 60.0, lon = -(5 + 3 / 60.0); // 50-08.0 N, 5-03.0 W
    VoyageData data = test::VoyageBuilder()
                          .names("FALMOUTH", "")
                          .departs("", "11")
                          .speed(0.5f)
                          .at(lat, lon)
                          .at(lat, lon, ".5")
                          .data();
    // Speeds of 0.5 stand in the file as a bare .5, so a conversion that removed full stops from
    // the whole text, and not just from items that are exactly one, would spoil them.
    data.header.pr_avg_speed = 0.5f;
    // The builder gives the arrival point no track type or speed, so both are set here by hand.
    data.points[1].track_type = TrackType::rhumb_line;
    data.points[1].speed = 0.5f;
    // This text and the next are near misses of the lone full stop and must come through the
    // conversion as they are.
    data.points[1].speed_text = "..";
    data.points[1].total_dist_text = " .";
    data.notes = {"", "BA 2675", ""};
    return data;
}

// Runs the update program on a folder C made for each test. With watch as the platform backend, a
// test can type keys, make writes fail, count beeps and see what row 23 showed during a write.
class Updater : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        watch.set_now({2026, 12, 22, 12, 0, 0});
        platform::backend = &watch;
        use_sample_setup();
        std::filesystem::create_directory("C");
    }
    // Runs update with the keys; the exit status, or -1 when the keys ran out first.
    int update(const std::string &script) {
        watch.type(script);
        // Stays -1 when run() stops before update_run returns. The screen is then the one on which
        // the program was waiting for a key, which is how the tests look at prompts and reports.
        int status = -1;
        run([&] { status = update_run(); });
        return status;
    }
    WatchingBackend watch;
};

TEST_F(Updater, ShowsTheListingTheInformationBoxAndThePrompt) {
    // Empty files are enough, as the listing shows names without loading anything. They are
    // written in reverse order to show that the listing is sorted.
    write("C/ROUTE1.DAT", "");
    write("C/OLDVOY.DAT", "");
    EXPECT_EQ(update(""), -1);
    EXPECT_EQ(cell(1, 1).fg, 11);
    EXPECT_EQ(cell(1, 1).bg, 9);
    EXPECT_EQ(cell(14, 9).fg, 15);
    // Columns 72 and 73 of row 21 lie on either side of the box's right edge, where the background
    // changes.
    EXPECT_EQ(cell(21, 72).bg, 4);
    EXPECT_EQ(cell(21, 73).bg, 9);
    EXPECT_EQ(cell(23, 1).fg, 11);
    expect_screen(R"(
OLDVOY.DAT      ROUTE1.DAT












                       This is the UPDATE.EXE Program !
         This program allows you to update your data (.DAT) files.
         You will first load the file, it will be converted and
         then be resaved under the same name without any '.' for
         the NULL statements.  Simply enter the filename as listed
         above.  The .DAT extension can be left off if desired.  Read
         the README.DOC for an explanation of when to use this routine.
                   LEAVE THE NAME BLANK AND HIT ENTER TO RETURN

FILE NAME TO LOAD & RESAVE (UPDATE):


)");

    std::filesystem::remove("C/ROUTE1.DAT");
    std::filesystem::remove("C/OLDVOY.DAT");
    EXPECT_EQ(update(""), -1);
    EXPECT_EQ(trimmed_row(1), "No .DAT files found on drive C:");
}

TEST_F(Updater, TurnsEveryTextThatIsExactlyAFullStopEmpty) {
    write("C/ROUTE1.DAT", test::old_release_text(current_voyage()));
    // The first return enters the name; the second is an empty answer to the next prompt and ends
    // the program with status 0.
    EXPECT_EQ(update("route1.dat{CR}{CR}"), 0);
    auto converted = parse_voyage(read("C/ROUTE1.DAT"));
    ASSERT_TRUE(converted);
    // current_voyage() never sets the voyage number, so the old text held a full stop here.
    EXPECT_EQ(converted->header.voyage_no, "");
    EXPECT_EQ(converted->points[0].total_dist_text, "");
    EXPECT_EQ(converted->points[1].label, ".5");
    EXPECT_EQ(converted->points[1].speed_text, "..");
    EXPECT_EQ(converted->points[1].total_dist_text, " .");
    EXPECT_FLOAT_EQ(converted->points[1].speed, 0.5f);
    // Comparing the whole file shows that nothing but the lone full stops changed.
    EXPECT_EQ(read("C/ROUTE1.DAT"), format_voyage(current_voyage()));
}

TEST_F(Updater, AFileInTheCurrentFormatPassesThroughUnchanged) {
    write("C/ROUTE1.DAT", format_voyage(current_voyage()));
    EXPECT_EQ(update("ROUTE1{CR}{CR}"), 0);
    EXPECT_EQ(read("C/ROUTE1.DAT"), format_voyage(current_voyage()));
}

TEST_F(Updater, AFileNamedInLowerCaseIsConvertedInPlace) {
    write("C/route1.dat", test::old_release_text(current_voyage()));
    EXPECT_EQ(update("ROUTE1{CR}{CR}"), 0);
    EXPECT_EQ(read("C/route1.dat"), format_voyage(current_voyage()));
    // One entry in the folder means the file was rewritten under its lower-case name, with no
    // upper-case copy beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("C"), {}), 1);
}

TEST_F(Updater, LongNamesUseTheirFirstEightCharactersAndShowTheWholeName) {
    write("C/ABCDEFGH.DAT", test::old_release_text(current_voyage()));
    EXPECT_EQ(update("abcdefghij{CR}"), -1);
    // The next prompt has replaced this message by the time update() returns, hence the row kept
    // at the write. The message is 43 characters long, 10 of them the typed name, though the
    // file's name has only 8.
    EXPECT_EQ(watch.row23_at_write.substr(0, 43), "RE-Saving ABCDEFGHIJ with corrected format!");
    EXPECT_EQ(read("C/ABCDEFGH.DAT"), format_voyage(current_voyage()));
    EXPECT_EQ(trimmed_row(23), "FILE NAME TO LOAD & RESAVE (UPDATE):");
}

TEST_F(Updater, ConvertsOneFileAfterAnotherUntilAnEmptyName) {
    write("C/A.DAT", test::old_release_text(current_voyage()));
    write("C/B.DAT", test::old_release_text(current_voyage()));
    EXPECT_EQ(update("A{CR}b{CR}{CR}"), 0);
    EXPECT_EQ(read("C/A.DAT"), format_voyage(current_voyage()));
    EXPECT_EQ(read("C/B.DAT"), format_voyage(current_voyage()));
}

TEST_F(Updater, AnEmptyFirstAnswerEndsWithoutTouchingAnyFile) {
    write("C/A.DAT", test::old_release_text(current_voyage()));
    EXPECT_EQ(update("{CR}"), 0);
    EXPECT_EQ(read("C/A.DAT"), test::old_release_text(current_voyage()));
    // Still empty because no file was written.
    EXPECT_EQ(watch.row23_at_write, "");
    EXPECT_EQ(trimmed_row(23), "");
    EXPECT_EQ(trimmed_row(14), "");
}

TEST_F(Updater, AFileThatCannotBeConvertedIsReportedAndLeftAsItWas) {
    const std::string old = test::old_release_text(current_voyage());
    // A case without a file name creates no file. COUNT asks for 61 waypoints, one more than a
    // voyage may have. The file of ../SECRET is a good old-format voyage outside C, so only its
    // name can be the reason it is refused.
    const struct {
        const char *typed, *file, *content, *report;
    } cases[] = {
        {"SHORT", "C/SHORT.DAT", "1,\"A\"\r\n", "Error loading SHORT.  The file is unchanged."},
        {"COUNT", "C/COUNT.DAT", "61,\"\",\"\"", "Error loading COUNT.  The file is unchanged."},
        {"EMPTY", "C/EMPTY.DAT", "", "Error loading EMPTY.  The file is unchanged."},
        {"QUOTE", "C/QUOTE.DAT", "0,\"open", "Error loading QUOTE.  The file is unchanged."},
        {"MISSING", "", "", "Error loading MISSING.  The file is unchanged."},
        {"../SECRET", "SECRET.DAT", old.c_str(),
         "Error loading ../SECRET.  The file is unchanged."},
    };
    for (const auto &c : cases) {
        if (*c.file) write(c.file, c.content);
        // The same backend serves every case, so the count starts again for each report.
        watch.beeps = 0;
        EXPECT_EQ(update(std::string(c.typed) + "{CR}"), -1) << c.typed;
        EXPECT_EQ(trimmed_row(23), c.report) << c.typed;
        EXPECT_EQ(text_at(25, 32, 16), "Strike any key !") << c.typed;
        EXPECT_EQ(watch.beeps, 1) << c.typed;
        if (*c.file) {
            EXPECT_EQ(read(c.file), c.content) << c.typed;
        }
    }
    write("C/BIG.DAT", std::string(10 << 20, ','));
    // The x strikes the key the report waits for, and the return then gives an empty name, so the
    // run ends with 0.
    EXPECT_EQ(update("BIG{CR}x{CR}"), 0);
    EXPECT_EQ(read("C/BIG.DAT").size(), size_t{10 << 20});

    write("C/ROUTE1.DAT", old);
    // The file loads this time, so the failure comes at the write and the report speaks of saving.
    watch.fail_write = true;
    EXPECT_EQ(update("ROUTE1{CR}"), -1);
    EXPECT_EQ(trimmed_row(23), "Error saving ROUTE1.  The file is unchanged.");
    EXPECT_EQ(read("C/ROUTE1.DAT"), old);
}

// The file name and carriage returns that voyalog typed ahead never strike the
// key of a failure: its report waits for the officer.
TEST_F(Updater, FailureWaitsForAKeyStruckAfterTheTypedAhead) {
    // The first return enters the name. The two left over would strike the report's key if they
    // were not discarded.
    watch.typed_ahead = "BADVOY\r\r\r";
    EXPECT_EQ(update(""), -1);
    EXPECT_EQ(trimmed_row(23), "Error loading BADVOY.  The file is unchanged.");
    EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
    watch.typed_ahead = "BADVOY\r\r\r";
    EXPECT_EQ(update("x{CR}"), 0);

    // Without its set-up file the program fails before it asks for a name, and the keys typed
    // ahead must not answer that failure either.
    std::filesystem::remove("VOYALOG.PRM");
    watch.typed_ahead = "BADVOY\r\r\r";
    EXPECT_EQ(update(""), -1);
    EXPECT_EQ(trimmed_row(1), "Error. Check drive! Any key to continue.");
}

TEST_F(Updater, SetUpFileFailsThreeTimesThenTheProgramEnds) {
    std::filesystem::remove("VOYALOG.PRM");
    EXPECT_EQ(update("x"), -1);
    EXPECT_EQ(trimmed_row(1), "Error. Check drive! Any key to continue.");
    // The x answered the first failure, which led to a second try and a second beep.
    EXPECT_EQ(watch.beeps, 2); // the second failure waits for its key
    watch.beeps = 0;
    // One key for each of the three failures; after the third the program ends with status 1 and a
    // cleared first row.
    EXPECT_EQ(update("xyz"), 1);
    EXPECT_EQ(watch.beeps, 3);
    EXPECT_EQ(trimmed_row(1), "");

    // A set-up file that breaks off after two items counts as a failure just as a missing one
    // does.
    write("VOYALOG.PRM", "\"Oceanic\",\"MV X\"\r\n");
    EXPECT_EQ(update("abc"), 1);
}

} // namespace
