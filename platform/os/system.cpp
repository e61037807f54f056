#include "platform/os/os.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::os {

bool (*file_step_fails)(FileStep step, const std::string &path) = nullptr;

namespace {
// True when a test makes this step fail; errno is then EIO.
bool injected_failure(FileStep step, const std::string &path) {
    if (!file_step_fails || !file_step_fails(step, path)) return false;
    errno = EIO;
    return true;
}
} // namespace

std::optional<std::string> read_file(const std::string &path) {
    if (injected_failure(FileStep::read, path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

namespace {
// Whether a file that exists may be replaced: the user may write it, and it is not
// marked read-only (which root, whom access() lets write anything, is held to too).
bool may_replace(const std::string &path, const struct stat &st) {
    return ::access(path.c_str(), W_OK) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}
} // namespace

bool write_file(const std::string &path, const std::string &content) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !may_replace(path, old)) return false;
    std::string temp = path + ".tmp";
    // A left-over temporary file goes; a new one is made, never a link followed.
    ::unlink(temp.c_str());
    int fd = injected_failure(FileStep::open, temp)
                 ? -1
                 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = injected_failure(FileStep::write, temp)
                        ? -1
                        : ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok =
        done == content.size() && !injected_failure(FileStep::fsync, temp) && ::fsync(fd) == 0;
    // The new file keeps the permissions of the one it replaces.
    if (ok && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ::close(fd) == 0 && !injected_failure(FileStep::close, temp) && ok;
    if (ok && !injected_failure(FileStep::rename, path) &&
        std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

bool remove_file(const std::string &path) {
    if (injected_failure(FileStep::remove, path)) return false;
    return ::unlink(path.c_str()) == 0;
}

std::optional<std::string> read_file_head(const std::string &path, size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const size_t wanted = limit < SIZE_MAX ? limit + 1 : limit;
    char buffer[1 << 16];
    while (ok && text.size() < wanted) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, wanted - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return text;
}

namespace {
bool ends_with_nocase(const std::string &name, const std::string &suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) ==
               std::toupper(static_cast<unsigned char>(b));
    });
}

// The kind of a folder entry as a DT_ value: the entry's own, or for a link or an
// unknown kind that of the file it names.
unsigned char entry_kind(const std::string &dir, const dirent &entry) {
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return entry.d_type;
    struct stat st {};
    const std::string full = (dir.empty() ? "." : dir) + "/" + entry.d_name;
    if (::stat(full.c_str(), &st) != 0) return DT_UNKNOWN;
    return S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
}

// The names of the entries of dir of one kind (DT_REG, DT_DIR) whose names keep
// takes, sorted.
template <typename Keep>
std::optional<std::vector<std::string>> list_entries(const std::string &dir, unsigned char kind,
                                                     Keep keep) {
    if (injected_failure(FileStep::list, dir)) return std::nullopt;
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> names;
    while (dirent *entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (keep(name) && entry_kind(dir, *entry) == kind) names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                   const std::string &suffix) {
    return list_entries(dir, DT_REG,
                        [&](const std::string &name) { return ends_with_nocase(name, suffix); });
}

std::optional<std::vector<std::string>> list_folders(const std::string &dir) {
    return list_entries(dir, DT_DIR,
                        [](const std::string &name) { return name != "." && name != ".."; });
}

namespace {
time_t clock_offset = 0; // the program's own clock minus the system clock
} // namespace

long long seconds_of(const DateTime &when) {
    std::tm tm{};
    tm.tm_year = when.year - 1900;
    tm.tm_mon = when.month - 1;
    tm.tm_mday = when.day;
    tm.tm_hour = when.hour;
    tm.tm_min = when.minute;
    tm.tm_sec = when.second;
    return ::timegm(&tm);
}

DateTime date_time_of(long long seconds) {
    time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime now() {
    return date_time_of(std::time(nullptr) + clock_offset);
}

void set_system_clock(const DateTime &when) {
    time_t wanted = static_cast<time_t>(seconds_of(when));
    timespec ts{wanted, 0};
    if (::clock_settime(CLOCK_REALTIME, &ts) == 0) {
        clock_offset = 0;
        return;
    }
    clock_offset = wanted - std::time(nullptr);
}

namespace {
// While a child runs, the signals a terminal sends to its whole foreground group
// (Ctrl-C, Ctrl-\\) are the child's alone, and writing to a child that has gone
// gives an error instead of ending this program.
class ChildRunning {
  public:
    ChildRunning()
        : old_int_(std::signal(SIGINT, SIG_IGN)), old_quit_(std::signal(SIGQUIT, SIG_IGN)),
          old_pipe_(std::signal(SIGPIPE, SIG_IGN)) {}
    ~ChildRunning() {
        std::signal(SIGINT, old_int_);
        std::signal(SIGQUIT, old_quit_);
        std::signal(SIGPIPE, old_pipe_);
    }
    ChildRunning(const ChildRunning &) = delete;
    ChildRunning &operator=(const ChildRunning &) = delete;

  private:
    void (*old_int_)(int);
    void (*old_quit_)(int);
    void (*old_pipe_)(int);
};

// How a child is started by posix_spawnp: the default actions of the signals this
// program ignores while it runs, and what else the caller adds.
class SpawnSetup {
  public:
    SpawnSetup() {
        ::posix_spawnattr_init(&attr_);
        ::posix_spawn_file_actions_init(&actions_);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) sigaddset(&defaults, sig);
        ::posix_spawnattr_setsigdefault(&attr_, &defaults);
        flags_ = POSIX_SPAWN_SETSIGDEF;
    }
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&attr_);
        ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    void add_flags(short flags) { flags_ |= flags; }
    posix_spawn_file_actions_t *actions() { return &actions_; }
    // Starts argv with envp (nullptr: this program's environment); the child's id,
    // or -1 when it could not be started (the exec failed too).
    pid_t start(const std::vector<std::string> &argv, char *const *envp = nullptr) {
        ::posix_spawnattr_setflags(&attr_, flags_);
        std::vector<char *> args;
        for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawnp(&pid, args[0], &actions_, &attr_, args.data(), envp ? envp : environ))
            return -1;
        return pid;
    }

  private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
    short flags_ = 0;
};

// Starts argv; the child reads keys from a pipe on its standard input. A child in
// a group of its own can be ended with everything it started; a quiet child
// writes its output and messages to /dev/null instead of over the screen.
pid_t spawn(const std::vector<std::string> &argv, int input_fd, bool detach, bool own_group,
            bool quiet) {
    SpawnSetup setup;
    if (detach)
        setup.add_flags(POSIX_SPAWN_SETSID);
    else if (own_group)
        setup.add_flags(POSIX_SPAWN_SETPGROUP); // a group of its own: pgroup 0
    if (input_fd >= 0) ::posix_spawn_file_actions_adddup2(setup.actions(), input_fd, 0);
    if (quiet) {
        ::posix_spawn_file_actions_addopen(setup.actions(), 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_adddup2(setup.actions(), 1, 2);
    }
    return setup.start(argv);
}

int exit_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return -1;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return exit_status(status);
}

long long steady_ms() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// The time left until deadline_ms for poll (-1: no deadline).
int poll_wait(long long deadline_ms) {
    if (deadline_ms < 0) return -1;
    return static_cast<int>(std::clamp(deadline_ms - steady_ms(), 0LL, 10000LL));
}

// Writes text to a non-blocking pipe until done, the reader has gone or the
// deadline has passed; false when not all of it went.
bool write_all(int fd, const std::string &text, long long deadline_ms) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        if (deadline_ms >= 0 && steady_ms() >= deadline_ms) return false;
        pollfd out{fd, POLLOUT, 0};
        ::poll(&out, 1, poll_wait(deadline_ms));
    }
    return true;
}

// Waits for the child until the deadline; then ends its group. Exit status or -1.
int wait_until(pid_t pid, long long deadline_ms) {
    for (;;) {
        int status = 0;
        pid_t got = ::waitpid(pid, &status, deadline_ms < 0 ? 0 : WNOHANG);
        if (got == pid) return exit_status(status);
        if (got < 0 && errno != EINTR) return -1;
        if (deadline_ms >= 0 && steady_ms() >= deadline_ms) {
            ::kill(-pid, SIGKILL);
            wait_for(pid);
            return -1;
        }
        if (got == 0) ::poll(nullptr, 0, std::min(poll_wait(deadline_ms), 20));
    }
}
} // namespace

int run_with_input(const std::vector<std::string> &argv, const std::string &keys, bool detach,
                   int limit_ms, bool quiet) {
    int fds[2];
    // Close-on-exec keeps the write end out of the child, which so sees the end of its input.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    ChildRunning running;
    const long long deadline_ms = limit_ms > 0 ? steady_ms() + limit_ms : -1;
    pid_t pid = spawn(argv, fds[0], detach, limit_ms > 0, quiet);
    ::close(fds[0]);
    if (pid < 0) {
        ::close(fds[1]);
        return -1;
    }
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    write_all(fds[1], keys, deadline_ms);
    ::close(fds[1]);
    return wait_until(pid, deadline_ms);
}

bool print(const std::string &text, int limit_ms) {
    return run_with_input({"lp", "-s"}, text, false, limit_ms, true) == 0;
}

std::string program_folder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string companion_program(const std::string &folder, const std::string &name) {
    const std::string beside = folder + "/" + name;
    const std::string installed = folder + "/../libexec/voyalog/" + name;
    if (::access(beside.c_str(), X_OK) != 0 && ::access(installed.c_str(), X_OK) == 0)
        return installed;
    return beside;
}

namespace {
// A start-up file for the shell that reads the user's own and adds EXIT.
std::string write_shell_rc() {
    char name[] = "/tmp/voyalog-shell-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) return "";
    write_all(fd,
              "[ -f \"$HOME/.bashrc\" ] && [ -n \"$BASH_VERSION\" ] && . \"$HOME/.bashrc\"\n"
              "EXIT() { exit 0; }\n",
              -1);
    ::close(fd);
    return name;
}
} // namespace

namespace {
// This program's environment with env_name set to env_value (nullptr: as it is).
std::vector<std::string> environment_with(const char *env_name, const std::string &env_value) {
    std::vector<std::string> env;
    const std::string prefix = env_name ? std::string(env_name) + "=" : "";
    for (char **e = environ; *e; ++e)
        if (prefix.empty() || !std::string(*e).starts_with(prefix)) env.emplace_back(*e);
    if (env_name) env.push_back(prefix + env_value);
    return env;
}

// Runs the first of the commands that starts, in this terminal, and waits for it;
// with env_name set, the child has that variable. False when none could be started.
bool run_first_of(const std::vector<std::vector<std::string>> &commands,
                  const char *env_name = nullptr, const std::string &env_value = "") {
    std::vector<std::string> env = environment_with(env_name, env_value);
    std::vector<char *> envp;
    for (auto &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ChildRunning running;
    for (const auto &command : commands) {
        SpawnSetup setup;
        pid_t pid = setup.start(command, envp.data());
        if (pid < 0) continue;
        wait_for(pid);
        return true;
    }
    return false;
}
} // namespace

bool run_interactive_shell() {
    const char *env_shell = std::getenv("SHELL");
    std::string shell = env_shell && *env_shell ? env_shell : "/bin/sh";
    std::string rc = write_shell_rc();
    bool is_bash = shell.size() >= 4 && shell.compare(shell.size() - 4, 4, "bash") == 0;
    std::vector<std::vector<std::string>> commands;
    if (is_bash && !rc.empty())
        commands.push_back({shell, "--rcfile", rc, "-i"});
    else
        commands.push_back({shell, "-i"});
    commands.push_back({"/bin/sh", "-i"});
    const bool with_env = !rc.empty() && !is_bash;
    bool started = run_first_of(commands, with_env ? "ENV" : nullptr, rc);
    if (!rc.empty()) ::unlink(rc.c_str());
    return started;
}

bool run_pager(const std::string &path) {
    return run_first_of({{"less", path}, {"more", path}});
}

} // namespace platform::os
