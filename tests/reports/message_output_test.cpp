// The output of a message: the choice and its answers, the printer job, the saved
// and e-mail files with the address header, the names a file may have, and the
// choice asked again after a failure with the whole message on the new output.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "reports/message_output.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
const Lines message = {"AMVER/FR//", "A/EXAMPLE SHIP/ZZZZ9//",
                       "K/PORT OMEGA/5130N/00130E/150545Z//"};
const std::string message_text =
    "AMVER/FR//\r\nA/EXAMPLE SHIP/ZZZZ9//\r\nK/PORT OMEGA/5130N/00130E/150545Z//\r\n";
constexpr int error_tone_ticks = 51;

class MessageOutput : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        setup.waypoint_drive = "D";
        std::filesystem::create_directories("C/MAIL");
        std::filesystem::create_directories("D");
        set_colours(15, 1);
        clear_screen();
    }
    // Sends the message with the keys; true when it was written somewhere.
    bool send(const std::string &script, const Lines &lines = message) {
        keys.type(script);
        bool written = false;
        EXPECT_TRUE(run([&] { written = output_message(lines); })) << script;
        return written;
    }
    std::vector<std::string> mail_files() {
        std::vector<std::string> names;
        for (const auto &f : std::filesystem::directory_iterator("C/MAIL"))
            names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MessageOutput, EmailHeaderOfTheTelexNumbers) {
    struct Case {
        int telex_last;
        std::array<std::string, 6> numbers;
        std::string header;
    } cases[] = {{0, {}, "+\r\n"},
                 {0, {"123456"}, "123456+\r\n"},
                 {1, {"123456", "654321"}, "123456,\r\n654321+\r\n"},
                 {2, {"N1", "N2", ""}, "N1,\r\nN2,\r\n+\r\n"}};
    for (const Case &c : cases) {
        setup.telex_last = c.telex_last;
        setup.telex_numbers = c.numbers;
        EXPECT_TRUE(send("e{CR}mail{CR}"));
        EXPECT_EQ(read("C/MAIL/MAIL.DAT"), c.header + message_text) << c.header;
    }
}

TEST_F(MessageOutput, EmailHeaderIsShownAboveTheMessage) {
    setup.telex_last = 1;
    setup.telex_numbers = {"123456", "654321"};
    EXPECT_TRUE(send("E{CR}amver1{CR}"));
    const Lines screen = {"",
                          "Print, Save ,Email ? E",
                          "File name: amver1",
                          "123456,",
                          "654321+",
                          "AMVER/FR//",
                          "A/EXAMPLE SHIP/ZZZZ9//",
                          "K/PORT OMEGA/5130N/00130E/150545Z//"};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(trimmed_row(r), screen[r - 1]) << "row " << r;
    EXPECT_EQ(trimmed_row(25), "Saving: AMVER1");
    EXPECT_EQ(mail_files(), (Lines{"AMVER1.DAT"}));
}

TEST_F(MessageOutput, PrinterJobHasFiveEmptyLinesAndTheFormFeedLine) {
    for (const char *answer : {"p", "print", "Printer"}) {
        keys.printed.clear();
        EXPECT_TRUE(send(std::string(answer) + "{CR}"));
        ASSERT_EQ(keys.printed.size(), 1u) << answer;
        EXPECT_EQ(keys.printed[0], "\r\n\r\n\r\n\r\n\r\n" + message_text + "\f\r\n");
    }
    EXPECT_EQ(trimmed_row(25), "Printing...");
    EXPECT_EQ(output_state().output_mode, "P");
    EXPECT_TRUE(mail_files().empty());
}

// A slow spooler leaves the screen as it was when the job was sent: "Printing..."
// must stand there already, and the message below the dialogue.
TEST_F(MessageOutput, PrintingIsShownWhileTheSpoolerRuns) {
    EXPECT_TRUE(send("p{CR}"));
    ASSERT_EQ(keys.printed.size(), 1u);
    auto shown_row = [&](int r) {
        std::string text;
        for (const platform::Cell &c : keys.shown_at_print[r - 1]) text += static_cast<char>(c.ch);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(shown_row(25), "Printing...");
    EXPECT_EQ(shown_row(3), "AMVER/FR//");
}

TEST_F(MessageOutput, SavedFileHoldsOnlyTheMessage) {
    EXPECT_TRUE(send("x{CR}save{CR}route{CR}"));
    EXPECT_EQ(trimmed_row(2), "Print, Save ,Email ? x");
    EXPECT_EQ(trimmed_row(4), "Print, Save ,Email ? save"); // "x" asked again
    EXPECT_EQ(read("C/MAIL/ROUTE.DAT"), message_text);
    EXPECT_TRUE(std::filesystem::is_empty("D")); // never the voyage-file drive
    EXPECT_TRUE(keys.printed.empty());
}

// A text holding control bytes reaches neither the file nor the printer with them.
TEST_F(MessageOutput, ControlBytesNeverReachTheFileOrThePrinter) {
    EXPECT_TRUE(send("S{CR}NOON{CR}", {"G/A\x1b[5m\x0c\x9b\x07/"}));
    EXPECT_EQ(read("C/MAIL/NOON.DAT"), "G/A?[5m???"
                                       "/\r\n");
    EXPECT_TRUE(send("P{CR}", {std::string("I/\x1b]0;X\x07\x08\x00/", 11)}));
    EXPECT_EQ(keys.printed.at(0), "\r\n\r\n\r\n\r\n\r\nI/?]0;X???"
                                  "/\r\n\f\r\n");
}

TEST_F(MessageOutput, FileNamesInCapitalsWithTheirOwnExtensionKept) {
    write("C/MAIL/OLD.DAT", "an older message");
    EXPECT_TRUE(send("s{CR}old{CR}"));
    EXPECT_TRUE(send("s{CR}x.dat{CR}"));
    EXPECT_EQ(mail_files(), (Lines{"OLD.DAT", "X.DAT.DAT"}));
    EXPECT_EQ(read("C/MAIL/OLD.DAT"), message_text); // replaced without warning
}

// With the e-mail directory on the voyage folder a message never replaces a voyage
// file, nor hides one in other case from the load; an older message is replaced.
TEST_F(MessageOutput, VoyageFilesAreNeverReplaced) {
    setup.email_dir = "D:";
    const std::string voyage_file = read(std::string(VOYALOG_SOURCE_DIR) + "/sample/C/CHANNEL.DAT");
    const std::string old_voyage = read(std::string(VOYALOG_SOURCE_DIR) + "/sample/C/OLDVOY.DAT");
    write("D/CHANNEL.DAT", voyage_file);
    write("D/oldvoy.dat", old_voyage);
    for (const char *name : {"channel", "OLDVOY"}) {
        keys.tones = 0;
        EXPECT_FALSE(send("s{CR}" + std::string(name) + "{CR}{CR}")) << name;
        EXPECT_EQ(keys.tones, error_tone_ticks) << name; // "Disk drive error", asked again
    }
    EXPECT_EQ(trimmed_row(25), std::string(26, ' ') + "OLDVOY.DAT is a voyage file");
    EXPECT_EQ(read("D/CHANNEL.DAT"), voyage_file);
    EXPECT_EQ(read("D/oldvoy.dat"), old_voyage);
    EXPECT_FALSE(exists("D/OLDVOY.DAT"));

    std::string sail_plan;
    for (int k = 0; k < 50; ++k) sail_plan += "L/RL/145/4100N/06800W/061830Z//\r\n";
    write("D/PLAN.DAT", sail_plan);
    EXPECT_TRUE(send("s{CR}plan{CR}"));
    EXPECT_EQ(read("D/PLAN.DAT"), message_text);
}

TEST_F(MessageOutput, EmptyAnswersGiveUpWithNothingWritten) {
    EXPECT_FALSE(send("{CR}"));
    EXPECT_FALSE(send("s{CR}{CR}"));
    EXPECT_TRUE(output_state().output_cancelled);
    EXPECT_TRUE(mail_files().empty());
    EXPECT_TRUE(keys.printed.empty());
}

TEST_F(MessageOutput, NamesThatLeaveTheEmailDirectoryAreRefused) {
    for (const char *name : {"../D/X", "..", "a/b", "a\\b", "c:x", "D:X"}) {
        keys.tones = 0;
        EXPECT_FALSE(send("s{CR}" + std::string(name) + "{CR}{CR}")) << name;
        EXPECT_EQ(keys.tones, error_tone_ticks) << name; // "Disk drive error", then asked again
    }
    EXPECT_TRUE(mail_files().empty());
    EXPECT_TRUE(std::filesystem::is_empty("D"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}),
              3); // C, D and the set-up file only
}

// The names the voyage save prompt refuses: a blank at either end, blanks only and
// the wildcards, which no later prompt or listing could name.
TEST_F(MessageOutput, NamesTheSavePromptRefusesAreRefused) {
    for (const char *name : {"MY MSG*?", "MSG*", "?", " MSG", "MSG ", "   "}) {
        keys.tones = 0;
        EXPECT_FALSE(send("s{CR}" + std::string(name) + "{CR}{CR}")) << name;
        EXPECT_EQ(keys.tones, error_tone_ticks) << name;
    }
    EXPECT_TRUE(mail_files().empty());
    EXPECT_TRUE(send("s{CR}my msg{CR}"));
    EXPECT_EQ(mail_files(), (Lines{"MY MSG.DAT"}));
}

// The set-up's directory names a folder of its drive folder, never one above it.
TEST_F(MessageOutput, EmailDirectoriesThatLeaveTheirDriveAreRefused) {
    std::filesystem::create_directories("C/MAIL/OUT");
    struct Case {
        const char *email_dir;
        const char *written; // "" = refused
    } cases[] = {{"C:\\..", ""},
                 {"C:\\MAIL\\..\\..", ""},
                 {"C:..\\C\\MAIL", ""},
                 {"C:\\MAIL/../..", ""},
                 {"C:\\MAIL\\OUT", "C/MAIL/OUT/MSG.DAT"},
                 {"C:", "C/MSG.DAT"},
                 {"C:\\MAIL\\", "C/MAIL/MSG.DAT"}};
    for (const Case &c : cases) {
        setup.email_dir = c.email_dir;
        keys.tones = 0;
        bool refused = *c.written == '\0';
        EXPECT_EQ(send("s{CR}msg{CR}" + std::string(refused ? "{CR}" : "")), !refused)
            << c.email_dir;
        EXPECT_EQ(keys.tones, refused ? error_tone_ticks : 0) << c.email_dir;
        if (!refused) {
            EXPECT_EQ(read(c.written), message_text) << c.email_dir;
            std::filesystem::remove(c.written);
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}),
              3); // C, D and the set-up file only
}

// The folders of the e-mail directory are found as voyage files are: the folder of
// the name itself, else one whose name differs only in case.
TEST_F(MessageOutput, EmailFoldersAreFoundWithoutRegardToCase) {
    std::filesystem::create_directories("C/MAIL/Out");
    std::filesystem::create_directories("C/MAIL/OUT");
    struct Case {
        const char *email_dir, *written;
    } cases[] = {{"C:\\mail", "C/MAIL/MSG.DAT"}, // as the set-up stores c:\mail
                 {"c:\\Mail\\Out", "C/MAIL/Out/MSG.DAT"},
                 {"C:\\MAIL\\OUT", "C/MAIL/OUT/MSG.DAT"},
                 {"C:\\MAIL\\out", "C/MAIL/OUT/MSG.DAT"}}; // the first in other case
    for (const Case &c : cases) {
        setup.email_dir = c.email_dir;
        EXPECT_TRUE(send("s{CR}msg{CR}")) << c.email_dir;
        EXPECT_EQ(read(c.written), message_text) << c.email_dir;
        std::filesystem::remove(c.written);
    }
    EXPECT_EQ(keys.tones, 0);
}

TEST_F(MessageOutput, NameHeldByAFolderIsADiskFailure) {
    // A folder that holds the name is never replaced; the reason names it.
    std::filesystem::create_directory("C/MAIL/TAKEN.DAT");
    EXPECT_FALSE(send("s{CR}taken{CR}{CR}"));
    EXPECT_EQ(keys.tones, error_tone_ticks);
    EXPECT_EQ(trimmed_row(25), std::string(25, ' ') + "C/MAIL/TAKEN.DAT: not a file");
    EXPECT_EQ(mail_files(), (Lines{"TAKEN.DAT"}));
    EXPECT_TRUE(std::filesystem::is_directory("C/MAIL/TAKEN.DAT"));
}

TEST_F(MessageOutput, MissingEmailDirectoryIsADiskFailure) {
    setup.email_dir = "E:\\OUTBOX";
    EXPECT_FALSE(send("s{CR}msg{CR}{CR}"));
    EXPECT_EQ(keys.tones, error_tone_ticks);
    EXPECT_EQ(trimmed_row(25), std::string(27, ' ') + "E/OUTBOX: no such folder");
    EXPECT_FALSE(exists("E"));
}

// "Disk drive error" says why on the row below it, and the reason stays there
// while the output is asked again; a new choice clears it.
TEST_F(MessageOutput, DiskFailureGivesItsReason) {
    using platform::FileError;
    struct Case {
        FileError error;
        const char *reason;
    } cases[] = {{FileError::no_such_folder, "C/MAIL/MSG.DAT: no such folder"},
                 {FileError::disk_full, "C/MAIL/MSG.DAT: disk full"},
                 {FileError::read_only, "C/MAIL/MSG.DAT: read-only"},
                 {FileError::permission_denied, "C/MAIL/MSG.DAT: permission denied"},
                 {FileError::name_refused, "C/MAIL/MSG.DAT: name refused"},
                 {FileError::other, "C/MAIL/MSG.DAT: write error"}};
    keys.fail_write = true;
    for (const Case &c : cases) {
        keys.fail_reason = c.error;
        EXPECT_FALSE(send("s{CR}msg{CR}{CR}")) << c.reason;
        const std::string shown = trimmed_row(25);
        EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.reason);
    }
    keys.fail_write = false;
    EXPECT_TRUE(send("p{CR}"));
    EXPECT_EQ(trimmed_row(25), "Printing...");

    // The reasons the real files give, and those found before writing.
    write("C/MAIL/KEPT.DAT", "an older message");
    std::filesystem::permissions("C/MAIL/KEPT.DAT", std::filesystem::perms::owner_read);
    setup.telex_last = 0;
    struct Refusal {
        const char *email_dir, *name, *reason;
    } refusals[] = {{"C:\\MAIL", "kept", "C/MAIL/KEPT.DAT: permission denied"},
                    {"C:\\MAIL", "a?", "A?: name refused"},
                    {"C:\\..", "msg", "C:\\..: not a folder of a drive"}};
    for (const Refusal &r : refusals) {
        setup.email_dir = r.email_dir;
        EXPECT_FALSE(send("e{CR}" + std::string(r.name) + "{CR}{CR}")) << r.reason;
        const std::string shown = trimmed_row(25);
        EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), r.reason);
    }
    EXPECT_EQ(read("C/MAIL/KEPT.DAT"), "an older message");
}

TEST_F(MessageOutput, FailedWriteThenTheWholeMessageOnTheNextChoice) {
    setup.telex_last = 0;
    setup.telex_numbers = {"123456"};
    keys.fail_write_suffix = "FIRST.DAT";
    EXPECT_TRUE(send("s{CR}first{CR}e{CR}second{CR}"));
    EXPECT_EQ(keys.tones, error_tone_ticks);
    EXPECT_EQ(mail_files(), (Lines{"SECOND.DAT"})); // nothing of the first, no temporary file
    EXPECT_EQ(read("C/MAIL/SECOND.DAT"), "123456+\r\n" + message_text);
    // The failed message was wiped from the screen; the choice came again below it.
    const Lines screen = {"",
                          "Print, Save ,Email ? s",
                          "File name: first",
                          "",
                          "Print, Save ,Email ? e",
                          "File name: second",
                          "123456+",
                          "AMVER/FR//",
                          "A/EXAMPLE SHIP/ZZZZ9//",
                          "K/PORT OMEGA/5130N/00130E/150545Z//",
                          ""};
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(trimmed_row(r), screen[r - 1]) << "row " << r;
    EXPECT_EQ(trimmed_row(25), "Saving: SECOND");
}

TEST_F(MessageOutput, FailingPrinterThenAFileWithoutThePrinterLines) {
    keys.fail_print = true;
    EXPECT_TRUE(send("p{CR}s{CR}after{CR}"));
    EXPECT_EQ(keys.tones, error_tone_ticks); // "Printer Error"
    EXPECT_EQ(read("C/MAIL/AFTER.DAT"), message_text);
    keys.tones = 0;
    EXPECT_FALSE(send("p{CR}{CR}"));
    EXPECT_EQ(keys.tones, error_tone_ticks);
}

// A message longer than the screen scrolls it; after the failure none of its lines
// is left above the question, and the question comes again on the second row.
TEST_F(MessageOutput, FailedMessageThatScrolledTheScreenIsWipedWhole) {
    keys.fail_print = true;
    Lines long_message;
    for (int k = 10; k < 40; ++k)
        long_message.push_back("L/RL/145/4100N/06800W/0618" + std::to_string(k) + "Z//");
    EXPECT_FALSE(send("p{CR}{CR}", long_message));
    // The whole screen: tests/screens/amver_failed_long_message_wiped.screen
}

// At the foot of the screen, where every answer scrolls it: after a letter that is
// no output, a printer failure (its message scrolled and wiped) and a refused name,
// the question comes each time one empty row below the last answer, never lower
// than row 23, and row 25 is left clear.
TEST_F(MessageOutput, QuestionAskedAgainAtTheFootOfTheScreen) {
    keys.fail_print = true;
    for (int r = 1; r < 24; ++r) print_line("line " + std::to_string(r));
    EXPECT_FALSE(send("x{CR}p{CR}s{CR}a*{CR}{CR}"));
    expect_screen(R"(line 10
line 11
line 12
line 13
line 14
line 15
line 16
line 17
line 18
line 19
line 20
line 21
line 22
line 23

Print, Save ,Email ? x

Print, Save ,Email ? p

Print, Save ,Email ? s
File name: a*

Print, Save ,Email ?

                               A*: name refused
)");
}

// A disk that fills in the middle of the message (the file size limit of a child
// process): an older file of the name stays as it was and nothing partial is left.
TEST_F(MessageOutput, WriteFailingInTheMiddleLeavesNoPartialFile) {
    write("C/MAIL/FULL.DAT", "an older message");
    const Lines long_message(200, "L/RL/145/4100N/06800W/061830Z//");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        keys.type("s{CR}full{CR}{CR}");
        bool written = true;
        run([&] { written = output_message(long_message); });
        _exit(!written && keys.tones == error_tone_ticks ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(mail_files(), (Lines{"FULL.DAT"}));
    EXPECT_EQ(read("C/MAIL/FULL.DAT"), "an older message");
}

} // namespace
