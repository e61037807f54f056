// The set-up file and the set-up screen.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "screens/setup_screen.h"
#include "setup/setup_record.h"

#include <filesystem>

namespace {

// The sample ship's set-up file: two telex numbers, three slow-down steps.
class SetupFile : public test::ProgramTest {};

TEST_F(SetupFile, ReadsItemsRegardlessOfLineBreaksAndWritesTheSameBytes) {
    use_sample_setup();
    const std::string sample = read("VOYALOG.PRM");
    auto record = parse_setup(sample);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->email_dir, "C:\\MAIL");
    EXPECT_EQ(record->diesel_ship, 1);
    EXPECT_EQ(record->telex_last, 1);
    EXPECT_EQ(record->telex_numbers[0], "123456");
    EXPECT_EQ(record->telex_numbers[1], "654321");
    EXPECT_EQ(record->slowdown_last, 3);
    EXPECT_EQ(record->slowdown_rpm[0], "80");
    EXPECT_EQ(record->slowdown_minutes[2], "10");
    EXPECT_EQ(format_setup(*record), sample);

    auto rebroken = parse_setup("\"Oceanic, Ltd\",MV X,\"ABCD1\"\n\"NMN\",C,\"C:\",0,\"105\"\r\n"
                                "\"19.5\",\"A/MV X/ABCD1//\",\"M/NMN//\",0,0,\"\",\"\",\"\"");
    ASSERT_TRUE(rebroken);
    EXPECT_EQ(rebroken->company_name, "Oceanic, Ltd");
    EXPECT_EQ(rebroken->ship_name, "MV X");
    EXPECT_EQ(rebroken->pitch_speed, "19.5");
}

TEST_F(SetupFile, RefusesDamagedFiles) {
    const std::string head = "\"a\",\"b\",\"c\",\"d\",\"C\",\"C:\",";
    const std::string damaged[] = {
        "",
        "\"Oceanic\",\"MV X\"\r\n",
        head +
            "1,\"105\",\"19.5\",\"A\",\"M\",1,0\r\n\"123\"\r\n\"80\",\"20\"\r\n", // step list short
        head + "1,\"105\",\"19.5\",\"A\",\"M\",9,0\r\n",                          // count above 5
        head + "X,\"105\",\"19.5\",\"A\",\"M\",0,0\r\n\"\"\r\n\"\",\"\"\r\n",     // no number
        head + "0,\"105\",\"19.5\",\"A\",\"M\",0,0\r\n\"\"\r\n\"\",\"\r\n",       // open quote
    };
    for (const auto &text : damaged) EXPECT_FALSE(parse_setup(text)) << text;
}

TEST_F(SetupFile, RefusesStepValuesTheSetUpScreenRefuses) {
    use_sample_setup();
    const std::string sample = read("VOYALOG.PRM");
    const std::pair<std::string, std::string> faults[] = {
        {"\"60\",\"-5\"", "Slow-down step 2 minutes \"-5\": above 0, at most 60"},
        {"\"60\",\"0\"", "Slow-down step 2 minutes \"0\": above 0, at most 60"},
        {"\"60\",\"61\"", "Slow-down step 2 minutes \"61\": above 0, at most 60"},
        {"\"39\",\"15\"", "Slow-down step 2 RPM \"39\": 40 to 90"},
        {"\"91\",\"15\"", "Slow-down step 2 RPM \"91\": 40 to 90"},
    };
    for (const auto &[step, fault] : faults) {
        std::string text = sample;
        text.replace(text.find("\"60\",\"15\""), 9, step);
        EXPECT_FALSE(parse_setup(text)) << step;
        SetupRecord record = setup;
        record.slowdown_minutes[1] = step.substr(6, step.size() - 7);
        record.slowdown_rpm[1] = step.substr(1, 2);
        EXPECT_EQ(setup_value_fault(record), fault);
    }
    setup.slowdown_rpm[1] = "40";
    setup.slowdown_minutes[1] = "0.3";
    EXPECT_EQ(setup_value_fault(setup), ""); // the ends of the ranges
    setup.slowdown_rpm[1] = "90";
    setup.slowdown_minutes[1] = "60";
    EXPECT_EQ(setup_value_fault(setup), "");
}

class SetupScreen : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        sample = read("VOYALOG.PRM");
    }
    // A fresh folder and record for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }
    // Runs the screen with the keys; true when it returned to its caller.
    bool edit(const std::string &script) {
        keys.type(script);
        return run([] { edit_setup(); });
    }
    // The sample's record cut to its first telex number, in the record and the file.
    void keep_one_telex_number() {
        setup.telex_numbers[1].clear();
        setup.telex_last = 0;
        ASSERT_EQ(save_setup(), platform::WriteResult::written);
    }
    // The sample's record cut to its first slow-down step, in the record and the file.
    void keep_one_slowdown_step() {
        for (int k = 1; k <= setup.slowdown_last; ++k) {
            setup.slowdown_rpm[k].clear();
            setup.slowdown_minutes[k].clear();
        }
        setup.slowdown_last = 1;
        ASSERT_EQ(save_setup(), platform::WriteResult::written);
    }
    std::string sample; // the set-up file as the fixture wrote it
};

// Enter on every field: four texts, drive, e-mail, telex 0 and 1, the empty telex 2
// that ends the list, speed, RPM.
const std::string keep_all = "{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}";
// Diesel Y, then the three slow-down steps kept (RPM, minutes) and the fourth left empty.
const std::string keep_schedule = "Y{CR}{CR}{CR}{CR}{CR}{CR}{CR}";

TEST_F(SetupScreen, NonDieselShowsNoSchedule) {
    setup.diesel_ship = 0;
    edit("");
    // The whole screen: tests/screens/setup_screen_without_diesel.screen
}

TEST_F(SetupScreen, ViewingAcceptsOnlyYesOrNo) {
    EXPECT_TRUE(edit("{CR}x N"));
    EXPECT_EQ(read("VOYALOG.PRM"), sample);
}

TEST_F(SetupScreen, NothingTypedReturnsWithoutQuestionOrWrite) {
    EXPECT_TRUE(edit("Y" + keep_all + keep_schedule));
    EXPECT_EQ(read("VOYALOG.PRM"), sample);
}

TEST_F(SetupScreen, CommitWritesTheWholeFile) {
    // Ship, call sign, drive d, e-mail c:\mail\, both telex numbers kept and 999 as
    // third, speed 4.9 refused then 20, RPM 151 refused then 110, diesel Y, first
    // slow-down row: 95 refused then 70, minutes 0 refused then 15; the second and
    // third rows kept, the fourth left empty; then Y.
    EXPECT_TRUE(edit("Y{CR}MV OCEAN{CR}XYZ9{CR}{CR}d{CR}c:\\mail\\{CR}{CR}{CR}999{CR}{CR}"
                     "4.9{CR}20{CR}151{CR}110{CR}Y95{CR}70{CR}0{CR}15{CR}{CR}{CR}{CR}{CR}{CR}Y"));
    EXPECT_EQ(keys.beeps, 4);
    const std::string expected =
        "\"Oceanic Carriers Ltd\",\"MV OCEAN\",\"XYZ9\",\"NMN NMF\",\"D\",\"C:\\mail\",1,"
        "\"110\",\"20\",\"A/MV OCEAN/XYZ9//\",\"M/NMN NMF//\",3,3\r\n"
        "\"123456\"\r\n\"654321\"\r\n\"999\"\r\n\"\"\r\n"
        "\"70\",\"15\"\r\n\"60\",\"15\"\r\n\"45\",\"10\"\r\n"
        "\"\",\"\"\r\n";
    EXPECT_EQ(read("VOYALOG.PRM"), expected);
    EXPECT_EQ(setup.amver_a_line, "A/MV OCEAN/XYZ9//");
}

TEST_F(SetupScreen, FieldEntries) {
    struct Case {
        std::string keys_before; // fields before the one under test
        std::string typed;       // what is typed there (with retries)
        std::string keys_after;  // the fields after it
        int beeps;
        std::string SetupRecord::*field;
        std::string expected;
    };
    const std::string texts = "{CR}{CR}{CR}{CR}";
    const std::string rest_after_email = "{CR}{CR}{CR}{CR}{CR}" + keep_schedule;
    const Case cases[] = {
        {texts, "d{CR}", "{CR}" + rest_after_email, 0, &SetupRecord::waypoint_drive, "D"},
        {texts, "g{CR}f{CR}", "{CR}" + rest_after_email, 1, &SetupRecord::waypoint_drive, "F"},
        {texts + "{CR}", "c{CR}", rest_after_email, 0, &SetupRecord::email_dir, "C:"},
        {texts + "{CR}", "d:\\{CR}", rest_after_email, 0, &SetupRecord::email_dir, "D:"},
        {texts + "{CR}", "g:\\mail{CR}e:\\mail{CR}", rest_after_email, 1, &SetupRecord::email_dir,
         "E:\\mail"},
        {texts + "{CR}", "c:\\verylongpath\\x{CR}", rest_after_email, 0, &SetupRecord::email_dir,
         "C:\\verylong"},
        {texts + "{CR}{CR}{CR}{CR}{CR}", "30.1{CR}5{CR}", "{CR}" + keep_schedule, 1,
         &SetupRecord::pitch_speed, "5"},
        {texts + "{CR}{CR}{CR}{CR}{CR}", "30{CR}", "{CR}" + keep_schedule, 0,
         &SetupRecord::pitch_speed, "30"},
        {texts + "{CR}{CR}{CR}{CR}{CR}{CR}", "49{CR}150{CR}", keep_schedule, 1,
         &SetupRecord::pitch_rpm, "150"},
    };
    for (const auto &c : cases) {
        restart();
        keys.beeps = 0;
        EXPECT_TRUE(edit("Y" + c.keys_before + c.typed + c.keys_after + "Y")) << c.typed;
        EXPECT_TRUE(keys.script_done()) << c.typed;
        EXPECT_EQ(keys.beeps, c.beeps) << c.typed;
        EXPECT_EQ(setup.*c.field, c.expected) << c.typed;
        EXPECT_EQ((*parse_setup(read("VOYALOG.PRM"))).*c.field, c.expected) << c.typed;
    }
}

TEST_F(SetupScreen, DoubleQuotesAreStoredAsApostrophes) {
    EXPECT_TRUE(
        edit("Y{CR}MV \"STAR\"{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}" + keep_schedule + "Y"));
    EXPECT_EQ(setup.ship_name, "MV 'STAR'");
    auto reread = parse_setup(read("VOYALOG.PRM"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, setup);
}

// The A line's fields stay apart: a "/" in the ship's name or call sign is "-"
// there; the names themselves are kept as typed.
TEST_F(SetupScreen, SlashInTheShipNameIsAHyphenInTheALine) {
    EXPECT_TRUE(
        edit("Y{CR}MV A/B{CR}AB/1{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}" + keep_schedule + "Y"));
    EXPECT_EQ(setup.ship_name, "MV A/B");
    EXPECT_EQ(setup.call_sign, "AB/1");
    EXPECT_EQ(setup.amver_a_line, "A/MV A-B/AB-1//");
}

TEST_F(SetupScreen, TelexList) {
    // "/" for the second number keeps only the first, with an empty second entry.
    EXPECT_TRUE(edit("Y{CR}{CR}{CR}{CR}{CR}{CR}{CR}/{CR}{CR}{CR}" + keep_schedule + "Y"));
    EXPECT_EQ(setup.telex_last, 1);
    EXPECT_EQ(setup.telex_numbers[0], "123456");
    EXPECT_EQ(setup.telex_numbers[1], "");

    // Six numbers: the list stops by itself after the sixth.
    restart();
    EXPECT_TRUE(edit("Y{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}3{CR}4{CR}5{CR}6{CR}{CR}{CR}" +
                     keep_schedule + "Y"));
    EXPECT_EQ(setup.telex_last, 5);
    EXPECT_EQ(setup.telex_numbers[1], "654321");
    EXPECT_EQ(setup.telex_numbers[5], "6");

    // "/" for the only number leaves one empty entry.
    restart();
    keep_one_telex_number();
    EXPECT_TRUE(edit("Y{CR}{CR}{CR}{CR}{CR}{CR}/{CR}{CR}{CR}" + keep_schedule + "Y"));
    EXPECT_EQ(setup.telex_last, 0);
    EXPECT_NE(read("VOYALOG.PRM").find(",3,0\r\n\"\"\r\n\"80\""), std::string::npos);
}

TEST_F(SetupScreen, EmptyScheduleIsOneTerminatorRecord) {
    EXPECT_TRUE(edit("Y" + keep_all + "Y/{CR}Y"));
    EXPECT_EQ(setup.slowdown_last, 0);
    const std::string tail = ",0,2\r\n\"123456\"\r\n\"654321\"\r\n\"\"\r\n\"\",\"\"\r\n";
    const std::string file = read("VOYALOG.PRM");
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

// A step added to the schedule needs its minutes: Enter alone there beeps and asks
// again (it used to keep the empty minutes, and the file written was then refused
// as damaged at the next start). A step that has minutes keeps them on Enter.
TEST_F(SetupScreen, NewStepAsksForItsMinutesUntilTyped) {
    EXPECT_TRUE(edit("Y" + keep_all + "Y{CR}{CR}{CR}{CR}{CR}{CR}" + "50{CR}{CR}{CR}20{CR}{CR}Y"));
    EXPECT_EQ(keys.beeps, 2);
    EXPECT_EQ(setup.slowdown_last, 4);
    EXPECT_EQ(setup.slowdown_rpm[3], "50");
    EXPECT_EQ(setup.slowdown_minutes[3], "20");
    EXPECT_EQ(setup.slowdown_minutes[2], "10");
    EXPECT_TRUE(parse_setup(read("VOYALOG.PRM")));
}

TEST_F(SetupScreen, DieselAnswerNoSkipsTheScheduleAndKeepsIt) {
    EXPECT_TRUE(edit("Y" + keep_all + "xNY"));
    EXPECT_EQ(setup.diesel_ship, 0);
    EXPECT_EQ(setup.slowdown_last, 3);
    EXPECT_EQ(setup.slowdown_rpm[0], "80");
    EXPECT_EQ(setup.slowdown_minutes[2], "10");
}

TEST_F(SetupScreen, AnswerNoLeavesRecordAndFileUnchanged) {
    SetupRecord before = setup;
    EXPECT_TRUE(edit("Y{CR}MV OTHER{CR}{CR}{CR}{CR}{CR}/{CR}{CR}{CR}" + keep_schedule + "N"));
    EXPECT_EQ(setup, before);
    EXPECT_EQ(read("VOYALOG.PRM"), sample);
}

TEST_F(SetupScreen, FailedWriteReportsAndLeavesTheOldFile) {
    keys.fail_write = true;
    SetupRecord before = setup;
    EXPECT_TRUE(
        edit("Y{CR}MV OTHER{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}" + keep_schedule + "YN"));
    EXPECT_EQ(text_at(25, 30, 20), "Disk Drive Not Ready");
    EXPECT_EQ(keys.beeps, 11);
    EXPECT_EQ(setup, before);
    EXPECT_EQ(read("VOYALOG.PRM"), sample);
}

std::string padded_row(const std::string &text) {
    return text + std::string(80 - text.size(), ' ');
}

// A value typed over the one shown (shorter, "/", refused, or Enter) leaves the
// whole row showing what is now stored, nothing of the old value or the typing;
// the telex numbers a "/" drops from the end of the list go from the screen too.
TEST_F(SetupScreen, RowShowsWhatIsStoredAfterEachAnswer) {
    auto enters = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "{CR}";
        return s;
    };
    const std::string pitch = "        Prop pitch data: Speed =  ";
    const struct {
        std::string keys;
        int row;
        std::string shown;
    } cases[] = {
        {"YNEWCO{CR}", 1, "                    Company name: NEWCO"},
        {"Y{CR}{CR}ABCD{CR}", 3, "                 Radio call sign: ABCD"},
        {"Y{CR}{CR}{CR}", 3, "                 Radio call sign: ABCD1"},
        {"Y" + enters(3) + "/{CR}", 4, "    Radio coast stations guarded: /"},
        {"Y" + enters(4) + "QQQQQQQQQQQQQQ{CR}", 5, "Waypoint file default disk drive: C"},
        {"Y" + enters(4) + "d{CR}", 5, "Waypoint file default disk drive: D"},
        {"Y" + enters(5) + "e{CR}", 6, "AMVER Email drive & subdirectory: E:"},
        {"Y" + enters(6) + "/{CR}", 7, "     AMVER Email Telex number(s):"},
        {"Y" + enters(6) + "54{CR}", 7, "     AMVER Email Telex number(s): 54"},
        {"Y" + enters(6) + "/{CR}", 8, ""},
        {"Y" + enters(7) + "/{CR}", 8, ""},
        {"Y" + enters(9) + "5{CR}", 14, pitch + "5     kts     @  105   RPM @ zero slip."},
        {"Y" + enters(9) + "4{CR}", 14, pitch + "      kts     @  105   RPM @ zero slip."},
        {"Y" + enters(10) + "99{CR}", 14, pitch + "19.5  kts     @  99    RPM @ zero slip."},
        {"Y" + enters(10) + "200{CR}", 14, pitch + "19.5  kts     @        RPM @ zero slip."},
        {"Y" + enters(11) + "Y{CR}5{CR}", 17,
         "                   Decrease to  80  RPM for  5   minutes"},
        {"Y" + enters(11) + "Y{CR}{CR}{CR}", 17,
         "                   Decrease to  80  RPM for  20  minutes"},
        {"Y" + enters(11) + "Y/{CR}", 17,
         "                   Decrease to  __  RPM for  __  minutes"},
    };
    for (const auto &c : cases) {
        restart();
        edit(c.keys);
        EXPECT_EQ(row(c.row), padded_row(c.shown)) << c.keys;
    }
}

// After the diesel answer Y following N, the schedule rows hold nothing of the rule
// line and question that stood there; after N no "=" is left at column 80.
TEST_F(SetupScreen, ScheduleRowsAreWholeAfterTheDieselAnswer) {
    setup.diesel_ship = 0;
    keep_one_slowdown_step(); // the second step's row is the question's row
    const std::string to_diesel = "Y" + keep_all;
    edit(to_diesel + "Y{CR}{CR}45{CR}");
    EXPECT_EQ(row(17), padded_row("                   Decrease to  80  RPM for  20  minutes"));
    EXPECT_EQ(row(18), padded_row("                   Decrease to  45  RPM for      minutes"));

    restart();
    edit(to_diesel + "N");
    EXPECT_EQ(trimmed_row(16), "                           Diesel ship ? (Y/N)Y    N");
    for (int r = 17; r <= 24; ++r) {
        if (r != 18) {
            EXPECT_EQ(trimmed_row(r), "") << r;
        }
    }
    EXPECT_EQ(trimmed_row(18), "                        Enter data into program (Y/N) ?");
}

// With a full schedule the final question stands on row 24; a failed commit
// reports on row 25 and both stay readable while the question waits again.
TEST_F(SetupScreen, FailedCommitKeepsQuestionAndReportReadable) {
    keys.fail_write = true;
    edit("Y" + keep_all + "Y{CR}{CR}{CR}{CR}{CR}{CR}43{CR}3{CR}44{CR}4{CR}Y");
    // The whole screen: tests/screens/setup_screen_failed_commit.screen
}

// A set-up file marked read-only is not replaced: the commit fails as on a full disk.
TEST_F(SetupScreen, ReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions("VOYALOG.PRM", read_only);
    SetupRecord before = setup;
    EXPECT_TRUE(
        edit("Y{CR}MV OTHER{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}" + keep_schedule + "YN"));
    EXPECT_EQ(keys.beeps, 11);
    EXPECT_EQ(setup, before);
    EXPECT_EQ(read("VOYALOG.PRM"), sample);
    EXPECT_EQ(fs::status("VOYALOG.PRM").permissions(), read_only);
    fs::permissions("VOYALOG.PRM", fs::perms::owner_all);
}

} // namespace
