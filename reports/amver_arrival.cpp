#include "reports/amver_arrival.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "reports/amver_messages.h"
#include "reports/message_output.h"
#include "sailing/text_forms.h"
#include "screens/clock_screen.h"
#include "setup/setup_record.h"

namespace {

constexpr int time_col = 21; // the DDHHMM field of the arrival time line

// The arrival time line on row r with the arrival ETA over its placeholder, and the
// typed answer read in that field.
std::string ask_arrival_time(int r) {
    print_at(r, 1, blank_line);
    locate(r, 1);
    print_line("ARRIVAL TIME (GMT): DDHHMM");
    const std::string &eta = wp[voyage.wp_count].eta;
    if (!eta.empty()) print_at(r, time_col, eta);
    locate(r, time_col);
    return input_line();
}

} // namespace

std::vector<std::string> arrival_message_lines() {
    const Waypoint &arrival = wp[voyage.wp_count];
    return {"AMVER/FR//", setup.amver_a_line,
            "K/" + amver_field(voyage.arr_name) + "/" + arrival.lat_compact + "/" +
                arrival.lon_compact + "/" + amver_answers().arrival_time_text + "Z//"};
}

void amver_arrival_message() {
    clear_screen();
    const int r = cursor_row();
    for (;;) {
        amver_answers().arrival_time_text = ask_arrival_time(r);
        if (amver_answers().arrival_time_text.empty()) return;
        validate_ddhhmm(amver_answers().arrival_time_text);
        if (clock_state().date_time_error.empty()) break;
    }
    if (!output_message(arrival_message_lines())) return;
    strike_any_key();
}
