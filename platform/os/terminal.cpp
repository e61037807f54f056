// The one module that speaks curses: draws the in-memory 80x25 cells and decodes
// keys into the PC's codes (extended keys as 0 + scan code).
#include "platform/os/os.h"

#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform::os {

namespace {

bool started = false;
SCREEN *term_screen = nullptr;
FILE *tty_file = nullptr;
int pending_scan = -1;
int input_fd = 0;
Cells shown{};
int shown_row = 0, shown_col = 0;
bool shown_valid = false;
volatile std::sig_atomic_t stop_signal = 0;

// What a fatal signal needs to give the terminal back, prepared at start: the
// terminal's own sequences that leave the program's screen, and its settings from
// before. The handler only writes and sets them (both async-signal-safe).
char restore_sequence[256];
std::size_t restore_length = 0;
int output_fd = -1;
termios saved_settings{};
bool settings_saved = false;

// Code page 437 to Unicode for the characters the screens draw.
wchar_t unicode_of(unsigned char ch) {
    static const wchar_t upper[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
        0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
        0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
        0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
        0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
        0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
        0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
        0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
        0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    if (ch >= 128) return upper[ch - 128];
    switch (ch) {
    case 16: return 0x25BA;
    case 17: return 0x25C4;
    case 24: return 0x2191;
    case 25: return 0x2193;
    case 26: return 0x2192;
    case 27: return 0x2190;
    case 30: return 0x25B2;
    case 31: return 0x25BC;
    default: return ch < 32 || ch == 127 ? L' ' : static_cast<wchar_t>(ch);
    }
}

// PC palette index (0-7) to curses colour number.
int curses_colour(int pc) {
    static const int map[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return map[pc & 7] + ((pc & 8) && COLORS >= 16 ? 8 : 0);
}

// Colour pair of a cell, made on first use; attributes for 8-colour terminals.
// A monochrome terminal gets no colours: a cell on a background other than the
// screen's own black or blue (bars, boxes, titles, the set-up screen) is in reverse video.
int pair_of(const Cell &cell, attr_t &attrs) {
    int fg = cell.fg & 15, bg = cell.bg & 15;
    attrs = cell.blink ? A_BLINK : A_NORMAL;
    if (!has_colors()) {
        if (bg != 0 && bg != 1) attrs |= A_REVERSE;
        return 0;
    }
    if (COLORS < 16) {
        if (fg & 8) attrs |= A_BOLD;
        fg &= 7;
        bg &= 7;
    }
    int pair = 1 + fg * 16 + bg;
    if (pair >= COLOR_PAIRS) pair = fg * 16 + bg; // fits 256 pairs, loses 15 on 15
    static bool made[257] = {};
    if (pair > 0 && !made[pair]) {
        init_pair(static_cast<short>(pair), static_cast<short>(curses_colour(fg)),
                  static_cast<short>(curses_colour(bg)));
        made[pair] = true;
    }
    return pair;
}

bool too_small() {
    return LINES < screen_rows || COLS < screen_cols;
}

void draw_too_small() {
    erase();
    mvaddstr(0, 0, "voyalog needs a terminal of 80x25;");
    mvaddstr(1, 0, "please enlarge this one.");
    refresh();
}

void on_stop_signal(int sig) {
    stop_signal = sig;
}

// Appends one terminfo capability to the restore sequence, when the terminal has it.
void add_restore_capability(const char *name) {
    const char *value = tigetstr(const_cast<char *>(name));
    if (value == nullptr || value == reinterpret_cast<const char *>(-1)) return;
    const std::size_t length = std::strlen(value);
    if (restore_length + length > sizeof restore_sequence) return;
    std::memcpy(restore_sequence + restore_length, value, length);
    restore_length += length;
}

// Normal colours, the cursor shown, the keypad in its own mode, the screen the
// program found.
void prepare_restore_sequence() {
    restore_length = 0;
    for (const char *name : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_restore_capability(name);
}

// A crash: the terminal is given back with write and tcsetattr only, then the
// signal ends the program as it would have without this handler.
void on_fatal_signal(int sig) {
    if (started && output_fd >= 0) {
        for (std::size_t done = 0; done < restore_length;) {
            ssize_t n = ::write(output_fd, restore_sequence + done, restore_length - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (settings_saved) ::tcsetattr(output_fd, TCSANOW, &saved_settings);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

int scan_code(int key) {
    switch (key) {
    case KEY_UP: return 'H';
    case KEY_DOWN: return 'P';
    case KEY_PPAGE: return 'I';
    case KEY_NPAGE: return 'Q';
    case KEY_LEFT: return 'K';
    case KEY_RIGHT: return 'M';
    case KEY_HOME: return 'G';
    case KEY_END: return 'O';
    case KEY_IC: return 'R';
    case KEY_DC: return 'S';
    default:
        if (key >= KEY_F(1) && key <= KEY_F(10)) return ';' + (key - KEY_F(1));
        return -1;
    }
}

// The forms of Home, End, Insert, Delete and the page keys that terminals send
// whatever their database entry says (tmux and the Linux console send Home as
// ESC [1~ also under TERM=xterm-256color); a form the entry already names stays.
void define_editing_keys() {
    const std::pair<const char *, int> keys[] = {
        {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},
        {"\033OH", KEY_HOME},  {"\033[4~", KEY_END},   {"\033[8~", KEY_END},
        {"\033[F", KEY_END},   {"\033OF", KEY_END},    {"\033[2~", KEY_IC},
        {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}};
    for (const auto &[sequence, key] : keys)
        if (key_defined(sequence) == 0) define_key(sequence, key);
}

// Waits up to 50 ms for a key; a terminal that has gone away ends the run.
void wait_for_input() {
    pollfd fd{input_fd, POLLIN, 0};
    int ready = ::poll(&fd, 1, 50);
    if (ready > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL))) throw RunEnded{128 + SIGHUP};
}

} // namespace

bool terminal_start(std::string &early_keys) {
    // Only the character set comes from the environment (the terminal's wide
    // characters); numbers and texts never follow the user's locale.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    FILE *in = stdin, *out = stdout;
    if (!::isatty(0)) {
        int ch;
        while ((ch = std::getchar()) != EOF) early_keys += static_cast<char>(ch);
        tty_file = std::fopen("/dev/tty", "r+");
        if (!tty_file) return false;
        in = tty_file;
        if (!::isatty(1)) out = tty_file;
    }
    output_fd = ::fileno(out);
    settings_saved = ::tcgetattr(output_fd, &saved_settings) == 0;
    term_screen = newterm(nullptr, out, in);
    if (!term_screen) return false;
    set_term(term_screen);
    prepare_restore_sequence();
    started = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    define_editing_keys();
    set_escdelay(25);
    wtimeout(stdscr, 0);
    typeahead(-1); // a screen is drawn whole even while keys wait
    input_fd = ::fileno(in);
    if (has_colors()) start_color();
    for (int sig : {SIGTERM, SIGHUP}) std::signal(sig, on_stop_signal);
    // Ctrl-C and Ctrl-\ come as keys in raw mode; sent as signals they are ignored,
    // so that only the quit question ends the program.
    for (int sig : {SIGINT, SIGQUIT}) std::signal(sig, SIG_IGN);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(sig, on_fatal_signal);
    return true;
}

void terminal_stop() {
    if (!started) return;
    endwin();
    delscreen(term_screen);
    started = false;
    if (tty_file) std::fclose(tty_file);
    tty_file = nullptr;
}

void terminal_suspend() {
    if (!started) return;
    def_prog_mode();
    endwin();
}

void terminal_hand_over() {
    terminal_suspend();
    if (!started || !shown_valid) return;
    std::string text = "\033[H\033[2J";
    int last = 0;
    std::vector<std::string> rows;
    for (int r = 0; r < screen_rows; ++r) {
        std::string row;
        for (const Cell &cell : shown[r]) {
            wchar_t wc = unicode_of(cell.ch);
            char bytes[MB_LEN_MAX];
            std::mbstate_t state{};
            size_t n = std::wcrtomb(bytes, wc, &state);
            row.append(bytes, n == static_cast<size_t>(-1) ? 0 : n);
        }
        row.erase(row.find_last_not_of(' ') + 1);
        if (!row.empty()) last = r + 1;
        rows.push_back(row);
    }
    for (int r = 0; r < last; ++r) text += rows[r] + "\r\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void terminal_resume() {
    if (!started) return;
    reset_prog_mode();
    shown_valid = false;
    clearok(stdscr, TRUE);
    refresh();
}

void terminal_show(const Cells &cells, int cursor_row, int cursor_col) {
    if (!started) return;
    if (too_small()) {
        draw_too_small();
        shown_valid = false;
        return;
    }
    if (shown_valid && cells == shown && cursor_row == shown_row && cursor_col == shown_col) return;
    for (int r = 0; r < screen_rows; ++r)
        for (int c = 0; c < screen_cols; ++c) {
            const Cell &cell = cells[r][c];
            if (shown_valid && cell == shown[r][c]) continue;
            attr_t attrs;
            int pair = pair_of(cell, attrs);
            wchar_t text[2] = {unicode_of(cell.ch), 0};
            cchar_t cc;
            setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
            mvadd_wch(r, c, &cc);
        }
    move(cursor_row - 1, cursor_col - 1);
    refresh();
    shown = cells;
    shown_row = cursor_row;
    shown_col = cursor_col;
    shown_valid = true;
}

int terminal_poll_key(bool wait) {
    if (stop_signal) throw RunEnded{128 + stop_signal};
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    if (!started) return -1;
    wint_t wch = 0;
    int kind = wget_wch(stdscr, &wch);
    if (kind == ERR && wait) {
        wait_for_input();
        kind = wget_wch(stdscr, &wch);
    }
    if (kind == ERR) return -1;
    if (kind == KEY_CODE_YES) {
        if (wch == KEY_RESIZE) {
            shown_valid = false;
            return -1;
        }
        if (wch == KEY_ENTER) return 13;
        if (wch == KEY_BACKSPACE) return 8;
        int scan = scan_code(static_cast<int>(wch));
        if (scan < 0) return -1;
        pending_scan = scan;
        return 0;
    }
    if (too_small()) return -1;
    if (wch == '\n') return 13;
    if (wch == 127) return 8;
    if (wch == 0 || wch > 127) return -1;
    return static_cast<int>(wch);
}

void terminal_beep() {
    if (started) beep();
}

} // namespace platform::os
