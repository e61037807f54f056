// The screen cases kept as data in this folder: NAME.keys (a clock line, fixture
// lines, and a key line with the failure switches of the monkey's logs) is typed
// into the program started in a copy of sample/ with the fixtures, and the screen it ends on is
// compared with NAME.screen: 25 rows of text (trailing blanks cut, code page 437 written as
// Unicode), then 25 rows of 80 colour letters (README). VOYALOG_WRITE_SCREENS=1 writes the .screen
// files anew from what the program shows, for review with git diff.
#include "tests/support/program_test.h"

#include "console/screen.h"
#include "menus/startup.h"
#include "platform/coast/gshhg_coastline.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <regex>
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
    {'m', 14, 5, false}, // yellow on magenta: the position report's heading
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

// The test backend that turns the failure switches of a key line on and off: the
// keys before a switch are typed, and the switch takes effect when the program
// asks for the next key after them.
class SwitchingBackend : public test::TestBackend {
  public:
    // Splits the key line at its {fail_NAME on} and {fail_NAME off} switches.
    void type_with_switches(const std::string &key_line) {
        const std::regex switch_token(R"(\{fail_(print|read|write|list|remove) (on|off)\})");
        auto at = key_line.cbegin();
        for (std::sregex_iterator it(key_line.begin(), key_line.end(), switch_token), end;
             it != end; ++it) {
            pieces_.push_back({std::string(at, (*it)[0].first), nullptr, false});
            pieces_.push_back({"", &failure((*it)[1]), (*it)[2] == "on"});
            at = (*it)[0].second;
        }
        pieces_.push_back({std::string(at, key_line.cend()), nullptr, false});
        next_piece();
    }
    int poll_key() override {
        next_piece();
        return TestBackend::poll_key();
    }
    int key_waiting() override {
        next_piece();
        return TestBackend::key_waiting();
    }

  private:
    struct Piece {
        std::string keys;
        bool *failure; // the switch, or nullptr for keys
        bool on;
    };
    bool &failure(const std::string &name) {
        if (name == "print") return fail_print;
        if (name == "read") return fail_read;
        if (name == "write") return fail_write;
        if (name == "list") return fail_list;
        return fail_remove;
    }
    // When the keys typed so far are used up: the switches up to the next keys set,
    // and those keys typed.
    void next_piece() {
        while (script_done() && !pieces_.empty()) {
            Piece piece = pieces_.front();
            pieces_.pop_front();
            if (piece.failure)
                *piece.failure = piece.on;
            else
                type(piece.keys);
        }
    }
    std::deque<Piece> pieces_;
};

class ScreenFile : public test::ProgramTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // The clock of the first line set, the folder made from sample/ and the
    // fixture lines, the key line typed.
    void start(const std::string &keys_file) {
        std::istringstream lines(keys_file);
        std::string word, line;
        platform::DateTime start;
        char dash, colon;
        lines >> word >> start.year >> dash >> start.month >> dash >> start.day >> start.hour >>
            colon >> start.minute;
        ASSERT_TRUE(lines && word == "clock") << "the first line is: clock YYYY-M-D H:M";
        std::getline(lines, line);
        fs::copy(VOYALOG_SOURCE_DIR "/sample", ".", fs::copy_options::recursive);
        while (std::getline(lines, line) && put_fixture(line)) {
        }
        if (wants_shores && !(shores = platform::coast::GshhgCoastline::load_intermediate()))
            GTEST_SKIP() << "no coastline data";
        if (shores) switching.coast = shores.get();
        platform::backend = &switching;
        switching.set_now(start);
        switching.type_with_switches(line);
        run([] { voyalog_run(); });
    }
    // A fixture line: "voyage FILE..." copies each file of fixtures/ (a path
    // there) into C/ under its file name,
    // "setup FILE" copies it as the set-up file, "coastline" asks for the real
    // shorelines. False for any other line.
    bool put_fixture(const std::string &line) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind;
        if (kind == "coastline") return wants_shores = true;
        if (kind != "voyage" && kind != "setup") return false;
        while (words >> name)
            fs::copy_file(cases_folder / "fixtures" / name,
                          kind == "voyage" ? fs::path("C") / fs::path(name).filename()
                                           : fs::path(setup_file_name),
                          fs::copy_options::overwrite_existing);
        return true;
    }
    SwitchingBackend switching;
    bool wants_shores = false;
    std::unique_ptr<platform::Coastline> shores; // the GSHHG shorelines, when asked for
};

TEST_P(ScreenFile, ShowsTheScreenOfItsKeys) {
    const fs::path keys_path = cases_folder / (GetParam() + ".keys");
    const fs::path screen_path = cases_folder / (GetParam() + ".screen");
    start(file_text(keys_path));
    if (IsSkipped() || HasFatalFailure()) return;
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
