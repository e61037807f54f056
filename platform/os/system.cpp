#include "platform/os/os.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace platform::os {

FileFaults &file_faults() {
    static FileFaults faults;
    return faults;
}

namespace {
// True when a test makes this step fail; errno is then EIO.
bool injected_failure(FileStep step, const std::string &path) {
    const FileFaults &faults = file_faults();
    if (!faults.file_step_fails || !faults.file_step_fails(step, path)) return false;
    errno = EIO;
    return true;
}
} // namespace

FileError write_error_of(WriteResult result) {
    switch (result) {
    case WriteResult::written: return FileError::none;
    case WriteResult::not_a_file: return FileError::not_a_file;
    default: return file_error_of(errno);
    }
}

FileError file_error_of(int errno_value) {
    switch (errno_value) {
    case 0: return FileError::none;
    case ENOENT:
    case ENOTDIR: return FileError::no_such_folder;
    case ENOSPC:
    case EDQUOT: return FileError::disk_full;
    case EROFS: return FileError::read_only;
    case EACCES:
    case EPERM: return FileError::permission_denied;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case EISDIR: return FileError::name_refused;
    default: return FileError::other;
    }
}

std::optional<std::string> read_file(const std::string &path) {
    if (injected_failure(FileStep::read, path)) return std::nullopt;
    return read_file_head(path, SIZE_MAX);
}

namespace {
// Whether a file that exists may be replaced: the user may write it, and it is not
// marked read-only (which root, whom access() lets write anything, is held to too;
// errno is then EACCES).
bool may_replace(const std::string &path, const struct stat &st) {
    if (::access(path.c_str(), W_OK) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) return true;
    errno = EACCES;
    return false;
}

// Where a write goes: the file replaced (path itself, or the file a link at path
// names) and, when there is one, what it is now.
struct WriteTarget {
    std::string path;
    std::optional<struct stat> old;
};

WriteResult refused(WriteResult result, int error) {
    errno = error;
    return result;
}

// The target of a write to path, or why there is none.
std::variant<WriteTarget, WriteResult> write_target(const std::string &path, WriteMode mode) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return WriteTarget{path, std::nullopt};
        return WriteResult::failed;
    }
    if (mode == WriteMode::keep_existing) return refused(WriteResult::exists, EEXIST);
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        char *named = ::realpath(path.c_str(), nullptr);
        if (!named || ::stat(named, &st) != 0) {
            std::free(named);
            return refused(WriteResult::not_a_file, ENOENT);
        }
        target = named;
        std::free(named);
    }
    if (!S_ISREG(st.st_mode))
        return refused(WriteResult::not_a_file, S_ISDIR(st.st_mode) ? EISDIR : EEXIST);
    if (!may_replace(target, st)) return refused(WriteResult::failed, EACCES);
    return WriteTarget{target, st};
}

// The writers' lock of one file, held from construction to destruction: flock on
// PATH.lock, which is removed when done. A lock file that another writer removed
// between its opening and its locking is opened again. A lock file that was there
// already and that no program held was left by a writer that was killed
// (left_behind), whose temporary files may still lie beside the file.
class FileLock {
  public:
    explicit FileLock(const std::string &file) : path_(file + ".lock") {
        for (int attempt = 0; attempt < 10 && !take(); ++attempt) {
        }
    }
    ~FileLock() {
        if (fd_ < 0) return;
        const int error = errno;
        ::unlink(path_.c_str());
        ::close(fd_);
        errno = error;
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    bool held() const { return fd_ >= 0; }
    bool left_behind() const { return left_behind_; }
    WriteResult refusal() const { return refusal_; }

  private:
    // One attempt; false when the lock file went away before it was locked.
    bool take() {
        if (injected_failure(FileStep::lock, path_)) return true;
        constexpr int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::open(path_.c_str(), flags | O_CREAT | O_EXCL, 0644);
        left_behind_ = fd < 0 && errno == EEXIST;
        if (left_behind_) fd = ::open(path_.c_str(), flags);
        if (fd < 0) return true;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        struct stat opened {
        }, named{};
        if (locked == 0 && ::fstat(fd, &opened) == 0 && ::stat(path_.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            fd_ = fd;
            return true;
        }
        const int error = errno;
        ::close(fd);
        if (locked == 0) return false;
        if (error == EWOULDBLOCK) refusal_ = WriteResult::in_use;
        errno = error == EWOULDBLOCK ? EBUSY : error;
        return true;
    }
    std::string path_;
    int fd_ = -1;
    bool left_behind_ = false;
    WriteResult refusal_ = WriteResult::failed;
};

std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string temporary_prefix(const std::string &path) {
    return path + ".tmp";
}

// Temporary files of path that a killed writer left (the lock is held, so no
// writer of this file is at work).
void remove_left_temporaries(const std::string &path) {
    const std::string folder = folder_of(path);
    const std::string prefix = temporary_prefix(path).substr(path.rfind('/') + 1);
    DIR *d = ::opendir(folder.c_str());
    if (!d) return;
    while (dirent *entry = ::readdir(d))
        if (std::string(entry->d_name).starts_with(prefix))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    ::closedir(d);
}

// A new temporary file beside path, of a name no other file has; -1 on failure.
int create_temporary(const std::string &path, std::string &name) {
    for (int n = 0; n < 100; ++n) {
        name = temporary_prefix(path) + "." + std::to_string(::getpid()) + "." + std::to_string(n);
        if (injected_failure(FileStep::open, name)) return -1;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all_of(int fd, const std::string &temp, const std::string &content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = injected_failure(FileStep::write, temp)
                        ? -1
                        : ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes content to a temporary file and renames it over the target.
WriteResult replace_with(const WriteTarget &target, const std::string &content) {
    std::string temp;
    int fd = create_temporary(target.path, temp);
    if (fd < 0) return WriteResult::failed;
    bool ok = write_all_of(fd, temp, content) && !injected_failure(FileStep::fsync, temp) &&
              ::fsync(fd) == 0;
    // The new file keeps the permissions of the one it replaces.
    if (ok && target.old) ok = ::fchmod(fd, target.old->st_mode & 07777) == 0;
    ok = ::close(fd) == 0 && !injected_failure(FileStep::close, temp) && ok;
    if (ok && !injected_failure(FileStep::rename, target.path) &&
        std::rename(temp.c_str(), target.path.c_str()) == 0)
        return WriteResult::written;
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return WriteResult::failed;
}
} // namespace

WriteResult write_file(const std::string &path, const std::string &content, WriteMode mode) {
    auto first = write_target(path, mode);
    if (const auto *refusal = std::get_if<WriteResult>(&first)) return *refusal;
    const std::string file = std::get<WriteTarget>(first).path;
    FileLock lock(file);
    if (!lock.held()) return lock.refusal();
    // Again under the lock: another writer may have made the file meanwhile.
    auto target = write_target(path, mode);
    if (const auto *refusal = std::get_if<WriteResult>(&target)) return *refusal;
    if (std::get<WriteTarget>(target).path != file) return refused(WriteResult::failed, EAGAIN);
    // A killed writer's temporary files; the bare PATH.tmp of an earlier release's
    // writer goes at each write, as it costs one call.
    if (lock.left_behind()) remove_left_temporaries(file);
    ::unlink(temporary_prefix(file).c_str());
    return replace_with(std::get<WriteTarget>(target), content);
}

bool append_file(const std::string &path, const std::string &line) {
    FileLock lock(path);
    if (!lock.held()) return false;
    if (injected_failure(FileStep::open, path)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        ssize_t n;
        while ((n = injected_failure(FileStep::write, path)
                        ? -1
                        : ::write(fd, line.data(), line.size())) < 0 &&
               errno == EINTR) {
        }
        ok = n == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    }
    return ::close(fd) == 0 && ok;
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

ProgramEnd program_end(int status) {
    if (WIFSIGNALED(status)) {
        const char *name = ::sigabbrev_np(WTERMSIG(status));
        return {true, 0, WTERMSIG(status), name ? std::string("SIG") + name : ""};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 127)
        return ProgramEnd::exited(WEXITSTATUS(status));
    return {};
}

ProgramEnd wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return {};
    return program_end(status);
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

// Waits for the child until the deadline; then ends its group.
ProgramEnd wait_until(pid_t pid, long long deadline_ms) {
    for (;;) {
        int status = 0;
        pid_t got = ::waitpid(pid, &status, deadline_ms < 0 ? 0 : WNOHANG);
        if (got == pid) return program_end(status);
        if (got < 0 && errno != EINTR) return {};
        if (deadline_ms >= 0 && steady_ms() >= deadline_ms) {
            ::kill(-pid, SIGKILL);
            return wait_for(pid);
        }
        if (got == 0) ::poll(nullptr, 0, std::min(poll_wait(deadline_ms), 20));
    }
}
} // namespace

ProgramEnd run_with_input(const std::vector<std::string> &argv, const std::string &keys,
                          bool detach, int limit_ms, bool quiet) {
    int fds[2];
    // Close-on-exec keeps the write end out of the child, which so sees the end of its input.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    ChildRunning running;
    const long long deadline_ms = limit_ms > 0 ? steady_ms() + limit_ms : -1;
    pid_t pid = spawn(argv, fds[0], detach, limit_ms > 0, quiet);
    ::close(fds[0]);
    if (pid < 0) {
        ::close(fds[1]);
        return {};
    }
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    write_all(fds[1], keys, deadline_ms);
    ::close(fds[1]);
    return wait_until(pid, deadline_ms);
}

bool print(const std::string &text, int limit_ms) {
    return run_with_input({"lp", "-s"}, text, false, limit_ms, true).succeeded();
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
