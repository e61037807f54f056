// The gpsd client against a real gpsd: gpsfake starts one on a loopback port of
// its own and replays NMEA logs made for the tests. The daemons are ended by
// their process ids; the tests wait for states, never for fixed times.
#include "platform/gps/gpsd_receiver.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

extern char **environ;

namespace {

using platform::gps::GpsdAddress;
using platform::gps::GpsdReceiver;

const std::string fixtures = VOYALOG_SOURCE_DIR "/tests/platform/fixtures/";

// A loopback port that is free now.
int free_port() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// gpsfake replaying a log over and over on port; ended by its pid.
class Gpsfake {
  public:
    Gpsfake(const std::string &log, int port) {
        const std::string p = std::to_string(port);
        const char *argv[] = {"gpsfake", "-q", "-c", "0.1", "-P", p.c_str(), log.c_str(), nullptr};
        if (::posix_spawnp(&pid_, "gpsfake", nullptr, nullptr, const_cast<char **>(argv),
                           environ) != 0)
            pid_ = -1;
    }
    ~Gpsfake() { stop(); }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGINT); // gpsfake ends its gpsd on the way out
        int status;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
    }
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// Polls until done() or 30 s have passed.
bool wait_for(const std::function<bool()> &done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(GpsdReceiver, AddressFromTheVariable) {
    EXPECT_EQ(platform::gps::gpsd_address(nullptr).host, "localhost");
    EXPECT_EQ(platform::gps::gpsd_address(nullptr).port, "2947");
    EXPECT_EQ(platform::gps::gpsd_address("bridge:3000").host, "bridge");
    EXPECT_EQ(platform::gps::gpsd_address("bridge:3000").port, "3000");
    EXPECT_EQ(platform::gps::gpsd_address(":3000").host, "localhost");
    EXPECT_EQ(platform::gps::gpsd_address("bridge").port, "2947");
}

TEST(GpsdReceiver, NoonApproachThroughGpsdWithACorruptedSentence) {
    const int port = free_port();
    GpsdReceiver receiver(GpsdAddress{"127.0.0.1", std::to_string(port)});
    EXPECT_FALSE(receiver.latest()); // no gpsd yet: no fix, nothing waits
    Gpsfake gpsd(fixtures + "noon_approach.nmea", port);
    ASSERT_TRUE(gpsd.started());
    // At the last fix of a whole pass of the log the noon fix is held.
    const auto is_noon = [](const platform::GpsFix &f) {
        return f.time.minute == 0 && f.time.second == 0;
    };
    std::vector<platform::GpsFix> held;
    ASSERT_TRUE(wait_for([&] {
        held = receiver.history();
        return !held.empty() && held.back().time.second == 3 &&
               std::any_of(held.begin(), held.end(), is_noon);
    }));
    const auto at_noon = std::find_if(held.begin(), held.end(), is_noon);
    const auto noon = *at_noon;
    EXPECT_EQ(noon.time, (platform::DateTime{2024, 3, 28, 12, 0, 0}));
    EXPECT_TRUE(noon.has_position());
    EXPECT_NEAR(noon.where.lat, 46.5, 1e-6);
    EXPECT_NEAR(noon.where.lon, -(29 + 50.0 / 60), 1e-6);
    EXPECT_NEAR(*noon.course, 245, 1e-6);
    EXPECT_NEAR(*noon.speed, 14.5, 0.01);
    // The sentence with a bad checksum (a position at 10 N 10 E) never comes through.
    for (const auto &fix : held) EXPECT_GT(fix.where.lat, 46) << fix.time.second;

    // gpsd goes away: the fixes stay and age; it comes back: read again.
    gpsd.stop();
    ASSERT_TRUE(wait_for([&] { return !receiver.connected(); }));
    EXPECT_TRUE(receiver.latest());
    Gpsfake again(fixtures + "noon_approach.nmea", port);
    ASSERT_TRUE(wait_for([&] { return receiver.connected(); }));
}

TEST(GpsdReceiver, ReceiverLosingItsFix) {
    const int port = free_port();
    GpsdReceiver receiver(GpsdAddress{"127.0.0.1", std::to_string(port)});
    Gpsfake gpsd(fixtures + "fix_lost.nmea", port);
    ASSERT_TRUE(wait_for([&] {
        auto fix = receiver.latest();
        return fix && !fix->has_position();
    }));
    // No position is held from the reports without a fix.
    for (const auto &fix : receiver.history()) EXPECT_TRUE(fix.has_position());
}

} // namespace
