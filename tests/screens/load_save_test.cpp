// The load/delete screen, the save dialogue, the reload of the working file, and
// the old-format files that update converts.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "menus/startup.h"
#include "screens/load_save.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <filesystem>

namespace {

// The test backend that also keeps what rows 24 and 25 showed at the first tone
// (the "Error" and "Disk Read Error" reports) and row 23 when a file was written.
struct WatchingBackend : test::TestBackend {
    std::string row24_at_tone, row25_at_tone, row23_at_write;
    void tone(int hertz, int ticks) override {
        if (tones == 0) {
            row24_at_tone = screen_row_text(24);
            row25_at_tone = screen_row_text(25);
        }
        TestBackend::tone(hertz, ticks);
    }
    platform::WriteResult write_file(const std::string &path, const std::string &content,
                                     platform::WriteMode mode) override {
        row23_at_write = screen_row_text(23);
        return TestBackend::write_file(path, content, mode);
    }
};

// A voyage of wp_count + 1 waypoints labelled label 0, label 1, ..., a mile apart
// at 12 knots; the arrival keeps a track and speed too.
VoyageData small_voyage(int wp_count, const std::string &label) {
    test::VoyageBuilder route;
    route.names(label + " DEPARTURE", "").departs("", "12").speed(12);
    for (int i = 0; i <= wp_count; ++i)
        route.at(50 + i / 60.0f, -5, label + " " + std::to_string(i));
    VoyageData data = route.data();
    data.points[wp_count].track_type = TrackType::rhumb_line;
    data.points[wp_count].speed = 12;
    return data;
}

// The same voyage as the earlier release wrote it, with a label of its own.
std::string old_format_text(VoyageData data) {
    data.points[0].label = ".5";
    return test::old_release_text(data);
}

class LoadSave : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        watch.set_now({2026, 12, 22, 12, 0, 0});
        platform::backend = &watch;
        use_sample_setup();
        std::filesystem::create_directory("C");
    }
    void put_file(const std::string &name, int wp_count) {
        write("C/" + name, format_voyage(small_voyage(wp_count, name)));
    }
    // The voyage in memory before a load that must fail.
    void keep_voyage() {
        put_voyage_in_memory(small_voyage(2, "KEPT"));
        working_file = "KEPT";
    }
    void expect_kept_voyage() {
        EXPECT_EQ(working_file, "KEPT");
        EXPECT_EQ(voyage.wp_count, 2);
        EXPECT_EQ(wp[2].label, "KEPT 2");
        EXPECT_EQ(load_state().file_loaded, 0);
    }
    bool load(const std::string &script) {
        watch.type(script);
        return run([] { load_screen(); });
    }
    bool save(const std::string &script) {
        watch.type(script);
        return run([] { save_voyage(); });
    }
    WatchingBackend watch;
};

TEST_F(LoadSave, ListsTheVoyageFilesAndAsksForOne) {
    for (const char *name : {"ROUTE1.DAT", "A.DAT", "B.DAT", "CROSSING.DAT", "DELETE.DAT"})
        put_file(name, 1);
    put_file("coast.dat", 1);
    put_file("LONGNAMEFILE.DAT", 1);
    write("C/NOTES.TXT", "not a voyage");
    EXPECT_FALSE(load(""));
    EXPECT_EQ(cell(1, 1).fg, 11);
    EXPECT_EQ(cell(1, 1).bg, 9);
    EXPECT_EQ(cell(23, 1).fg, 14);
    EXPECT_EQ(cell(23, 1).bg, 9);
    expect_screen(R"(
A.DAT           B.DAT           CROSSING.DAT    DELETE.DAT      ROUTE1.DAT
coast.dat




















FILE TO LOAD:


)");
}

TEST_F(LoadSave, TypedNamesAreUpperCasedAndCutToEightCharacters) {
    const struct {
        const char *typed, *on_disk, *working;
    } cases[] = {
        {"abc.dat", "ABC.DAT", "ABC"},
        {"ABCDEFGHIJ", "ABCDEFGH.DAT", "ABCDEFGH"},
        {"delete", "DELETE.DAT", "DELETE"},
        {"coast", "coast.dat", "COAST"},
    };
    for (const auto &c : cases) {
        put_file(c.on_disk, 3);
        load_state().file_loaded = 0;
        EXPECT_TRUE(load(std::string(c.typed) + "{CR}")) << c.typed;
        EXPECT_EQ(working_file, c.working) << c.typed;
        EXPECT_EQ(load_state().file_loaded, 1) << c.typed;
        EXPECT_EQ(wp[3].label, std::string(c.on_disk) + " 3") << c.typed;
        EXPECT_EQ(trimmed_row(12),
                  "                               Loading " + file_name_answer(c.typed))
            << c.typed;
        std::filesystem::remove("C/" + std::string(c.on_disk));
    }
}

// A blank in a typed name is part of it: "AB .DAT" is never taken for AB.DAT.
TEST_F(LoadSave, ABlankBeforeTheExtensionNamesAnotherFile) {
    put_file("AB.DAT", 1);
    load("AB .DAT{CR}");
    EXPECT_EQ(load_state().file_loaded, 0);
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    put_file("AB .DAT", 2);
    load("AB .DAT{CR}");
    EXPECT_EQ(load_state().file_loaded, 1);
    EXPECT_EQ(working_file, "AB ");
    EXPECT_EQ(wp[1].label, "AB .DAT 1");
}

TEST_F(LoadSave, DeleteRemovesExactlyTheNamedFileAndListsAgain) {
    for (const char *name : {"ROUTE1.DAT", "ROUTE10.DAT", "A.DAT"}) put_file(name, 1);
    EXPECT_FALSE(load("DELETE{CR}route1.dat{CR}"));
    EXPECT_FALSE(exists("C/ROUTE1.DAT"));
    EXPECT_TRUE(exists("C/ROUTE10.DAT"));
    EXPECT_TRUE(exists("C/A.DAT"));
    EXPECT_EQ(trimmed_row(1), "A.DAT           ROUTE10.DAT");
    EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:");
    EXPECT_EQ(load_state().file_loaded, 0);
}

TEST_F(LoadSave, DeleteAnswerEndingInStarIsAskedAgain) {
    put_file("ROUTE1.DAT", 1);
    put_file("ROUTE2.DAT", 1);
    EXPECT_FALSE(load("DELETE{CR}ROUTE*{CR}"));
    EXPECT_EQ(trimmed_row(23), "FILE TO DELETE:");
    EXPECT_EQ(cell(23, 1).fg, 10);
    EXPECT_EQ(cell(23, 1).bg, 4);
    EXPECT_TRUE(exists("C/ROUTE2.DAT"));
    EXPECT_FALSE(load("DELETE{CR}ROUTE*{CR}ROUTE2{CR}"));
    EXPECT_TRUE(exists("C/ROUTE1.DAT"));
    EXPECT_FALSE(exists("C/ROUTE2.DAT"));
}

TEST_F(LoadSave, EmptyDeleteAnswerReturnsAndTheNextAnswerLoads) {
    put_file("A.DAT", 1);
    EXPECT_TRUE(load("DELETE{CR}{CR}"));
    EXPECT_TRUE(exists("C/A.DAT"));
    EXPECT_EQ(load_state().file_loaded, 0);
    EXPECT_TRUE(load("A{CR}"));
    EXPECT_TRUE(exists("C/A.DAT"));
    EXPECT_EQ(working_file, "A");
}

TEST_F(LoadSave, FailedLoadShowsErrorKeepsTheVoyageAndAsksAgain) {
    put_file("GOOD.DAT", 1);
    write("C/SHORT.DAT", "1,\"A\",\"B\"\r\n");
    write("C/COUNT.DAT", "61" + format_voyage(small_voyage(0, "X")).substr(1));
    write("C/GARBAGE.DAT", std::string("\x01\xff\"\0\x7f", 5));
    write("C/EMPTY.DAT", "");
    write("C/HUGE.DAT", std::string(10 << 20, ','));
    write("SECRET.DAT", format_voyage(small_voyage(1, "SECRET")));
    const char *answers[] = {"MISSING", "SHORT",     "COUNT",  "GARBAGE", "EMPTY",
                             "HUGE",    "../SECRET", "C/GOOD", "C\\GOOD", "GOOD/../GOOD"};
    for (const char *answer : answers) {
        keep_voyage();
        watch.tones = 0;
        watch.row24_at_tone.clear();
        EXPECT_FALSE(load(std::string(answer) + "{CR}")) << answer;
        EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error") << answer;
        EXPECT_EQ(watch.tones, 51) << answer;
        EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:") << answer;
        expect_kept_voyage();
    }
    keep_voyage();
    watch.fail_read = true;
    EXPECT_FALSE(load("GOOD{CR}"));
    expect_kept_voyage();
}

// Names that the keyboard cannot type but a caller could pass: a control character
// names no file, even when one of that name exists.
TEST_F(LoadSave, NamesWithControlCharactersAreNeverOpened) {
    for (const std::string name : {"A\tB", "A\x01", "A\nB", "A\x7f"}) {
        write("C/" + name + ".DAT", format_voyage(small_voyage(1, "BAD")));
        keep_voyage();
        watch.tones = 0;
        EXPECT_TRUE(run([&] { EXPECT_FALSE(load_voyage_file(name)); }));
        EXPECT_EQ(watch.tones, 51);
        expect_kept_voyage();
        EXPECT_EQ(write_voyage_text(name, "x"), platform::WriteResult::failed);
        EXPECT_EQ(read("C/" + name + ".DAT"), format_voyage(small_voyage(1, "BAD")));
    }
}

TEST_F(LoadSave, FailedDeleteShowsErrorAndAsksAgain) {
    put_file("A.DAT", 1);
    write("SECRET.DAT", "kept");
    EXPECT_FALSE(load("DELETE{CR}../SECRET{CR}"));
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_TRUE(exists("SECRET.DAT"));
    EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:");
    watch.fail_remove = true;
    EXPECT_FALSE(load("DELETE{CR}A{CR}"));
    EXPECT_TRUE(exists("C/A.DAT"));
    EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:");
}

TEST_F(LoadSave, ListingThatFailsReportsDiskReadErrorAndReturns) {
    EXPECT_TRUE(load("")); // no voyage file in the folder
    EXPECT_EQ(text_at(25, 32, 15), "Disk Read Error");
    EXPECT_EQ(watch.tones, 51);
    put_file("A.DAT", 1);
    watch.fail_list = true;
    EXPECT_TRUE(load(""));
    watch.fail_list = false;
    setup.waypoint_drive = "../C"; // a drive must be one letter
    EXPECT_TRUE(load(""));
    EXPECT_EQ(text_at(25, 32, 15), "Disk Read Error");
    EXPECT_EQ(load_state().file_loaded, 0);
}

TEST_F(LoadSave, OldFormatFileIsHandedToUpdateOnce) {
    write("C/OLDVOY.DAT", old_format_text(small_voyage(2, "OLD")));
    keep_voyage();
    EXPECT_FALSE(load("oldvoy{CR}"));
    expect_screen(R"(









              I will NOW run UPDATE.EXE on this OLDVOY file.
              This LOADs & RESAVEs the file in the proper format.













                               Strike any key !
)");
    EXPECT_TRUE(watch.commands.empty());
    // The update run here converts nothing: the file is refused, not offered again.
    EXPECT_FALSE(load("oldvoy{CR}x"));
    EXPECT_EQ(watch.commands, std::vector<std::string>{"run update OLDVOY\r\r\r"});
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:");
    expect_kept_voyage();
}

TEST_F(LoadSave, OldFormatFileIsConvertedByTheUpdateProgramAndLoaded) {
    VoyageData voyage_data = small_voyage(2, "OLD");
    voyage_data.header.voyage_no = "..";
    write("C/OLDVOY.DAT", old_format_text(voyage_data));
    watch.real_program_folder = VOYALOG_BINARY_DIR "/bin";
    EXPECT_TRUE(load("OLDVOY{CR}x"));
    EXPECT_EQ(load_state().file_loaded, 1);
    EXPECT_EQ(working_file, "OLDVOY");
    EXPECT_EQ(voyage.wp_count, 2);
    EXPECT_EQ(voyage.arr_name, "");
    EXPECT_EQ(voyage.voyage_no, "..");
    EXPECT_EQ(wp[0].total_dist_text, "");
    EXPECT_EQ(wp[0].label, ".5");
    EXPECT_EQ(wp[2].label, "OLD 2");
    voyage_data.points[0].label = ".5";
    EXPECT_EQ(read("C/OLDVOY.DAT"), format_voyage(voyage_data));
}

// An update that is not there, or that fails, is named as the reason; the voyage
// in memory stays and the load prompt comes back after a key.
TEST_F(LoadSave, MissingOrFailingUpdateIsSaid) {
    namespace fs = std::filesystem;
    fs::create_directory("bin");
    watch.real_program_folder = folder + "/bin";
    write("C/OLDVOY.DAT", old_format_text(small_voyage(2, "OLD")));
    const std::pair<const char *, const char *> cases[] = {
        {"", "update not found beside voyalog or in its libexec folder"},
        {"#!/bin/sh\nexit 3\n", "update ended with exit status 3"},
        {"#!/bin/sh\nkill -INT $$\n", "update ended by signal 2 (SIGINT)"}};
    for (auto [script, said] : cases) {
        if (*script) {
            write("bin/update", script);
            fs::permissions("bin/update", fs::perms::owner_all);
        }
        keep_voyage();
        EXPECT_FALSE(load("oldvoy{CR}x")) << said;
        EXPECT_EQ(text_at(24, 15, int(std::string(said).size()) + 1), std::string(said) + " ")
            << said;
        EXPECT_EQ(text_at(25, 32, 16), "Strike any key !");
        EXPECT_FALSE(load("oldvoy{CR}xx")) << said;
        EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:") << said;
        EXPECT_EQ(trimmed_row(24), std::string(23, ' ') + unsaved_voyage_text) << said;
        expect_kept_voyage();
    }
}

// A file loaded replaces the voyage in memory: while that one has changes not
// saved, the prompt says so on the row below it; a voyage just loaded has none.
TEST_F(LoadSave, LoadPromptSaysWhenTheVoyageInMemoryIsNotSaved) {
    put_file("GOOD.DAT", 2);
    keep_voyage();
    EXPECT_FALSE(load(""));
    EXPECT_EQ(trimmed_row(23), "FILE TO LOAD:");
    EXPECT_EQ(trimmed_row(24), std::string(23, ' ') + unsaved_voyage_text);
    EXPECT_TRUE(load("GOOD{CR}"));
    EXPECT_FALSE(load(""));
    EXPECT_EQ(trimmed_row(24), "");
}

TEST_F(LoadSave, MainMenuLoadGoesToTheListOnlyBeyondTwoWaypoints) {
    put_file("SHORT.DAT", 1);
    put_file("LONG.DAT", 2);
    auto shows_list = [&] {
        for (int r = 1; r <= 25; ++r)
            if (row(r).find("WAYPT.") != std::string::npos) return true;
        return false;
    };
    watch.type("LSHORT{CR}");
    EXPECT_FALSE(run([] { voyalog_run(); }));
    EXPECT_EQ(working_file, "SHORT");
    EXPECT_EQ(text_at(19, 20, 26), "    W - Waypoint file menu");
    EXPECT_FALSE(shows_list());
    watch.type("LLONG{CR}");
    EXPECT_FALSE(run([] { voyalog_run(); }));
    EXPECT_EQ(working_file, "LONG");
    EXPECT_TRUE(shows_list());
    // An empty answer with that voyage still in memory shows its list again.
    watch.type("L{CR}");
    EXPECT_FALSE(run([] { voyalog_run(); }));
    EXPECT_TRUE(shows_list());
}

TEST_F(LoadSave, ReloadOfTheWorkingFile) {
    put_file("ROUTE1.DAT", 3);
    put_file("OTHER.DAT", 2);
    working_file = "ROUTE1";
    locate(9, 40);
    watch.type("");
    EXPECT_TRUE(run([] { reload_working_file(); }));
    EXPECT_EQ(wp[3].label, "ROUTE1.DAT 3");
    EXPECT_EQ(cursor_row(), 9);
    EXPECT_EQ(cursor_col(), 1);
    EXPECT_EQ(console_state().key_text, "");

    // A failed reload offers the load prompt, then retry or abort.
    working_file = "GONE";
    watch.type("{CR}X");
    EXPECT_FALSE(run([] { reload_working_file(); }));
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_EQ(text_at(24, 32, 15), "Retry or Abort?");
    watch.type("{CR}a");
    EXPECT_TRUE(run([] { reload_working_file(); }));
    EXPECT_EQ(console_state().key_text, "A");
    EXPECT_EQ(load_state().file_loaded, 0);

    // Another name at the prompt loads that file instead.
    watch.type("OTHER{CR}");
    EXPECT_TRUE(run([] { reload_working_file(); }));
    EXPECT_EQ(working_file, "OTHER");
    EXPECT_EQ(console_state().key_text, "");

    // No working file: "Disk Read Error", then retry or abort.
    working_file.clear();
    watch.tones = 0;
    watch.type("R");
    EXPECT_FALSE(run([] { reload_working_file(); }));
    EXPECT_EQ(watch.row25_at_tone.substr(31, 15), "Disk Read Error");
    EXPECT_EQ(text_at(25, 32, 15), "Retry or Abort?");
}

// The name rules of the save dialogue: the answer, the working file and whether a
// departure time is set decide between writing, asking and refusing.
TEST_F(LoadSave, SaveNameRules) {
    const struct {
        const char *working;
        bool timed;
        const char *typed;
        const char *written; // "" = nothing written (the dialogue waits again)
        const char *row24;   // what row 24 shows then, from column 1, trimmed
    } cases[] = {
        {"ROUTE1", false, "route1", "C/ROUTE1.DAT", ""},
        {"ROUTE1", true, "route1", "",
         "                 Improper file name.  This is a working file!"},
        {"ABCDEFGW", true, "ABCDEFGN", "C/ABCDEFGN.DAT", ""},
        {"ABCDEFGW", true, "abcdefgw", "C/ABCDEFGW.DAT", ""},
        {"ABCDEFGW", true, "ABCDEFGX", "",
         "                      Name mismatch.  OK to save (Y/N)?"},
        {"ABCDEFGW", true, "ZZZZZZZN", "",
         "                      Name mismatch.  OK to save (Y/N)?"},
        {"NEW FILE", false, "NEW FILW", "C/NEW FILW.DAT", ""},
        {"NEW FILE", false, "new filn", "C/NEW FILN.DAT", ""},
        {"NEW FILE", false, "ROUTE2", "",
         "                      Name mismatch.  OK to save (Y/N)?"},
        {"AB.DAT", false, "ab.dat", "C/AB.DAT.DAT", ""},
        {"ROUTE1", false, "ABCDEFGHI", "", ""},
    };
    for (const auto &c : cases) {
        put_voyage_in_memory(small_voyage(1, "S"));
        wp[0].fixed_time = c.timed ? "221200" : "";
        working_file = c.working;
        watch.beeps = 0;
        bool returned = save(std::string(c.typed) + "{CR}");
        std::string what = std::string(c.working) + " / " + c.typed;
        EXPECT_EQ(returned, *c.written != '\0') << what;
        EXPECT_EQ(trimmed_row(24), c.row24) << what;
        if (*c.written) {
            EXPECT_EQ(read(c.written), format_voyage(voyage_in_memory())) << what;
            const std::string path = c.written;
            EXPECT_EQ(working_file, path.substr(2, path.size() - 6)) << what;
            EXPECT_EQ(watch.row23_at_write.substr(29, 7 + working_file.size()),
                      "Saving " + working_file)
                << what;
            EXPECT_EQ(trimmed_row(23), "") << what;
            std::filesystem::remove(c.written);
        } else {
            EXPECT_EQ(working_file, c.working) << what;
            EXPECT_EQ(watch.beeps, 1) << what;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("C"), {}), 0) << what;
        }
    }
}

TEST_F(LoadSave, SavingReplacesTheFileWhateverTheCaseOfItsNameOnDisk) {
    put_file("route1.dat", 1);
    put_voyage_in_memory(small_voyage(2, "NEW"));
    working_file = "ROUTE1";
    EXPECT_TRUE(save("ROUTE1{CR}"));
    EXPECT_EQ(read("C/route1.dat"), format_voyage(voyage_in_memory()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("C"), {}), 1);
}

TEST_F(LoadSave, SaveWithAnEmptyNameWritesNothing) {
    working_file = "ROUTE1";
    EXPECT_TRUE(save("{CR}"));
    EXPECT_EQ(working_file, "ROUTE1");
    EXPECT_EQ(trimmed_row(23), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("C"), {}), 0);
}

TEST_F(LoadSave, SaveMismatchAnswers) {
    put_voyage_in_memory(small_voyage(1, "S"));
    working_file = "ROUTE1";
    EXPECT_FALSE(save("OTHER{CR}xN"));
    EXPECT_EQ(trimmed_row(23), "                        FILE TO SAVE:");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_FALSE(exists("C/OTHER.DAT"));
    EXPECT_EQ(working_file, "ROUTE1");
    EXPECT_TRUE(save("OTHER{CR}y"));
    EXPECT_TRUE(exists("C/OTHER.DAT"));
    EXPECT_EQ(working_file, "OTHER");
}

TEST_F(LoadSave, FailedSaveShowsErrorAndLeavesTheOldFile) {
    put_voyage_in_memory(small_voyage(1, "S"));
    write("C/ROUTE1.DAT", "old content");
    working_file = "ROUTE0";
    watch.fail_write_suffix = "ROUTE1.DAT";
    EXPECT_FALSE(save("ROUTE1{CR}Y"));
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_EQ(trimmed_row(23), "                        FILE TO SAVE:");
    EXPECT_EQ(read("C/ROUTE1.DAT"), "old content");
    EXPECT_EQ(working_file, "ROUTE1");

    // A name that could leave the waypoint folder is refused before it is used.
    working_file = "ROUTE0";
    watch.fail_write_suffix.clear();
    watch.tones = 0;
    EXPECT_FALSE(save("../X{CR}Y"));
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_FALSE(exists("X.DAT"));
    EXPECT_EQ(working_file, "ROUTE0");
}

// Names no load or delete could reach again, names with a drive letter's colon, a
// double quote, a leading "." or letters beyond ASCII (Ä and Ö typed in code page
// 437) are refused with "Error", nothing written.
TEST_F(LoadSave, SaveRefusesNamesThatAreNoVoyageNames) {
    for (const char *name : {" ROUTE1", "ROUTE1 ", "   ", "*", "ROUTE*", "R?", "?", "C:ROUTE",
                             "R:1", "\"Q\"", "..", ".", ".DAT", "\x8e\x99"}) {
        put_voyage_in_memory(small_voyage(1, "S"));
        working_file = "ROUTE1";
        watch.tones = 0;
        EXPECT_FALSE(save(std::string(name) + "{CR}")) << name;
        EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error") << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("C"), {}), 0) << name;
        EXPECT_EQ(working_file, "ROUTE1") << name;
    }
}

// A voyage file marked read-only is a file that cannot be written: it stays as it
// was, read-only, and the save reports "Error".
TEST_F(LoadSave, ReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    put_voyage_in_memory(small_voyage(1, "S"));
    write("C/ROUTE1.DAT", "old content");
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions("C/ROUTE1.DAT", read_only);
    working_file = "ROUTE1";
    EXPECT_FALSE(save("ROUTE1{CR}"));
    EXPECT_EQ(watch.row24_at_tone.substr(14, 5), "Error");
    EXPECT_EQ(read("C/ROUTE1.DAT"), "old content");
    EXPECT_EQ(fs::status("C/ROUTE1.DAT").permissions(), read_only);
    fs::permissions("C/ROUTE1.DAT", fs::perms::owner_all);
}

} // namespace
