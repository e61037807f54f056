/*
 * Keeps the reports of a gpsd connection for readers on other threads. The constructor starts a
 * detached thread that probes the address, loads the library, then opens, streams and reads in a
 * loop; a report that sets a mode becomes a Held, which take stores. latest and history copy from
 * that store under its mutex and work out the ages when asked. Thread and receiver own the store
 * together, so destroying the receiver only asks the thread to stop.
 */
#include "platform/gps/gpsd_receiver.h"

#include "platform/shared_library.h"

#include <gps.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::gps {

namespace {

using Clock = std::chrono::steady_clock;

// A nautical mile is 1852 m, so 5 m/s comes to about 9.72 knots.
constexpr double knots_per_metre_second = 3600.0 / 1852.0;
constexpr int wait_microseconds = 250000; // a read waits at most this long, then looks at stop
constexpr long long largest_step_seconds = 3600;

// A fix as it came in.
struct Held {
    GpsFix fix;
    long long seconds = 0; // its time, seconds since 1970
    Clock::time_point received;
};

// The age is taken from the steady clock at the moment of asking, so setting the system clock does
// not change it.
GpsFix aged(const Held &held, Clock::time_point now) {
    GpsFix fix = held.fix;
    fix.age_seconds = std::chrono::duration<double>(now - held.received).count();
    return fix;
}

GpsMode mode_of(int mode) {
    switch (mode) {
    case MODE_NO_FIX: return GpsMode::no_fix;
    case MODE_2D: return GpsMode::fix_2d;
    case MODE_3D: return GpsMode::fix_3d;
    default: return GpsMode::not_seen;
    }
}

DateTime date_time_of(time_t seconds) {
    std::tm t{};
    gmtime_r(&seconds, &t);
    // tm counts years from 1900 and months from 0.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The report of one TPV message; a position needs a time and finite coordinates.
Held held_of(const gps_data_t &data) {
    const gps_fix_t &f = data.fix;
    Held held;
    held.received = Clock::now();
    held.seconds = f.time.tv_sec;
    held.fix.time = date_time_of(f.time.tv_sec);
    held.fix.mode = mode_of(f.mode);
    const bool placed = (data.set & TIME_SET) && f.time.tv_sec > 0 && std::isfinite(f.latitude) &&
                        std::isfinite(f.longitude) && std::abs(f.latitude) <= 90 &&
                        std::abs(f.longitude) <= 180;
    // A fix claimed without a usable time or place is demoted, so take keeps it out of the history
    // while latest still reports it.
    if (held.fix.has_position() && !placed) held.fix.mode = GpsMode::no_fix;
    if (!held.fix.has_position()) return held;
    held.fix.where = {f.latitude, f.longitude};
    // A course or speed that is not finite leaves its optional empty, and the position still
    // counts.
    if (std::isfinite(f.track)) held.fix.course = f.track;
    if (std::isfinite(f.speed)) held.fix.speed = f.speed * knots_per_metre_second;
    return held;
}

// The calls of libgps, loaded on the receiver's thread once gpsd answers: linked into
// the program, libgps and its libraries (D-Bus, systemd, gcrypt, the compressors)
// would be loaded at every start.
struct GpsCalls {
    decltype(&gps_open) open = nullptr;
    decltype(&gps_stream) stream = nullptr;
    decltype(&gps_waiting) waiting = nullptr;
    decltype(&gps_read) read = nullptr;
    decltype(&gps_close) close = nullptr;
};

// nullopt when the library cannot be loaded (then there is never a fix).
std::optional<GpsCalls> gps_calls(const char *library_name) {
    const SharedLibrary library(library_name);
    GpsCalls c;
    // One missing function fails the whole table, so run never calls through a null pointer.
    if (library.bind(c.open, "gps_open") && library.bind(c.stream, "gps_stream") &&
        library.bind(c.waiting, "gps_waiting") && library.bind(c.read, "gps_read") &&
        library.bind(c.close, "gps_close"))
        return c;
    return std::nullopt;
}

// Whether gpsd takes a connection at the address (closed at once): libgps and its
// libraries are loaded only where a gpsd runs.
bool gpsd_answers(const GpsdAddress &address) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0)
        return false;
    bool answers = false;
    // A host name may resolve to several addresses, such as IPv6 and IPv4 for localhost; the first
    // that accepts ends the search.
    for (const addrinfo *a = found; a && !answers; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        answers = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        ::close(s);
    }
    ::freeaddrinfo(found);
    return answers;
}

} // namespace

// The mutex guards stopping, connected, latest and history. address and library are set before the
// thread starts, and gps is used by the thread alone, so these go without it.
struct GpsdReceiver::Shared {
    GpsdAddress address;
    const char *library = nullptr;
    GpsCalls gps;
    mutable std::mutex mutex;
    std::condition_variable stop_wait;
    bool stopping = false;
    bool connected = false;
    std::optional<Held> latest;
    std::deque<Held> history;

    void take(const Held &held) {
        std::lock_guard lock(mutex);
        latest = held;
        if (!held.fix.has_position()) return;
        if (!history.empty()) {
            // With the last fix at second 1000, one at 990 or 4601 clears the history, another at
            // 1000 replaces the last, and one at 4600 is appended.
            const long long step = held.seconds - history.back().seconds;
            if (step < 0 || step > largest_step_seconds)
                history.clear();
            else if (step == 0)
                history.pop_back();
        }
        // Appended before trimming, so the loop stops at this fix at the latest; one exactly 1800
        // seconds older stays.
        history.push_back(held);
        while (held.seconds - history.front().seconds > gps_history_seconds) history.pop_front();
    }

    void set_connected(bool now) {
        std::lock_guard lock(mutex);
        connected = now;
    }

    // Waits seconds unless stopped first; false when stopped.
    bool pause(int seconds) {
        std::unique_lock lock(mutex);
        // The predicate is tested under the lock before waiting too, so an earlier stop returns at
        // once and a spurious wake-up does not cut the pause short.
        return !stop_wait.wait_for(lock, std::chrono::seconds(seconds), [&] { return stopping; });
    }

    bool stopped() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // Reads position reports until gpsd goes away or the receiver stops.
    void read_from(gps_data_t &data) {
        while (!stopped()) {
            // A zero from waiting means either a timeout or an error; clearing errno first lets
            // the next test tell them apart.
            errno = 0;
            if (!gps.waiting(&data, wait_microseconds)) {
                if (errno != 0 && errno != EINTR) return; // the connection failed
                continue;
            }
            if (gps.read(&data, nullptr, 0) == -1) return;
            if (data.set & MODE_SET) take(held_of(data));
        }
    }

    void run() {
        while (!gpsd_answers(address))
            if (!pause(reconnect_seconds)) return;
        // Loading is tried once: when it fails the thread ends, and latest stays empty for good.
        const auto calls = gps_calls(library);
        if (!calls) return;
        gps = *calls;
        do {
            gps_data_t data{};
            // continue in a do-while goes to the condition, so a failed open also pauses before
            // the next try.
            if (gps.open(address.host.c_str(), address.port.c_str(), &data) != 0) continue;
            if (gps.stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr) == 0) {
                set_connected(true);
                read_from(data);
                set_connected(false);
            }
            gps.close(&data);
        } while (!stopped() && pause(reconnect_seconds));
    }
};

const char *const libgps_library = VOYALOG_LIBGPS_LIBRARY;

// Splits at the last colon: "ship:3000" gives both parts, ":3000" keeps localhost, and "ship" or
// "ship:" keeps port 2947.
GpsdAddress gpsd_address(const char *text) {
    GpsdAddress address;
    if (!text || !*text) return address;
    const std::string value = text;
    const size_t colon = value.rfind(':');
    const std::string host = value.substr(0, colon);
    if (!host.empty()) address.host = host;
    if (colon != std::string::npos && colon + 1 < value.size())
        address.port = value.substr(colon + 1);
    return address;
}

GpsdReceiver::GpsdReceiver(GpsdAddress address, const char *library)
    : shared_(std::make_shared<Shared>()) {
    shared_->address = std::move(address);
    shared_->library = library;
    // The lambda holds its own shared_ptr, so the state outlives the receiver while the detached
    // thread still runs.
    std::thread([shared = shared_] { shared->run(); }).detach();
}

GpsdReceiver::~GpsdReceiver() {
    {
        std::lock_guard lock(shared_->mutex);
        // Set under the mutex, so the thread cannot test the flag and then fall asleep past the
        // notification.
        shared_->stopping = true;
    }
    shared_->stop_wait.notify_all();
}

std::unique_ptr<GpsReceiver> GpsdReceiver::from_environment() {
    return std::make_unique<GpsdReceiver>(gpsd_address(std::getenv(gpsd_variable)));
}

std::optional<GpsFix> GpsdReceiver::latest() const {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->latest) return std::nullopt;
    return aged(*shared_->latest, Clock::now());
}

std::vector<GpsFix> GpsdReceiver::history() const {
    std::lock_guard lock(shared_->mutex);
    // One reading of the clock serves all fixes, so their ages differ exactly by their times of
    // arrival.
    const auto now = Clock::now();
    std::vector<GpsFix> fixes;
    fixes.reserve(shared_->history.size());
    for (const Held &held : shared_->history) fixes.push_back(aged(held, now));
    return fixes;
}

bool GpsdReceiver::connected() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->connected;
}

} // namespace platform::gps
