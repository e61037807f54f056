// The voyage the engine tests plan on: a meridian route north along 20 W, where a
// leg's distance is 60 miles per degree of latitude, with the propeller data of
// the worked example (15 knots at 75 RPM: 0.2 knot per RPM).
#pragma once

#include "tests/support/program_test.h"

#include "nav/text_forms.h"
#include "nav/voyage_legs.h"
#include "setup/setup_record.h"
#include "shell/console.h"
#include "voyage/voyage_store.h"

#include <cmath>
#include <string>
#include <vector>

namespace test {

class EngineTest : public ProgramTest {
  protected:
    static std::string box_char(unsigned char c) {
        switch (c) {
        case 0xda: return "┌";
        case 0xbf: return "┐";
        case 0xc0: return "└";
        case 0xd9: return "┘";
        case 0xc4: return "─";
        case 0xb3: return "│";
        default: return std::string(1, static_cast<char>(c));
        }
    }

    void SetUp() override {
        ProgramTest::SetUp();
        setup = {};
        setup.waypoint_drive = "C";
        setup.email_dir = "C:\\MAIL";
        setup.pitch_rpm = "75";
        setup.pitch_speed = "15";
        knots_per_rpm = 0;
        slip_offset = 0;
        voyage.dep_month = "12";
        voyage.dep_name = "START";
        voyage.arr_name = "PILOT";
        voyage.arr_zone = "+1";
        working_file = "ROUTE1";
    }

    // The whole screen, rows with trailing blanks cut, joined by line feeds; the
    // box-drawing characters of code page 437 as their Unicode forms.
    std::string screen() {
        std::string text;
        for (int r = 1; r <= 25; ++r) {
            for (unsigned char c : trimmed_row(r)) text += box_char(c);
            text += "\n";
        }
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    void schedule(const std::vector<std::pair<std::string, std::string>> &steps) {
        setup.diesel_ship = 1;
        int k = 0;
        for (const auto &[rpm, minutes] : steps) {
            setup.slowdown_rpm[k] = rpm;
            setup.slowdown_minutes[k] = minutes;
            ++k;
        }
        setup.slowdown_last = k;
    }

    // Waypoint i at `miles` north of 10-00.0 N on 20 W.
    static void point(int i, double miles, float speed, const std::string &track = "RL") {
        Waypoint &w = wp[i];
        w = Waypoint{};
        w.lat_deg = static_cast<float>(10 + miles / 60);
        w.lat_hemi = "N";
        w.lat_text = format_position(w.lat_deg, 2) + " N";
        w.lat_compact = format_compact(w.lat_deg, 2, "N");
        w.lon_deg = 20;
        w.lon_hemi = "W";
        w.lon_text = format_position(w.lon_deg, 3) + " W";
        w.lon_compact = format_compact(w.lon_deg, 3, "W");
        w.track_type = track;
        w.speed = speed;
        if (i > voyage.wp_count) voyage.wp_count = i;
    }

    // Waypoints at the given miles from the departure, 14 knots, departure at
    // 221200 and a fix at 222200 on waypoint 2 (140 miles in 10 hours: 14 knots).
    void fixed_voyage(const std::vector<double> &miles = {0, 60, 140, 200, 260, 320}) {
        voyage.wp_count = 0;
        for (size_t i = 0; i < miles.size(); ++i)
            point(static_cast<int>(i), miles[i], i + 1 < miles.size() ? 14 : 0);
        wp[0].fixed_time = "221200";
        wp[2].fixed_time = "222200";
        compute_voyage_quiet(1);
    }
};

} // namespace test
