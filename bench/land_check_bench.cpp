// The land check of a whole voyage: 61 waypoints, 60 rhumb-line legs over about
// 3,400 miles from off Ushant to off Cape Hatteras, on the intermediate GSHHG
// shorelines; and the reading of the shoreline file, done once per run.
#include "platform/coast/gshhg_coastline.h"
#include "sailing/land_check.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<Waypoint> atlantic_voyage() {
    std::vector<Waypoint> points(61);
    for (int k = 0; k <= 60; ++k) {
        Waypoint &w = points[k];
        w.lat_deg = static_cast<float>(49.0 - 16.0 * k / 60);
        w.lat_hemi = Hemisphere::north;
        w.lon_deg = static_cast<float>(6.0 + 69.0 * k / 60);
        w.lon_hemi = Hemisphere::west;
        w.track_type = TrackType::rhumb_line;
    }
    return points;
}

void check_voyage(benchmark::State &state) {
    auto coast = platform::coast::GshhgCoastline::load_intermediate();
    if (!coast) {
        state.SkipWithError("no coastline data");
        return;
    }
    const std::vector<Waypoint> points = atlantic_voyage();
    for (auto _ : state) benchmark::DoNotOptimize(land_legs(*coast, points, 60));
}
BENCHMARK(check_voyage)->Unit(benchmark::kMillisecond);

void read_shorelines(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::coast::GshhgCoastline::load_intermediate());
}
BENCHMARK(read_shorelines)->Unit(benchmark::kMillisecond);

} // namespace
