// The GPS receiver as gpsd serves it (gpsd's own client library, libgps): a thread
// of its own waits for gpsd to take a connection, then loads libgps (by the name of
// its shared library; without it there is never a fix), connects, takes its
// position reports (TPV) and keeps the latest and those of the last half hour.
// Nothing waits for gpsd: while it is not there the thread tries again every
// reconnect_seconds, and the program sees no fix.
#pragma once

#include "platform/gps.h"

#include <memory>
#include <string>

namespace platform::gps {

constexpr int reconnect_seconds = 3;
// The variable that names gpsd's host and port ("host:port", "host" or ":port");
// localhost:2947 without it.
constexpr const char *gpsd_variable = "VOYALOG_GPSD";

// The name of libgps's shared library, as found when the program was configured.
extern const char *const libgps_library;

// Host and port of a VOYALOG_GPSD text; the missing parts are localhost and 2947.
struct GpsdAddress {
    std::string host = "localhost";
    std::string port = "2947";
};
GpsdAddress gpsd_address(const char *text);

class GpsdReceiver : public GpsReceiver {
  public:
    // library: the shared library of libgps to load.
    explicit GpsdReceiver(GpsdAddress address, const char *library = libgps_library);
    // Stops the thread; one still waiting for a host that does not answer is left
    // to end with the program.
    ~GpsdReceiver() override;
    GpsdReceiver(const GpsdReceiver &) = delete;
    GpsdReceiver &operator=(const GpsdReceiver &) = delete;

    // The receiver at the address of VOYALOG_GPSD.
    static std::unique_ptr<GpsReceiver> from_environment();

    std::optional<GpsFix> latest() const override;
    std::vector<GpsFix> history() const override;
    // Whether the thread is connected to gpsd now.
    bool connected() const;

    struct Shared; // what the thread and the program share

  private:
    std::shared_ptr<Shared> shared_;
};

} // namespace platform::gps
