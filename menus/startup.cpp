#include "menus/startup.h"

#include "console/console.h"
#include "reports/track_status.h"
#include "sailing/clock.h"
#include "screens/clock_screen.h"
#include "screens/setup_screen.h"
#include "setup/setup_record.h"

namespace {

void start_up() {
    track_display().track_status_redraw = refresh_track_status;
    clock_state().start_order_tracking = start_order_tracking_now;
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
