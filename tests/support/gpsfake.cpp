/*
 * Starts gpsfake as a child process, ends it again, and gives the tests a port and a polling wait
 * to work with. pid_ links start and stop: positive while there is a child to end, -1 otherwise.
 * Both waits measure on a steady clock, so a change of the system time doesn't alter them.
 */
#include "tests/support/gpsfake.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char **environ;

namespace test {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto longest_wait = std::chrono::seconds(30);
constexpr auto poll_step = std::chrono::milliseconds(20);

} // namespace

const std::string nmea_logs = VOYALOG_SOURCE_DIR "/tests/platform/fixtures/";

int free_port() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind lets the system choose one; getsockname then reads which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

Gpsfake::Gpsfake(const std::string &log, int port) {
    const std::string p = std::to_string(port);
    const char *argv[] = {"gpsfake", "-q", "-c", "0.1", "-P", p.c_str(), log.c_str(), nullptr};
    if (::posix_spawnp(&pid_, "gpsfake", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
        pid_ = -1;
}

void Gpsfake::stop() {
    // kill would take 0 or -1 as a group of processes, not one child.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGINT); // gpsfake ends its gpsd on the way out
    const auto until = Clock::now() + std::chrono::seconds(10);
    int status;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(poll_step);
    }
    // A second stop, such as the destructor's, then finds nothing to signal.
    pid_ = -1;
}

bool wait_for(const std::function<bool()> &done) {
    const auto until = Clock::now() + longest_wait;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(poll_step);
    }
    return true;
}

} // namespace test
