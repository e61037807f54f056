// Fault injection: each system call of each file operation of each writer (voyage
// save, set-up commit, update conversion, AMVER message file) fails in turn (open,
// write, fsync, close, rename of the new file; remove; listing; reading). The
// previous file must stay byte for byte, the failure be reported, and the program
// be back at its prompt.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "menus/startup.h"
#include "platform/os/os.h"
#include "update/updater.h"

#include <filesystem>
#include <map>

namespace {

using platform::os::FileStep;

// The step that fails, for paths containing this text.
FileStep failing_step;
std::string failing_path;
bool fails(FileStep step, const std::string &path) {
    return step == failing_step && path.find(failing_path) != std::string::npos;
}

// The test backend that keeps every screen the program waited on for a key or
// sounded a tone or beep on, so that a failure report is found however briefly
// it was shown.
struct ReportingBackend : test::TestBackend {
    std::string screens_seen;
    void keep_screen() {
        std::string screen;
        for (int r = 1; r <= platform::screen_rows; ++r) screen += screen_row_text(r) + "\n";
        if (!screens_seen.ends_with(screen)) screens_seen += screen;
    }
    int poll_key() override {
        keep_screen();
        return TestBackend::poll_key();
    }
    void tone(int hertz, int ticks) override {
        keep_screen();
        TestBackend::tone(hertz, ticks);
    }
    void beep() override {
        keep_screen();
        TestBackend::beep();
    }
};

// Every file of the folder and its content.
std::map<std::string, std::string> folder_files() {
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator("."))
        if (entry.is_regular_file())
            files[entry.path().string()] = *platform::os::read_file(entry.path().string());
    return files;
}

class FileFaults : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::copy(VOYALOG_SOURCE_DIR "/sample", ".",
                              std::filesystem::copy_options::recursive);
        platform::backend = &watch;
        watch.set_now({2026, 12, 22, 12, 0, 0});
    }
    void TearDown() override {
        platform::os::file_faults().file_step_fails = nullptr;
        ProgramTest::TearDown();
    }
    void restart() {
        TearDown();
        SetUp();
        watch = {};
        watch.set_now({2026, 12, 22, 12, 0, 0});
    }
    // Runs voyalog (or update) with the keys and the fault; the screen at the end.
    std::string run_with_fault(bool update_program, const std::string &script, FileStep step,
                               const std::string &path) {
        failing_step = step;
        failing_path = path;
        platform::os::file_faults().file_step_fails = fails;
        watch.type(script);
        run([&] { update_program ? update_run() : voyalog_run(); });
        platform::os::file_faults().file_step_fails = nullptr;
        std::string screen;
        for (int r = 1; r <= platform::screen_rows; ++r) screen += screen_row_text(r) + "\n";
        return screen;
    }
    ReportingBackend watch;
};

const char *step_name(FileStep step) {
    static const char *names[] = {"read",  "open",   "write",  "fsync",
                                  "close", "rename", "remove", "list"};
    return names[static_cast<int>(step)];
}

std::string enters(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{CR}";
    return keys;
}

bool shows(const std::string &screen, const std::string &text) {
    return screen.find(text) != std::string::npos;
}

TEST_F(FileFaults, EveryStepOfEveryWriterLeavesThePreviousFile) {
    // Voyage save: load ATLANTIC, go to the file menu, save it under its name; after
    // the failure the name is asked again, and Enter leaves to the file menu.
    // Set-up commit: change the company, keep the rest, commit; after the failure
    // the question is asked again, and N leaves to the main menu.
    // Update: convert the old-format OLDVOY; after the failure the name is asked
    // again. Message file: the AMVER departure message (no remarks) saved over an
    // earlier MSG1; after the failure the output question is asked again, and Enter
    // leaves.
    struct Writing {
        const char *name;
        bool update_program;
        std::string script;
        std::string file;   // the file written
        std::string report; // the failure report
        std::string prompt; // what the screen shows once back
    };
    const Writing writers[] = {
        {"voyage save", false, "LATLANTIC{CR}MSATLANTIC{CR}{CR}", "C/ATLANTIC.DAT", "Error",
         "Q - Quit to MAIN MENU"},
        {"set-up commit", false, "PYNEW CO{CR}" + enters(12) + "Y" + enters(9) + "YN",
         "VOYALOG.PRM", "Disk Drive Not Ready", "Q - Quit - DOS PROMPT"},
        {"update conversion", true, "OLDVOY{CR}{CR}", "C/OLDVOY.DAT",
         "Error saving OLDVOY.  The file is unchanged.", "FILE NAME TO LOAD & RESAVE (UPDATE):"},
        {"message file", false, "LATLANTIC{CR}MM{CR}S{CR}MSG1{CR}{CR}", "C/MAIL/MSG1.DAT",
         "Disk drive error", "Q - Quit to MAIN MENU"},
    };
    for (const Writing &w : writers) {
        for (FileStep step : {FileStep::open, FileStep::write, FileStep::fsync, FileStep::close,
                              FileStep::rename}) {
            SCOPED_TRACE(std::string(w.name) + ", failing " + step_name(step));
            restart();
            write("C/MAIL/MSG1.DAT", "an earlier message\r\n");
            auto before = folder_files();
            std::string screen = run_with_fault(w.update_program, w.script, step, w.file);
            EXPECT_EQ(folder_files(), before); // the old file unchanged, no temporary left
            EXPECT_TRUE(shows(watch.screens_seen, w.report)) << watch.screens_seen;
            EXPECT_TRUE(shows(screen, w.prompt)) << screen;
        }
    }
}

TEST_F(FileFaults, FailedRemoveListingAndReadingReportAndGoBack) {
    struct Fault {
        const char *name;
        bool update_program;
        std::string script;
        FileStep step;
        std::string path;
        std::string report;
        std::string prompt;
    };
    const Fault faults[] = {
        {"delete", false, "LDELETE{CR}SHORT{CR}", FileStep::remove, "SHORT.DAT", "Error",
         "FILE TO LOAD:"},
        {"load listing", false, "L", FileStep::list, "C", "Disk Read Error",
         "Q - Quit - DOS PROMPT"},
        {"load", false, "LATLANTIC{CR}", FileStep::read, "ATLANTIC.DAT", "Error", "FILE TO LOAD:"},
        {"update listing", true, "", FileStep::list, "C",
         "No .DAT files found on drive C:", "FILE NAME TO LOAD & RESAVE (UPDATE):"},
        {"update reading", true, "OLDVOY{CR}{CR}", FileStep::read, "OLDVOY.DAT",
         "Error loading OLDVOY.  The file is unchanged.", "FILE NAME TO LOAD & RESAVE (UPDATE):"},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.name);
        restart();
        auto before = folder_files();
        std::string screen = run_with_fault(f.update_program, f.script, f.step, f.path);
        EXPECT_EQ(folder_files(), before);
        EXPECT_TRUE(shows(watch.screens_seen, f.report)) << watch.screens_seen;
        EXPECT_TRUE(shows(screen, f.prompt)) << screen;
    }
}

} // namespace
