// A real gpsd for the tests: gpsfake starts one on a free loopback port and
// replays an NMEA log made for the tests, over and over; it is ended by its
// process id. The tests wait for states (wait_for), never for fixed times.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace test {

// The folder of the NMEA logs.
extern const std::string nmea_logs;

// A loopback port that is free now.
int free_port();

class Gpsfake {
  public:
    // log: the path of the NMEA log.
    Gpsfake(const std::string &log, int port);
    ~Gpsfake() { stop(); }
    Gpsfake(const Gpsfake &) = delete;
    Gpsfake &operator=(const Gpsfake &) = delete;
    // Ends gpsfake (and with it its gpsd) and waits for it.
    void stop();
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// Polls until done() or 30 s have passed; false when it never was.
bool wait_for(const std::function<bool()> &done);

} // namespace test
