#include "tests/support/program_test.h"

#include "platform/module_state.h"
#include "setup/setup_record.h"
#include "shell/screen.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace test {

void ProgramTest::SetUp() {
    char name[] = "/tmp/voyalog-test-XXXXXX";
    folder = mkdtemp(name);
    old_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    platform::backend = &keys;
    keys.set_now({2026, 12, 22, 12, 0, 0});
    platform::reset_module_state();
}

void ProgramTest::TearDown() {
    platform::backend = nullptr;
    std::filesystem::current_path(old_folder_);
    std::filesystem::remove_all(folder);
}

void ProgramTest::use_sample_setup() {
    std::ifstream in(std::string(VOYALOG_SOURCE_DIR) + "/sample/VOYALOG.PRM", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    write(setup_file_name, text.str());
    ASSERT_TRUE(read_setup_file());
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

std::string ProgramTest::screen_text() {
    std::string text;
    for (int r = 1; r <= platform::screen_rows; ++r) text += trimmed_row(r) + "\n";
    return text;
}

void ProgramTest::expect_screen(std::string expected) {
    if (expected.starts_with('\n')) expected.erase(0, 1);
    EXPECT_EQ(screen_text(), expected);
}

const platform::Cell &ProgramTest::cell(int r, int c) {
    return screen_cells()[r - 1][c - 1];
}

} // namespace test
