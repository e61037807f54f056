#include "tests/support/program_test.h"

#include "engine/pre_arrival.h"
#include "engine/rpm_planning.h"
#include "engine/track_status.h"
#include "nav/clock.h"
#include "nav/clock_screen.h"
#include "nav/position_entry.h"
#include "reports/waypoint_list.h"
#include "shell/console.h"
#include "voyage/chart_list.h"
#include "voyage/list_editor.h"
#include "voyage/load_save.h"
#include "voyage/voyage_file.h"
#include "voyage/voyage_times.h"
#include "voyage/waypoint_entry.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace test {

void reset_globals() {
    key_text.clear();
    hint_text.clear();
    type_ahead_keys.clear();
    auto_track = 0;
    track_refresh = 0;
    track_status_redraw = nullptr;
    new_chart_notes = {};
    notes_changed = false;
    month_hours = 0;
    cur_lat_text.clear();
    cur_lon_text.clear();
    date_time_error.clear();
    now_hours = 0;
    start_order_tracking = nullptr;
    star_shown = false;
    list_top = 0;
    list_bottom = 0;
    list_cursor_row = 0;
    entry = {};
    entry_changes = 0;
    wp_index = 0;
    deleted = false;
    entry_status.clear();
    entry_month.clear();
    entry_dep_name.clear();
    entry_arr_name.clear();
    voyage = {};
    wp = {};
    chart_notes = {};
    working_file.clear();
    menu_mode.clear();
    slowdown_first = 0;
    first_rpm_leg = 0;
    man_rpm_text.clear();
    pre_arrival_done = 0;
    order_basis = {};
    next_order = {};
    order_shown = 0;
    order_time = 0;
    announced_wp = 0;
    due_wp = 0;
    track_minute = -1;
    file_loaded = 0;
    init_console_texts();
    set_colours(7, 0);
    clear_screen();
}

void ProgramTest::SetUp() {
    char name[] = "/tmp/voyalog-test-XXXXXX";
    folder = mkdtemp(name);
    old_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    platform::backend = &keys;
    keys.set_now({2026, 12, 22, 12, 0, 0});
    reset_globals();
}

void ProgramTest::TearDown() {
    platform::backend = nullptr;
    std::filesystem::current_path(old_folder_);
    std::filesystem::remove_all(folder);
}

void ProgramTest::write(const std::string &path, const std::string &content) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string ProgramTest::read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProgramTest::exists(const std::string &path) {
    return std::filesystem::exists(path);
}

std::string ProgramTest::row(int r) {
    return screen_row_text(r);
}

std::string ProgramTest::text_at(int r, int c, int length) {
    return screen_row_text(r).substr(c - 1, length);
}

std::string ProgramTest::trimmed_row(int r) {
    std::string text = screen_row_text(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

const platform::Cell &ProgramTest::cell(int r, int c) {
    return screen_cells()[r - 1][c - 1];
}

} // namespace test
