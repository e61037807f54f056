// A track display for the tests: counts its calls, then runs what the test gives
// (nothing by default). Installed for one test; the state reset removes it.
#pragma once

#include "console/track_display.h"

#include <functional>

namespace test {

class TrackDisplayDouble final : public TrackDisplay {
  public:
    int redraws = 0;
    int order_starts = 0;
    std::function<void()> on_redraw = [] {};
    std::function<void()> on_order_start = [] {};

    void redraw() override {
        ++redraws;
        on_redraw();
    }
    void start_order_tracking() override {
        ++order_starts;
        on_order_start();
    }
};

} // namespace test
