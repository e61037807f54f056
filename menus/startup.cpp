#include "menus/startup.h"

#include "console/console.h"
#include "console/track_display.h"
#include "reports/track_status.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"
#include "screens/setup_screen.h"
#include "setup/setup_record.h"

namespace {

// The track status of the reports, as the key waits and the clock setting see it.
class ReportsTrackDisplay final : public TrackDisplay {
  public:
    void redraw() override { refresh_track_status(); }
    void start_order_tracking() override { start_order_tracking_now(); }
};

void start_up() {
    static ReportsTrackDisplay display;
    install_track_display(&display);
    set_colours(colours::note);
    clear_screen();
    // A damaged set-up file is filled in anew on the set-up screen until one is written.
    while (!load_setup()) edit_setup();
    clear_screen();
}

} // namespace

int voyalog_run() {
    try {
        start_up();
        main_menu();
    } catch (const ProgramExit &exit) {
        return exit.status;
    }
    return 0;
}
