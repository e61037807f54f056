// A full recomputation of a 61-waypoint voyage across the North Pacific with
// alternating great-circle and rhumb-line legs, a departure time and a required
// arrival (the speeds are derived between them): the pure computation against its
// bare maths, with their ratio printed at the end (the median's with repetitions).
// Under valgrind --tool=callgrind the instruction counts per call of
// compute_voyage and bare_leg_maths give the same ratio on a busy machine.
#include "data/voyage_store.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "sailing/voyage_legs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Tokyo Bay (35 N, 140 E) to off San Francisco (38 N, 123 W): 60 legs of 1.62
// degrees of longitude eastwards over the 180th meridian, latitudes rising to 48 N.
void pacific_voyage() {
    voyage = {};
    voyage.wp_count = max_waypoint_index;
    voyage.dep_month = "6";
    voyage.arr_zone = "+7";
    for (int i = 0; i <= max_waypoint_index; ++i) {
        Waypoint &w = wp[i];
        double east = 140 + i * 97.0 / max_waypoint_index; // 140 E .. 237 E
        w.lat_deg = static_cast<float>(35 + 13 * std::sin(M_PI * i / max_waypoint_index) +
                                       3.0 * i / max_waypoint_index);
        w.lat_hemi = Hemisphere::north;
        w.lon_deg = static_cast<float>(east <= 180 ? east : 360 - east);
        w.lon_hemi = east <= 180 ? Hemisphere::east : Hemisphere::west;
        w.lat_text = format_position(w.lat_deg, 2) + " N";
        w.lon_text = format_position(w.lon_deg, 3) + " " + hemisphere_letter(w.lon_hemi);
        w.track_type = i % 2 == 0 ? TrackType::great_circle : TrackType::rhumb_line;
        w.speed = 16;
        w.fixed_time.clear();
    }
    wp[0].fixed_time = "020600";
    wp[max_waypoint_index].fixed_time = "131800";
}

void full_recomputation(benchmark::State &state) {
    pacific_voyage();
    const LegInputs june{.month_hours = 720};
    for (auto _ : state) {
        compute_voyage(voyage, wp, june);
        benchmark::DoNotOptimize(wp[max_waypoint_index].total_dist);
    }
}
BENCHMARK(full_recomputation)->Unit(benchmark::kMicrosecond);

// The sailing calls of the same recomputation alone, in a bare loop: the leg
// geometry, distance, course and course text of every leg.
[[gnu::noinline]] void bare_leg_maths() {
    for (int i = 1; i <= max_waypoint_index; ++i) {
        const Waypoint &from = wp[i - 1];
        const LegGeometry g = relate_leg(point_of(from), point_of(wp[i]));
        LegCourse leg = leg_distance(g, from.track_type);
        if (from.track_type != TrackType::rhumb_line) leg.course_angle = gc_course_degrees(g);
        std::string text = course_text(true_course(g, leg.course_angle));
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(leg.distance);
    }
}

// The full recomputation should stay within 1.5 times this.
void leg_maths_only(benchmark::State &state) {
    pacific_voyage();
    for (auto _ : state) bare_leg_maths();
}
BENCHMARK(leg_maths_only)->Unit(benchmark::kMicrosecond);

// The console report, then the recomputation's CPU time over its bare maths.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                cpu_time_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto full = cpu_time_.find("full_recomputation");
        const auto bare = cpu_time_.find("leg_maths_only");
        if (full != cpu_time_.end() && bare != cpu_time_.end() && bare->second > 0)
            std::printf("compute_voyage / bare maths: %.2fx (goal <= 1.5x)\n",
                        full->second / bare->second);
    }

  private:
    std::map<std::string, double> cpu_time_;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
