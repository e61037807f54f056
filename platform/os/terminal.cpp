// The one module that speaks to the terminal: its modes, its sequences from the
// terminfo database (ncurses's libtinfo, as less uses it), the in-memory 80x25
// cells drawn on it, and its keys turned into the PC's codes (extended keys as
// 0 + scan code).
#include "platform/os/key_decoder.h"
#include "platform/os/os.h"
#include "platform/os/screen_painter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <functional>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <term.h>

namespace platform::os {

namespace {

bool started = false;
FILE *tty_file = nullptr;
// Codes read but not yet handed out: the scan code after the 0 of an extended key,
// and the keys typed while the terminal was too small (at most held_keys_limit).
std::deque<int> pending_keys;
constexpr std::size_t held_keys_limit = 1024;
int input_fd = 0;
// The screen as drawn on the terminal, and the keys in the bytes read from it.
ScreenPainter painter;
KeyDecoder keys;
// How long the bytes that begin a key's sequence wait for the rest before they
// count as the characters they are (ESC alone the Escape key).
constexpr int escape_delay_ms = 25;
// The terminal's size, read at start, after a SIGWINCH and after a child.
winsize size{};
volatile std::sig_atomic_t stop_signal = 0;
volatile std::sig_atomic_t resized = 0;
// The most keys taken from a standard input that is not a terminal: a list of
// voyage file names for update, not an endless stream kept in memory.
constexpr std::size_t early_keys_limit = 64 * 1024;

// What the signal handlers need to give the terminal back and take it again,
// prepared at start: the terminal's own sequences that leave the program's screen
// and enter it, and its settings from before and the program's. The handlers only
// write and set them (both async-signal-safe).
int output_fd = -1;
// The program has the terminal in its modes (it is not with a child, nor given back).
volatile std::sig_atomic_t holding_terminal = 0;

// Writes all of the bytes to the terminal (a short write goes on where it stopped).
void write_bytes(const char *bytes, std::size_t length) {
    for (std::size_t done = 0; done < length;) {
        ssize_t n = ::write(output_fd, bytes + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

// A capability of the terminal's terminfo entry; nullptr when it has none.
const char *capability(const char *name) {
    const char *value = tigetstr(const_cast<char *>(name));
    return value == nullptr || value == reinterpret_cast<const char *>(-1) ? nullptr : value;
}

struct FixedSequence {
    char bytes[256];
    std::size_t length = 0;
    // Appends one terminfo capability, when the terminal has it.
    void add(const char *name) {
        const char *value = capability(name);
        if (!value) return;
        const std::size_t more = std::strlen(value);
        if (length + more > sizeof bytes) return;
        std::memcpy(bytes + length, value, more);
        length += more;
    }
    void send() const { write_bytes(bytes, length); }
};
FixedSequence leave_sequence, enter_sequence;
termios saved_settings{}, program_settings{};
bool settings_saved = false;

void write_all(const std::string &text) {
    write_bytes(text.data(), text.size());
}

// A sequence without its padding marks ($<5>): no terminal of today needs the delays.
std::string without_padding(const char *sequence) {
    std::string text = sequence ? sequence : "";
    for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        text.erase(at, end + 1 - at);
    }
    return text;
}

std::string fixed_sequence(const char *name) {
    return without_padding(capability(name));
}

std::function<std::string(int)> one_number_sequence(const char *name) {
    const char *value = capability(name);
    if (!value) return nullptr;
    return [value](int n) { return without_padding(tiparm(value, n)); };
}

TerminalSequences terminal_sequences() {
    TerminalSequences s;
    s.clear = fixed_sequence("clear");
    s.clear_to_end_of_line = fixed_sequence("el");
    s.step_left = fixed_sequence("cub1");
    s.line_start = fixed_sequence("cr");
    s.step_down = fixed_sequence("cud1");
    s.normal = fixed_sequence("sgr0");
    s.bold = fixed_sequence("bold");
    s.blink = fixed_sequence("blink");
    s.reverse = fixed_sequence("rev");
    const char *cup = capability("cup");
    s.move_to = [cup](int row, int col) { return without_padding(tiparm(cup, row, col)); };
    s.column = one_number_sequence("hpa");
    s.foreground = one_number_sequence("setaf");
    s.background = one_number_sequence("setab");
    s.colours = s.foreground && s.background ? tigetnum(const_cast<char *>("colors")) : 0;
    s.back_colour_erase = tigetflag(const_cast<char *>("bce")) > 0;
    s.last_cell_scrolls =
        tigetflag(const_cast<char *>("am")) > 0 && tigetflag(const_cast<char *>("xenl")) <= 0;
    return s;
}

// Writes the painter's bytes in one go.
void send_painted() {
    write_all(painter.out);
    painter.out.clear();
}

// The size the terminal reports; the one its terminfo entry gives when it reports none.
void read_terminal_size() {
    if (::ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        const auto entry_number = [](const char *name) {
            return static_cast<unsigned short>(std::max(0, tigetnum(const_cast<char *>(name))));
        };
        size.ws_row = entry_number("lines");
        size.ws_col = entry_number("cols");
    }
}

bool too_small() {
    return size.ws_row < screen_rows || size.ws_col < screen_cols;
}

void draw_too_small() {
    const TerminalSequences &s = painter.sequences;
    painter.forget();
    painter.out = s.normal + s.clear + "voyalog needs a terminal of 80x25;" + s.move_to(1, 0) +
                  "please enlarge this one.";
    send_painted();
}

// The codes of a key just read (an extended key gives 0 and its scan code): the
// first is handed out, the rest wait. While the terminal is too small they are all
// held (and -1 returned), so that keys typed then reach the program once it is large.
int hand_out(const std::vector<int> &codes) {
    const bool hold = too_small();
    if (hold && pending_keys.size() + codes.size() > held_keys_limit) return -1;
    pending_keys.insert(pending_keys.end(), codes.begin() + (hold ? 0 : 1), codes.end());
    return hold ? -1 : *codes.begin();
}

void on_stop_signal(int sig) {
    stop_signal = sig;
}

void on_resize(int) {
    resized = 1;
}

// Leaving: normal colours, the cursor shown, the keypad in its own mode, the
// screen the program found. Entering: the program's own screen, the keypad's
// sequences. The program's modes: each key as typed (no line editing, echo,
// signals from Ctrl-C or flow control), line ends as sent.
void prepare_terminal_changes() {
    leave_sequence = FixedSequence{};
    for (const char *name : {"sgr0", "cnorm", "rmkx", "rmcup"}) leave_sequence.add(name);
    enter_sequence = FixedSequence{};
    for (const char *name : {"smcup", "smkx"}) enter_sequence.add(name);
    program_settings = saved_settings;
    program_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    program_settings.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL);
    program_settings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    program_settings.c_cc[VMIN] = 1;
    program_settings.c_cc[VTIME] = 0;
}

void give_back_terminal() {
    holding_terminal = 0;
    leave_sequence.send();
    if (settings_saved) ::tcsetattr(output_fd, TCSANOW, &saved_settings);
}

void take_terminal() {
    if (settings_saved) ::tcsetattr(output_fd, TCSADRAIN, &program_settings);
    enter_sequence.send();
    holding_terminal = 1;
}

// A crash: the terminal is given back, then the signal ends the program as it
// would have without this handler.
void on_fatal_signal(int sig) {
    if (started && output_fd >= 0) give_back_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Stopped from outside (Ctrl-Z is a key in the program's modes): the terminal is
// given back while the program stands still and taken again when it goes on; the
// screen is then drawn anew, as after a new size.
void on_terminal_stop(int) {
    const bool held = holding_terminal;
    if (held) give_back_terminal();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    std::signal(SIGTSTP, on_terminal_stop);
    if (!held) return;
    take_terminal();
    resized = 1;
}

int scan_code(TerminalKey key) {
    switch (key) {
    case TerminalKey::up: return 'H';
    case TerminalKey::down: return 'P';
    case TerminalKey::page_up: return 'I';
    case TerminalKey::page_down: return 'Q';
    case TerminalKey::left: return 'K';
    case TerminalKey::right: return 'M';
    case TerminalKey::home: return 'G';
    case TerminalKey::end: return 'O';
    case TerminalKey::insert: return 'R';
    case TerminalKey::del: return 'S';
    default: return ';' + (static_cast<int>(key) - static_cast<int>(TerminalKey::f1));
    }
}

// The keys of the terminal's entry, then the forms of Home, End, Insert, Delete
// and the page keys that terminals send whatever their entry says (tmux and the
// Linux console send Home as ESC [1~ also under TERM=xterm-256color); a form the
// entry already names stays.
void name_keys() {
    keys = KeyDecoder{};
    const std::pair<const char *, TerminalKey> named[] = {
        {"kcuu1", TerminalKey::up},         {"kcud1", TerminalKey::down},
        {"kcub1", TerminalKey::left},       {"kcuf1", TerminalKey::right},
        {"khome", TerminalKey::home},       {"kend", TerminalKey::end},
        {"kich1", TerminalKey::insert},     {"kdch1", TerminalKey::del},
        {"kpp", TerminalKey::page_up},      {"knp", TerminalKey::page_down},
        {"kent", TerminalKey::keypad_enter}};
    for (const auto &[name, key] : named)
        if (const char *sequence = capability(name)) keys.name(sequence, key);
    for (int n = 1; n <= 10; ++n)
        if (const char *sequence = capability(("kf" + std::to_string(n)).c_str()))
            keys.name(sequence,
                      static_cast<TerminalKey>(static_cast<int>(TerminalKey::f1) + n - 1));
    const std::pair<const char *, TerminalKey> sent[] = {
        {"\033[1~", TerminalKey::home},    {"\033[7~", TerminalKey::home},
        {"\033[H", TerminalKey::home},     {"\033OH", TerminalKey::home},
        {"\033[4~", TerminalKey::end},     {"\033[8~", TerminalKey::end},
        {"\033[F", TerminalKey::end},      {"\033OF", TerminalKey::end},
        {"\033[2~", TerminalKey::insert},  {"\033[3~", TerminalKey::del},
        {"\033[5~", TerminalKey::page_up}, {"\033[6~", TerminalKey::page_down}};
    for (const auto &[sequence, key] : sent) keys.name(sequence, key);
}

// Milliseconds to the system clock's next whole second, which is the program's
// own clock's too (it differs by whole seconds), and one more, so that the clock
// then reads the new second.
int ms_to_next_second() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int>(1000 - now.tv_nsec / 1000000) + 1;
}

// Waits for a key at most until the next whole second (or a signal); a terminal
// that has gone away ends the run.
void wait_for_input() {
    pollfd fd{input_fd, POLLIN, 0};
    int ready = ::poll(&fd, 1, ms_to_next_second());
    if (ready > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL))) throw RunEnded{128 + SIGHUP};
}

// The first key of a typed character: the character itself, or the first of its
// ASCII form with the rest kept for the next polls (as hand_out); -1 when it has
// none.
int typed_key(wchar_t wch) {
    if (wch <= 127) return hand_out({static_cast<int>(wch)});
    const std::string form = ascii_form(wch);
    std::vector<int> codes(form.begin(), form.end());
    return codes.empty() ? -1 : hand_out(codes);
}

// The PC's codes of a key: Enter for Return (the terminal sends CR or LF) and for
// the keypad's Enter, Backspace for DEL, nothing for NUL.
int codes_of(const TypedKey &typed) {
    if (typed.key == TerminalKey::keypad_enter) return hand_out({13});
    if (typed.key != TerminalKey::character) return hand_out({0, scan_code(typed.key)});
    if (typed.ch == '\n') return hand_out({13});
    if (typed.ch == 127) return hand_out({8});
    if (typed.ch == 0) return -1;
    return typed_key(typed.ch);
}

// Hands the bytes the terminal has sent to the key decoder, without waiting.
bool read_waiting_bytes() {
    pollfd fd{input_fd, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return false;
    char bytes[256];
    const ssize_t n = ::read(input_fd, bytes, sizeof bytes);
    if (n <= 0) return false;
    keys.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    return true;
}

// The next key sent, if any; the beginning of a sequence waits the escape delay
// for its rest.
std::optional<TypedKey> read_key() {
    read_waiting_bytes();
    std::optional<TypedKey> key = keys.next(false);
    while (!key && keys.holds()) {
        pollfd fd{input_fd, POLLIN, 0};
        const bool more = ::poll(&fd, 1, escape_delay_ms) > 0 && read_waiting_bytes();
        key = keys.next(!more);
    }
    return key;
}

// A new size after a SIGWINCH: the screen is drawn anew.
bool take_resize() {
    if (!resized) return false;
    resized = 0;
    read_terminal_size();
    painter.forget();
    return true;
}

} // namespace

const char *stream_not_a_terminal() {
    if (!::isatty(0)) return "input";
    if (!::isatty(1)) return "output";
    return nullptr;
}

std::string ascii_form(wchar_t ch) {
    // The transliteration tables of C.UTF-8, so that the form is the same under
    // every locale (de_DE would give "AE" for "Ä", others "?").
    static const locale_t c_utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (!c_utf8 || ch < 128) return "";
    const locale_t before = uselocale(c_utf8);
    std::string form;
    iconv_t cd = iconv_open("ASCII//TRANSLIT", "WCHAR_T");
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        char out[16];
        char *in_at = reinterpret_cast<char *>(&ch), *out_at = out;
        size_t in_left = sizeof ch, out_left = sizeof out;
        if (iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1))
            form.assign(out, out_at);
        iconv_close(cd);
    }
    uselocale(before);
    // "?" stands for a character without a form; a control character is none.
    const bool printable = std::all_of(form.begin(), form.end(),
                                       [](char c) { return c >= 32 && c < 127 && c != '?'; });
    return printable ? form : "";
}

bool terminal_start(std::string &early_keys) {
    // Only the character set comes from the environment (the terminal's wide
    // characters); numbers and texts never follow the user's locale.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    FILE *in = stdin, *out = stdout;
    if (!::isatty(0)) {
        int ch;
        while (early_keys.size() < early_keys_limit && (ch = std::getchar()) != EOF)
            early_keys += static_cast<char>(ch);
        tty_file = std::fopen("/dev/tty", "r+");
        if (!tty_file) return false;
        in = tty_file;
        if (!::isatty(1)) out = tty_file;
    }
    output_fd = ::fileno(out);
    input_fd = ::fileno(in);
    // The entry of TERM: 1 when found (and not a printing terminal).
    int found = 0;
    setupterm(nullptr, output_fd, &found);
    if (found != 1) return false;
    settings_saved = ::tcgetattr(output_fd, &saved_settings) == 0;
    prepare_terminal_changes();
    name_keys();
    painter = ScreenPainter{};
    painter.sequences = terminal_sequences();
    read_terminal_size();
    started = true;
    take_terminal();
    std::signal(SIGWINCH, on_resize);
    std::signal(SIGTSTP, on_terminal_stop);
    for (int sig : {SIGTERM, SIGHUP}) std::signal(sig, on_stop_signal);
    // Ctrl-C and Ctrl-\ come as keys in raw mode; sent as signals they are ignored,
    // so that only the quit question ends the program.
    for (int sig : {SIGINT, SIGQUIT}) std::signal(sig, SIG_IGN);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(sig, on_fatal_signal);
    return true;
}

void terminal_stop() {
    if (!started) return;
    terminal_suspend();
    del_curterm(cur_term);
    started = false;
    if (tty_file) std::fclose(tty_file);
    tty_file = nullptr;
}

// The terminal goes back in its normal colours, with its cursor on the bottom row
// (where a terminal without a screen of the program's own goes on), in its modes
// from before; what it shows afterwards is not known.
void terminal_suspend() {
    if (!started) return;
    painter.forget();
    painter.out = painter.sequences.move_to(std::max<int>(size.ws_row, 1) - 1, 0);
    send_painted();
    give_back_terminal();
}

void terminal_hand_over() {
    const bool known = painter.shown_valid;
    const Cells shown = painter.shown;
    terminal_suspend();
    if (!started || !known) return;
    std::string text = painter.sequences.clear;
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
    write_all(text);
}

void terminal_resume() {
    if (!started) return;
    read_terminal_size();
    take_terminal();
}

void terminal_show(const Cells &cells, int cursor_row, int cursor_col) {
    if (!started) return;
    if (too_small()) {
        draw_too_small();
        return;
    }
    painter.paint(cells, cursor_row, cursor_col);
    send_painted();
}

int terminal_poll_key(bool wait) {
    if (stop_signal) throw RunEnded{128 + stop_signal};
    if (!pending_keys.empty() && !too_small()) {
        const int code = pending_keys.front();
        pending_keys.pop_front();
        return code;
    }
    if (!started || take_resize()) return -1;
    std::optional<TypedKey> key = read_key();
    if (!key && wait) {
        wait_for_input();
        if (take_resize()) return -1;
        key = read_key();
    }
    return key ? codes_of(*key) : -1;
}

void terminal_beep() {
    if (started) write_all(fixed_sequence("bel"));
}

} // namespace platform::os
