// The screen cases kept as data in this folder: NAME.keys (a clock line and a
// key line, as in the monkey's logs) is typed into the program started in a copy
// of sample/, and the screen it ends on is compared with NAME.screen: 25 rows of
// text (trailing blanks cut, code page 437 written as Unicode), then 25 rows of
// 80 colour letters (README). VOYALOG_WRITE_SCREENS=1 writes the .screen files
// anew from what the program shows, for review with git diff.
#include "tests/support/program_test.h"

#include "console/screen.h"
#include "menus/startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path cases_folder = VOYALOG_SOURCE_DIR "/tests/screens";

// The colour letter of each colour pair the screens use (README).
struct ColourLetter {
    char letter;
    int fg, bg;
    bool blink;
};
constexpr ColourLetter colour_letters[] = {
    {'w', 7, 0, false},  // light grey on black: the cleared console
    {'n', 15, 1, false}, // white on blue: menus, lists, entry screens
    {'c', 11, 1, false}, // light cyan on blue: notes
    {'y', 14, 1, false}, // yellow on blue: typed answers, the error text
    {'g', 10, 1, false}, // light green on blue
    {'Y', 14, 1, true},  // blinking yellow on blue: "Error", "WAIT !"
    {'C', 11, 1, true},  // blinking light cyan on blue
    {'t', 14, 4, false}, // yellow on red: titles and confirmation questions
    {'b', 10, 4, false}, // light green on red: banner, help title
    {'p', 15, 4, false}, // white on red: menu panel, highlighted blocks
    {'T', 14, 4, true},  // blinking yellow on red
    {'r', 15, 2, false}, // white on green: report rows of the list
    {'s', 15, 5, false}, // white on magenta: slow-down rows of the list
    {'l', 1, 3, false},  // blue on cyan: set-up labels
    {'v', 0, 3, false},  // black on cyan: set-up values
    {'q', 14, 3, false}, // yellow on cyan: set-up questions
    {'i', 11, 9, false}, // light cyan on light blue: listings
    {'h', 15, 9, false}, // white on light blue
    {'k', 14, 9, false}, // yellow on light blue
};

char colour_letter(const platform::Cell &cell) {
    for (const ColourLetter &c : colour_letters)
        if (c.fg == cell.fg && c.bg == cell.bg && c.blink == cell.blink) return c.letter;
    return '?';
}

// Unicode (UTF-8) of a code page 437 character: the glyphs of 1-31 and 127, the
// upper half through iconv.
std::string utf8_of(unsigned char ch) {
    static constexpr std::array<const char *, 32> low = {
        " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
        "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
    if (ch < 32) return low[ch];
    if (ch == 127) return "⌂";
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    static const std::array<std::string, 128> upper = [] {
        std::array<std::string, 128> table;
        iconv_t cd = iconv_open("UTF-8", "CP437");
        for (int i = 0; i < 128; ++i) {
            char in = static_cast<char>(128 + i), out[8] = {};
            char *from = &in, *to = out;
            size_t in_left = 1, out_left = sizeof out;
            iconv(cd, &from, &in_left, &to, &out_left);
            table[i] = std::string(out, to);
        }
        iconv_close(cd);
        return table;
    }();
    return upper[ch - 128];
}

// The screen as a .screen file holds it: its text rows, then its colour rows.
struct ShownScreen {
    std::string text, colours;
};
ShownScreen shown_screen() {
    std::string text, colours;
    for (const auto &row : screen_cells()) {
        std::string line;
        for (const platform::Cell &cell : row) {
            line += utf8_of(cell.ch);
            colours += colour_letter(cell);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
        colours += "\n";
    }
    return {text, colours};
}

std::string file_text(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(cases_folder))
        if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenFile : public test::ProgramTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // The clock of the first line set, the folder made from sample/, the key line typed.
    void start(const std::string &keys_file) {
        std::istringstream lines(keys_file);
        std::string word, key_line;
        platform::DateTime start;
        char dash, colon;
        lines >> word >> start.year >> dash >> start.month >> dash >> start.day >> start.hour >>
            colon >> start.minute;
        ASSERT_TRUE(lines && word == "clock") << "the first line is: clock YYYY-M-D H:M";
        std::getline(lines, word);
        std::getline(lines, key_line);
        fs::copy(VOYALOG_SOURCE_DIR "/sample", ".", fs::copy_options::recursive);
        keys.set_now(start);
        keys.type(key_line);
        run([] { voyalog_run(); });
    }
};

TEST_P(ScreenFile, ShowsTheScreenOfItsKeys) {
    const fs::path keys_path = cases_folder / (GetParam() + ".keys");
    const fs::path screen_path = cases_folder / (GetParam() + ".screen");
    start(file_text(keys_path));
    const ShownScreen shown = shown_screen();
    EXPECT_EQ(shown.colours.find('?'), std::string::npos)
        << "a colour pair without a letter in the table of this file and the README";
    const char *write = std::getenv("VOYALOG_WRITE_SCREENS");
    if (write && std::string(write) == "1")
        std::ofstream(screen_path, std::ios::binary) << shown.text << shown.colours;
    EXPECT_EQ(shown.text + shown.colours, file_text(screen_path)) << screen_path.string();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFile, ::testing::ValuesIn(case_names()),
                         [](const auto &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ScreenFiles, EveryKeysFileHasItsScreen) {
    ASSERT_FALSE(case_names().empty());
    for (const std::string &name : case_names())
        EXPECT_TRUE(fs::exists(cases_folder / (name + ".screen"))) << name;
}

} // namespace
