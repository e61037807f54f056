#include "screens/position_entry.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/dr_position.h"
#include "sailing/text_forms.h"

#include <algorithm>
#include <cmath>

namespace {

// What differs between the two coordinates.
struct CoordinateForm {
    char first, second; // the letters: "N" and "S", or "E" and "W"
    size_t most;        // characters before the letter, at most
    size_t width;       // degree digits
    float largest;      // degrees
    const char *hint;   // shown on row 24 when refused
    const char *prompt; // the prompt line
    int prompt_col;
    const char *letter_pads; // default letter printed over the template's "N/S"
    int answer_col;          // where input_line starts ("? " then the typing)
};

const CoordinateForm latitude_form{
    'N', 'S', 8, 2, 90, "Error........ DD-MM.T N/S", "LATITUDE:    DD-MM.T N/S", 19, "   ", 30};
const CoordinateForm longitude_form{
    'E', 'W', 9, 3, 180, "Error........DDD-MM.T E/W", "LONGITUDE:   DDD-MM.T E/W", 18, "  ", 29};

const CoordinateForm &form_of(CoordinateKind kind) {
    return kind == CoordinateKind::latitude ? latitude_form : longitude_form;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
char last_char(const std::string &text) {
    return text.empty() ? '\0' : text.back();
}

std::string pad_left(std::string text, size_t width, char pad) {
    if (text.size() < width) text.insert(0, width - text.size(), pad);
    return text;
}

std::string pad_right(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Minutes as the texts show them: "MM" or "MM.T".
bool minutes_form(const std::string &m) {
    if (!is_digit(m[0]) || !is_digit(m[1])) return false;
    return m.size() == 2 || (m[2] == '.' && is_digit(m[3]));
}

Coordinate stored_latitude(const Waypoint &w) {
    return {w.lat_text, w.lat_hemi, w.lat_deg, w.lat_compact};
}
Coordinate stored_longitude(const Waypoint &w) {
    return {w.lon_text, w.lon_hemi, w.lon_deg, w.lon_compact};
}

// The prompt line on row, with the present position's letter over "N/S" or "E/W".
void draw_prompt(int row, const CoordinateForm &form, const std::string &present) {
    print_at(row, form.prompt_col, form.prompt);
    char letter = last_char(present);
    if (letter == form.first || letter == form.second)
        print_at(row, 40, std::string(1, letter) + form.letter_pads);
}

// Reads the coordinate at its place until it is accepted; nullopt for an empty
// answer. A refused answer beeps, shows the hint and is read again in place; an
// accepted one is shown as stored, over the typing and the template.
std::optional<Coordinate> read_in_place(int row, CoordinateKind kind, const std::string &present) {
    const CoordinateForm &form = form_of(kind);
    const size_t template_rest = 43 - (form.answer_col + 2); // up to "N/S" or "E/W"
    std::string refused;
    for (;;) {
        // The refused answer is wiped so that the new one stands alone.
        if (!refused.empty())
            print_at(row, form.answer_col + 2,
                     std::string(std::max(refused.size(), template_rest), ' '));
        locate(row, form.answer_col);
        std::string typed = input_line("", true);
        if (typed.empty()) return std::nullopt;
        int next_row = cursor_row();
        if (kind == CoordinateKind::latitude) clear_row_24();
        locate(next_row, 1);
        if (auto coordinate = read_coordinate(typed, kind, present)) {
            const size_t field = std::max(typed.size(), template_rest);
            print_at(row, form.answer_col + 2, pad_right(coordinate->text, field));
            locate(next_row, 1);
            return coordinate;
        }
        beep();
        console_state().hint_text = form.hint;
        show_hint();
        refused = typed;
    }
}

} // namespace

std::optional<Coordinate> read_coordinate(const std::string &typed, CoordinateKind kind,
                                          const std::string &present_text) {
    const CoordinateForm &form = form_of(kind);
    // Blanks around the typed text are not part of it.
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string t = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    char letter = upper(t.back());
    if (letter != form.first && letter != form.second) {
        letter = last_char(present_text);
        if (letter != form.first && letter != form.second) return std::nullopt;
        t += ' ';
        t += letter;
    }
    const size_t n = t.size() - 1; // characters before the letter
    if (n < 1 || n > form.most) return std::nullopt;

    // Degrees: digits up to a separator ("-", ".", or a blank just before the letter).
    std::string degrees;
    size_t q = 0;      // first character of the minutes (1-based)
    bool ends = false; // no minutes: digits only, or a separator just before the letter
    for (size_t p = 1; p <= n; ++p) {
        char c = t[p - 1];
        if (p > 1 && (c == '-' || c == '.' || (c == ' ' && p == n))) {
            degrees = t.substr(0, p - 1);
            q = p + 1;
            ends = p == n;
            break;
        }
        if (!is_digit(c)) return std::nullopt;
        if (p == n) {
            degrees = t.substr(0, n);
            ends = true;
        }
    }
    // A typed leading zero stays, but no more digits than the degree width.
    while (degrees.size() > form.width && degrees[0] == '0') degrees.erase(0, 1);

    float value = static_cast<float>(number_value(degrees));
    std::string minutes_text = "00.0";
    int whole = 0;
    bool carry = false;
    if (!ends) {
        size_t count = 0;
        for (size_t p = q; p <= n; ++p) {
            char c = t[p - 1];
            if (c == ' ' && p == n) break;
            if (!is_digit(c) && c != '.') return std::nullopt;
            ++count;
        }
        if (count != 2 && count != 4) return std::nullopt;
        std::string minutes = t.substr(q - 1, count);
        if (!minutes_form(minutes)) return std::nullopt;
        float m = static_cast<float>(number_value(minutes));
        if (m > 59.9f) return std::nullopt;
        value = value + m / 60.0f;
        whole = static_cast<int>(std::floor(m + 0.5f));
        if (whole == 60) {
            whole = 0;
            carry = true;
        }
        minutes_text = count == 2 ? minutes + ".0" : minutes;
    }
    if (value > form.largest) return std::nullopt;

    std::string compact_degrees = carry ? bare_number_text(number_value(degrees) + 1) : degrees;
    const std::string hemi(1, letter);
    Coordinate result;
    result.text = pad_left(degrees, form.width, ' ') + "-" + minutes_text + " " + hemi;
    result.hemi = hemisphere_of(hemi);
    result.deg = value;
    result.compact = pad_left(compact_degrees, form.width, '0') +
                     pad_left(bare_number_text(whole), 2, '0') + hemi;
    return result;
}

std::optional<EnteredPosition> enter_position(bool edit_mode, int edited,
                                              const EnteredPosition *proposal) {
    const int r = cursor_row();
    for (;;) {
        bool typed = false;
        draw_prompt(r, latitude_form, present_position().lat_text);
        Coordinate lat;
        if (auto read = read_in_place(r, CoordinateKind::latitude, present_position().lat_text)) {
            lat = *read;
            typed = true;
        } else if (edit_mode) {
            lat = stored_latitude(wp[edited]);
            print_at(r, 32, lat.text + std::string(8, ' '));
        } else if (proposal) {
            print_at(r, 32, proposal->lat.text + std::string(8, ' '));
            draw_prompt(r + 1, longitude_form, proposal->lon.text);
            print_at(r + 1, 31, proposal->lon.text + std::string(8, ' '));
            clear_row_24();
            locate(r + 2, 1);
            console_state().key_text = "";
            return *proposal;
        } else {
            console_state().key_text = "A";
            return std::nullopt;
        }

        clear_row_24();
        draw_prompt(r + 1, longitude_form, present_position().lon_text);
        Coordinate lon;
        if (auto read =
                read_in_place(r + 1, CoordinateKind::longitude, present_position().lon_text)) {
            lon = *read;
            typed = true;
        } else if (edit_mode) {
            lon = stored_longitude(wp[edited]);
            print_at(r + 1, 31, lon.text + std::string(8, ' '));
        } else {
            print_at(r + 1, 1, blank_line);
            continue;
        }

        clear_row_24();
        locate(r + 2, 1);
        console_state().key_text = "";
        return EnteredPosition{lat, lon, typed};
    }
}
