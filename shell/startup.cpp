/*
 * Runs the program: the set-up is loaded before the main menu starts, and a ProgramExit from
 * either becomes the return status.
 */
#include "shell/startup.h"

#include "setup/setup_record.h"
#include "shell/console.h"

namespace {

void start_up() {
    init_console_texts();
    set_colours(colours::note);
    clear_screen();
    load_setup();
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
