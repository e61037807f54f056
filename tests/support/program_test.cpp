/*
 * Gives each test a temporary folder as the current directory and the scripted backend, and takes
 * both away afterwards. Relative paths lead into that folder, so the program code and the test
 * meet on the same files. The screen helpers count rows and columns from 1 and ask the console for
 * its contents, not the backend for what it was last shown.
 */
#include "tests/support/program_test.h"

#include "console/screen.h"
#include "platform/module_state.h"
#include "setup/setup_record.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace test {

void ProgramTest::SetUp() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char name[] = "/tmp/voyalog-test-XXXXXX";
    folder = mkdtemp(name);
    old_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    platform::backend = &keys;
    keys.set_now({2026, 12, 22, 12, 0, 0});
    platform::reset_module_state();
}

void ProgramTest::TearDown() {
    platform::reset_module_state();
    platform::backend = nullptr;
    // The process leaves the folder before it is deleted.
    std::filesystem::current_path(old_folder_);
    std::filesystem::remove_all(folder);
}

void ProgramTest::use_sample_setup(ShipEngine engine) {
    std::ifstream in(std::string(VOYALOG_SOURCE_DIR) + "/sample/VOYALOG.PRM", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<SetupRecord> record = parse_setup(text.str());
    ASSERT_TRUE(record);
    if (engine == ShipEngine::not_diesel) record->diesel_ship = 0;
    // The diesel file is the sample byte for byte; the other is formatted anew from the changed
    // record.
    write(setup_file_name, engine == ShipEngine::diesel ? text.str() : format_setup(*record));
    ASSERT_TRUE(read_setup_file());
}

void ProgramTest::copy_sample_folder() {
    std::filesystem::copy(std::string(VOYALOG_SOURCE_DIR) + "/sample", folder,
                          std::filesystem::copy_options::recursive);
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
    // Columns count from 1: column 75 is index 74.
    return screen_row_text(r).substr(c - 1, length);
}

std::string ProgramTest::trimmed_row(int r) {
    std::string text = screen_row_text(r);
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string ProgramTest::screen_text() {
    std::string text;
    for (int r = 1; r <= platform::screen_rows; ++r) text += trimmed_row(r) + "\n";
    return text;
}

namespace {

// The console's code page 437 glyphs that a written screen may give in Unicode.
constexpr std::pair<const char *, const char *> glyphs[] = {
    {"°", "\xF8"}, {"─", "\xC4"}, {"│", "\xB3"}, {"┌", "\xDA"}, {"┐", "\xBF"},
    {"└", "\xC0"}, {"┘", "\xD9"}, {"↓", "\x19"}, {"→", "\x1A"}};

std::string console_bytes(std::string text) {
    for (const auto &[unicode, byte] : glyphs) {
        const std::string from = unicode;
        // Each pass swaps one two- or three-byte UTF-8 form for its single byte, until none is
        // left.
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), byte);
    }
    return text;
}

} // namespace

void ProgramTest::expect_screen(std::string expected, std::source_location where) {
    ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "screen");
    // Only one line break goes, so a second one still stands for a blank first row.
    if (expected.starts_with('\n')) expected.erase(0, 1);
    EXPECT_EQ(screen_text(), console_bytes(expected));
}

const platform::Cell &ProgramTest::cell(int r, int c) {
    return screen_cells()[r - 1][c - 1];
}

} // namespace test
