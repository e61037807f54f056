// The voyage the engine tests plan on: a meridian route north along 20 W, where a
// leg's distance is 60 miles per degree of latitude, with the propeller data of
// the worked example (15 knots at 75 RPM: 0.2 knot per RPM).
#pragma once

#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "screens/voyage_compute.h"
#include "setup/setup_record.h"

#include <string>
#include <vector>

namespace test {

class EngineTest : public ProgramTest {
  protected:
    // The sample ship with the propeller of the worked example; a diesel ship only
    // where a test gives a slow-down schedule.
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup(ShipEngine::not_diesel);
        setup.pitch_rpm = "75";
        setup.pitch_speed = "15";
        working_file = "ROUTE1";
    }

    void schedule(const std::vector<std::pair<std::string, std::string>> &steps) {
        setup.diesel_ship = 1;
        setup.slowdown_rpm = {};
        setup.slowdown_minutes = {};
        int k = 0;
        for (const auto &[rpm, minutes] : steps) {
            setup.slowdown_rpm[k] = rpm;
            setup.slowdown_minutes[k] = minutes;
            ++k;
        }
        setup.slowdown_last = k;
    }

    // Waypoints at the given miles north of 10-00.0 N on 20 W, from START in
    // December to PILOT (zone +1), at `knots` from 221200.
    static void meridian_voyage(const std::vector<double> &miles, float knots) {
        VoyageBuilder route;
        route.names("START", "PILOT").zone("+1").departs("221200", "12").speed(knots);
        for (double m : miles) route.at(10 + m / 60, -20);
        route.put();
    }

    // Waypoints at the given miles from the departure, 14 knots, departure at
    // 221200 and a fix at 222200 on waypoint 2 (140 miles in 10 hours: 14 knots).
    void fixed_voyage(const std::vector<double> &miles = {0, 60, 140, 200, 260, 320}) {
        meridian_voyage(miles, 14);
        wp[2].fixed_time = "222200";
        compute_voyage_quiet(1);
    }
};

} // namespace test
