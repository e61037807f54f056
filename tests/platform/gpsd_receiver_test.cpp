// The gpsd client against a real gpsd (tests/support/gpsfake.h).
#include "platform/gps/gpsd_receiver.h"
#include "tests/support/gpsfake.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::gps::GpsdAddress;
using platform::gps::GpsdReceiver;
using test::Gpsfake;
using test::nmea_logs;
using test::wait_for;

TEST(GpsdReceiver, AddressFromTheVariable) {
    EXPECT_EQ(platform::gps::gpsd_address(nullptr).host, "localhost");
    EXPECT_EQ(platform::gps::gpsd_address(nullptr).port, "2947");
    EXPECT_EQ(platform::gps::gpsd_address("bridge:3000").host, "bridge");
    EXPECT_EQ(platform::gps::gpsd_address("bridge:3000").port, "3000");
    EXPECT_EQ(platform::gps::gpsd_address(":3000").host, "localhost");
    EXPECT_EQ(platform::gps::gpsd_address("bridge").port, "2947");
}

TEST(GpsdReceiver, NoonApproachThroughGpsdWithACorruptedSentence) {
    const int port = test::free_port();
    GpsdReceiver receiver(GpsdAddress{"127.0.0.1", std::to_string(port)});
    EXPECT_FALSE(receiver.latest()); // no gpsd yet: no fix, nothing waits
    Gpsfake gpsd(nmea_logs + "noon_approach.nmea", port);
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
    Gpsfake again(nmea_logs + "noon_approach.nmea", port);
    ASSERT_TRUE(wait_for([&] { return receiver.connected(); }));
}

TEST(GpsdReceiver, ReceiverLosingItsFix) {
    const int port = test::free_port();
    GpsdReceiver receiver(GpsdAddress{"127.0.0.1", std::to_string(port)});
    Gpsfake gpsd(nmea_logs + "fix_lost.nmea", port);
    ASSERT_TRUE(wait_for([&] {
        auto fix = receiver.latest();
        return fix && !fix->has_position();
    }));
    // No position is held from the reports without a fix.
    for (const auto &fix : receiver.history()) EXPECT_TRUE(fix.has_position());
}

TEST(GpsdReceiver, WithoutLibgpsThereIsNoFix) {
    const int port = test::free_port();
    const GpsdAddress address{"127.0.0.1", std::to_string(port)};
    GpsdReceiver receiver(address);
    GpsdReceiver without(address, "libgps-not-installed.so.0");
    Gpsfake gpsd(nmea_logs + "noon_approach.nmea", port);
    ASSERT_TRUE(wait_for([&] { return receiver.latest().has_value(); }));
    EXPECT_FALSE(without.connected());
    EXPECT_FALSE(without.latest());
}

} // namespace
