/*
 * Turns the ship's set-up into an ordered list of items and back, and holds the start-up dialogue
 * for a file that gives no record. Text passes through read_items, which checks its structure, and
 * then setup_value_fault, which checks the slow-down values; read_setup_state copies a record into
 * the shared setup only after both accept it. load_setup chooses its message from the state that
 * comes back. format_setup writes the items in the order in which read_items takes them, so a
 * change to one needs the same change in the other.
 */
#include "setup/setup_record.h"

#include "console/console.h"
#include "data/record_items.h"
#include "platform/module_state.h"
#include "platform/platform.h"
#include "sailing/text_forms.h"

#include <vector>

SetupRecord setup;

namespace {
const platform::StateReset state_reset{[] { setup = {}; }};
} // namespace

namespace {

// A whole number item 0..max; false when the item is no such number.
bool read_count(ItemCursor &items, int max, int &value) {
    std::string text;
    // At most three digits keep std::stoi within int. The digit check refuses a sign as well, so
    // "-1" fails while "005" gives 5. A number above max is still left in value, so callers must
    // go by the result.
    if (!items.next(text) || text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stoi(text);
    return value <= max;
}

bool read_text(ItemCursor &items, std::string &text) {
    return items.next(text);
}

// The record's items as the file holds them, before the values are checked.
std::optional<SetupRecord> read_items(const std::string &text) {
    auto all = read_record_items(text);
    if (!all) return std::nullopt;
    ItemCursor items(*all);
    SetupRecord r;
    // The chain stops at the first item that fails. Both counts have to be known before the loops
    // below, and their limit of 5 matches the last index of the six-place arrays.
    bool ok = read_text(items, r.company_name) && read_text(items, r.ship_name) &&
              read_text(items, r.call_sign) && read_text(items, r.coast_stations) &&
              read_text(items, r.waypoint_drive) && read_text(items, r.email_dir) &&
              read_count(items, 1, r.diesel_ship) && read_text(items, r.pitch_rpm) &&
              read_text(items, r.pitch_speed) && read_text(items, r.amver_a_line) &&
              read_text(items, r.amver_m_line) && read_count(items, 5, r.slowdown_last) &&
              read_count(items, 5, r.telex_last);
    // The last index is included, so telex_last 0 still reads one number. ok is tested first
    // because a refused count such as 7 stays in telex_last and would lead past the array.
    for (int i = 0; ok && i <= r.telex_last; ++i) ok = read_text(items, r.telex_numbers[i]);
    for (int k = 0; ok && k <= r.slowdown_last; ++k)
        ok = read_text(items, r.slowdown_rpm[k]) && read_text(items, r.slowdown_minutes[k]);
    if (!ok) return std::nullopt;
    return r;
}

} // namespace

// Both ends are allowed; a NaN fails the comparisons and is refused.
bool slowdown_rpm_allowed(double rpm) {
    return rpm >= 40 && rpm <= 90;
}

bool slowdown_minutes_allowed(double minutes) {
    return minutes > 0 && minutes <= 60;
}

std::string setup_value_fault(const SetupRecord &r) {
    // The loop stops before slowdown_last, the empty terminating step: with slowdown_last 2,
    // indices 0 and 1 are checked and named as steps 1 and 2.
    for (int k = 0; k < r.slowdown_last; ++k) {
        const std::string step = "Slow-down step " + std::to_string(k + 1);
        if (!slowdown_rpm_allowed(number_value(r.slowdown_rpm[k])))
            return step + " RPM \"" + r.slowdown_rpm[k] + "\": 40 to 90";
        if (!slowdown_minutes_allowed(number_value(r.slowdown_minutes[k])))
            return step + " minutes \"" + r.slowdown_minutes[k] + "\": above 0, at most 60";
    }
    return "";
}

std::optional<SetupRecord> parse_setup(const std::string &text) {
    auto record = read_items(text);
    if (!record || !setup_value_fault(*record).empty()) return std::nullopt;
    return record;
}

std::string format_setup(const SetupRecord &r) {
    std::string text = record_line(
        {quoted_item(r.company_name), quoted_item(r.ship_name), quoted_item(r.call_sign),
         quoted_item(r.coast_stations), quoted_item(r.waypoint_drive), quoted_item(r.email_dir),
         std::to_string(r.diesel_ship), quoted_item(r.pitch_rpm), quoted_item(r.pitch_speed),
         quoted_item(r.amver_a_line), quoted_item(r.amver_m_line), std::to_string(r.slowdown_last),
         std::to_string(r.telex_last)});
    // The bounds are inclusive as in read_items, so a record with both counts 0 still writes one
    // telex line and one slow-down line.
    for (int i = 0; i <= r.telex_last; ++i) text += record_line({quoted_item(r.telex_numbers[i])});
    for (int k = 0; k <= r.slowdown_last; ++k)
        text += record_line({quoted_item(r.slowdown_rpm[k]), quoted_item(r.slowdown_minutes[k])});
    return text;
}

SetupFileState read_setup_state() {
    auto text = platform::backend->read_file(setup_file_name);
    if (!text) return SetupFileState::missing;
    // Tested before parsing so that a blank file is reported as empty and not as damaged.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return SetupFileState::empty;
    auto record = parse_setup(*text);
    if (!record) return SetupFileState::damaged;
    setup = *record;
    return SetupFileState::read;
}

bool read_setup_file() {
    return read_setup_state() == SetupFileState::read;
}

namespace {
// The start-up report of an empty or damaged file and its repairs; true for S.
bool offer_new_setup(SetupFileState state) {
    // The state alone does not say which value was refused, so the file is read again below; when
    // read_items fails too, row 11 stays blank.
    print_at(10, 10,
             state == SetupFileState::empty
                 ? "Error.  VOYALOG.PRM is empty."
                 : "Error.  VOYALOG.PRM is damaged: it cannot be read as a set-up file.");
    // A file that reads but holds a value the set-up screen refuses names it.
    if (auto text = platform::backend->read_file(setup_file_name))
        if (auto record = read_items(*text)) print_at(11, 10, setup_value_fault(*record));
    print_at(12, 10, "S - enter the ship's set-up anew (a new VOYALOG.PRM is written),");
    print_at(13, 10, "    or copy a good VOYALOG.PRM here (a sample one is in");
    print_at(14, 10, "    /usr/share/voyalog/sample/).  Any other key ends voyalog.");
    wait_key();
    if (console_state().key_text != "S") return false;
    setup = {};
    setup.waypoint_drive = "C";
    setup.email_dir = "C:\\MAIL";
    return true;
}
} // namespace

bool load_setup() {
    const SetupFileState state = read_setup_state();
    if (state == SetupFileState::read) return true;
    beep();
    set_colours(colours::note);
    clear_screen();
    if (state == SetupFileState::missing) {
        print_at(10, 10, "Error.  VOYALOG.PRM - Setup file must be on default disk drive!");
        wait_key();
    } else if (offer_new_setup(state)) {
        return false;
    }
    // Reached after the key for a missing file or a refused offer. No value is returned on this
    // path, so it relies on end_program not coming back.
    end_program(1);
}

platform::WriteResult save_setup() {
    return platform::backend->write_file(setup_file_name, format_setup(setup));
}
