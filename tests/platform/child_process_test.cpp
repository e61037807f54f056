// Child processes of the real backend: signals while a child runs and the time
// limit of the spooler, with small shell scripts in place of the real programs.
#include "platform/os/os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of fake programs put first on PATH for the test.
class ChildProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        bin_ = fs::temp_directory_path() / ("voyalog-bin-" + std::to_string(::getpid()));
        fs::create_directories(bin_);
        old_path_ = std::getenv("PATH");
        ::setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", old_path_.c_str(), 1);
        fs::remove_all(bin_);
    }
    void fake(const std::string &name, const std::string &script) {
        fs::path path = bin_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << script;
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string in_bin(const std::string &name) { return (bin_ / name).string(); }

    // True when process pid ends (gone, or a zombie left to its new parent) within
    // twenty seconds: a killed process takes a moment to go, longer on a loaded machine.
    static bool ends(const std::string &pid_text) {
        for (int i = 0; i < 2000; ++i) {
            std::ifstream stat("/proc/" + pid_text + "/stat");
            std::string pid, name, state;
            if (!(stat >> pid >> name >> state) || state == "Z") return true;
            ::usleep(10000);
        }
        return false;
    }

    fs::path bin_;
    std::string old_path_;
};

long long elapsed_ms(std::chrono::steady_clock::time_point since) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - since).count();
}

// A Ctrl-C reaches the child, which ends by it, and not this program, which
// afterwards has its own action for the signal again.
TEST_F(ChildProcess, SigintEndsTheChildAndNotThisProgram) {
    auto old = std::signal(SIGINT, SIG_IGN); // as the terminal start leaves it
    fake("pager", "kill -INT $PPID\nkill -INT $$\nexit 0\n");
    const platform::ProgramEnd end = platform::os::run_with_input({"pager"}, "", false);
    EXPECT_EQ(end.signal, SIGINT);
    EXPECT_EQ(end.signal_name, "SIGINT");
    EXPECT_EQ(std::signal(SIGINT, old), SIG_IGN);
}

TEST_F(ChildProcess, ChildsOwnExitStatusIsGiven) {
    fake("update", "read answer\n[ \"$answer\" = ROUTE1 ] && exit 3\nexit 4\n");
    EXPECT_EQ(platform::os::run_with_input({"update"}, "ROUTE1\r\n", false).exit_status, 4);
    EXPECT_EQ(platform::os::run_with_input({"update"}, "ROUTE1\n", false).exit_status, 3);
    EXPECT_FALSE(platform::os::run_with_input({in_bin("missing")}, "", false).started);
}

// A spooler that hangs, or never reads its job, is ended at the limit together
// with what it started, and the job counts as failed. The limit is doubled until
// the spooler had started its child before it: a loaded machine may be slow to
// start the spooler at all.
TEST_F(ChildProcess, HangingSpoolerIsEndedAtTheLimit) {
    const std::string pid_file = in_bin("sleep.pid");
    fake("lp", "sleep 60 &\necho $! > " + pid_file + ".new\nmv " + pid_file + ".new " + pid_file +
                   "\nwait\n");
    for (const std::string &job : {std::string("LIST\f"), std::string(4 << 20, 'x')}) {
        std::string pid;
        for (int limit_ms = 300; pid.empty() && limit_ms < 20000; limit_ms *= 2) {
            fs::remove(pid_file);
            auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(platform::os::print(job, limit_ms)) << job.size();
            // Well before the spooler ends by itself after 60 s.
            EXPECT_LT(elapsed_ms(start), limit_ms + 20000) << job.size();
            std::ifstream(pid_file) >> pid;
        }
        ASSERT_FALSE(pid.empty()) << job.size();
        EXPECT_TRUE(ends(pid)) << job.size();
    }
    fake("lp", "cat > /dev/null\n");
    EXPECT_TRUE(platform::os::print(std::string(4 << 20, 'x'), 10000));
}

// The spooler's own messages ("request id is ...", "lp: Error - no default
// destination") never reach the terminal, where they would land over the screen.
TEST_F(ChildProcess, SpoolerMessagesStayOffTheScreen) {
    const fs::path seen = bin_ / "terminal.txt";
    int saved_out = ::dup(1), saved_err = ::dup(2);
    int terminal = ::open(seen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(terminal, 0);
    ::dup2(terminal, 1);
    ::dup2(terminal, 2);
    fake("lp", "cat > /dev/null\necho request id is lp-1\n");
    const bool taken = platform::os::print("LIST\f", 10000);
    fake("lp", "cat > /dev/null\necho 'lp: Error - no default destination' >&2\nexit 1\n");
    const bool refused = !platform::os::print("LIST\f", 10000);
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    ::close(saved_out);
    ::close(saved_err);
    ::close(terminal);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(refused);
    EXPECT_EQ(fs::file_size(seen), 0u);
}

// update is found beside voyalog (a build folder) or, installed, in the package's
// libexec/voyalog/ beside voyalog's bin/; one that cannot be run there is passed over.
// Without less the pager is more, started with the default action of Ctrl-C (it
// ends by it, this program does not); with neither, the pager is refused.
TEST_F(ChildProcess, PagerFallsBackToMoreAndIsRefusedWithoutEither) {
    ::setenv("PATH", bin_.c_str(), 1);
    fake("more", "echo \"$1\" > " + in_bin("shown") + "\n/bin/kill -INT $$\ntouch " +
                     in_bin("survived") + "\n");
    EXPECT_TRUE(platform::os::run_pager("guide.doc"));
    std::ifstream shown(in_bin("shown"));
    std::string line;
    EXPECT_TRUE(std::getline(shown, line));
    EXPECT_EQ(line, "guide.doc");
    EXPECT_FALSE(fs::exists(bin_ / "survived"));
    fs::remove(bin_ / "more");
    EXPECT_FALSE(platform::os::run_pager("guide.doc"));
}

// A shell other than bash reads the start-up file named by ENV, which adds EXIT.
TEST_F(ChildProcess, ShellOtherThanBashGetsTheStartUpFileInEnv) {
    fake("dash", ". \"$ENV\"\ntype EXIT > " + in_bin("exit") + "\n");
    const std::string old_shell = std::getenv("SHELL") ? std::getenv("SHELL") : "";
    ::setenv("SHELL", in_bin("dash").c_str(), 1);
    EXPECT_TRUE(platform::os::run_interactive_shell());
    ::setenv("SHELL", old_shell.c_str(), 1);
    std::ifstream said(in_bin("exit"));
    std::string word;
    EXPECT_TRUE(said >> word);
    EXPECT_EQ(word, "EXIT");
}

TEST_F(ChildProcess, CompanionProgramIsFoundBesideOrInLibexec) {
    const std::string bin = in_bin("usr/bin"), libexec = in_bin("usr/libexec/voyalog");
    const std::string beside = bin + "/update", installed = libexec + "/update";
    struct Case {
        bool at_beside, at_libexec, libexec_runs;
        std::string found;
    };
    const Case cases[] = {{true, false, true, beside},
                          {false, true, true, bin + "/../libexec/voyalog/update"},
                          {true, true, true, beside},
                          {false, false, true, beside},
                          {false, true, false, beside}};
    for (const Case &c : cases) {
        fs::remove_all(bin_ / "usr");
        fs::create_directories(bin);
        fs::create_directories(libexec);
        if (c.at_beside) fake("usr/bin/update", "exit 0\n");
        if (c.at_libexec) fake("usr/libexec/voyalog/update", "exit 0\n");
        if (!c.libexec_runs)
            fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(platform::os::companion_program(bin, "update"), c.found)
            << c.at_beside << c.at_libexec << c.libexec_runs;
    }
}

} // namespace
