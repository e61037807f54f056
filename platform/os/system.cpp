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
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::os {

std::optional<std::string> read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool write_file(const std::string &path, const std::string &content) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == content.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

bool remove_file(const std::string &path) {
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
} // namespace

std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                   const std::string &suffix) {
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> names;
    while (dirent *entry = ::readdir(d)) {
        std::string name = entry->d_name;
        std::string full = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ends_with_nocase(name, suffix))
            names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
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

void set_clock(const DateTime &when) {
    time_t wanted = static_cast<time_t>(seconds_of(when));
    timespec ts{wanted, 0};
    if (::clock_settime(CLOCK_REALTIME, &ts) == 0) {
        clock_offset = 0;
        return;
    }
    clock_offset = wanted - std::time(nullptr);
}

namespace {
// Forks argv; the child reads keys from a pipe on its standard input.
pid_t spawn(const std::vector<std::string> &argv, int input_fd, bool detach) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (detach) ::setsid();
    if (input_fd >= 0) {
        ::dup2(input_fd, 0);
        ::close(input_fd);
    }
    std::vector<char *> args;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return -1;
}

void write_all(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}
} // namespace

int run_with_input(const std::vector<std::string> &argv, const std::string &keys, bool detach) {
    int fds[2];
    // Close-on-exec keeps the write end out of the child, which so sees the end of its input.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    void (*old_pipe)(int) = std::signal(SIGPIPE, SIG_IGN);
    pid_t pid = spawn(argv, fds[0], detach);
    ::close(fds[0]);
    if (pid < 0) {
        ::close(fds[1]);
        std::signal(SIGPIPE, old_pipe);
        return -1;
    }
    write_all(fds[1], keys);
    ::close(fds[1]);
    int status = wait_for(pid);
    std::signal(SIGPIPE, old_pipe);
    return status;
}

bool print(const std::string &text) {
    return run_with_input({"lp", "-s"}, text, false) == 0;
}

std::string program_folder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

namespace {
// A start-up file for the shell that reads the user's own and adds EXIT.
std::string write_shell_rc() {
    char name[] = "/tmp/voyalog-shell-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) return "";
    write_all(fd, "[ -f \"$HOME/.bashrc\" ] && [ -n \"$BASH_VERSION\" ] && . \"$HOME/.bashrc\"\n"
                  "EXIT() { exit 0; }\n");
    ::close(fd);
    return name;
}
} // namespace

void run_interactive_shell() {
    const char *env_shell = std::getenv("SHELL");
    std::string shell = env_shell && *env_shell ? env_shell : "/bin/sh";
    std::string rc = write_shell_rc();
    bool is_bash = shell.size() >= 4 && shell.compare(shell.size() - 4, 4, "bash") == 0;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!rc.empty() && !is_bash) ::setenv("ENV", rc.c_str(), 1);
        if (is_bash && !rc.empty())
            ::execl(shell.c_str(), shell.c_str(), "--rcfile", rc.c_str(), "-i", nullptr);
        else
            ::execl(shell.c_str(), shell.c_str(), "-i", nullptr);
        ::execl("/bin/sh", "sh", "-i", nullptr);
        ::_exit(127);
    }
    if (pid > 0) wait_for(pid);
    if (!rc.empty()) ::unlink(rc.c_str());
}

void run_pager(const std::string &path) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execlp("less", "less", path.c_str(), nullptr);
        ::execlp("more", "more", path.c_str(), nullptr);
        ::_exit(127);
    }
    if (pid > 0) wait_for(pid);
}

} // namespace platform::os
