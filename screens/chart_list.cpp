/*
 * Prints the stored notes, then reads up to three entries, each of which keeps, replaces or
 * deletes the note in its place. Changes go into the working copy, which edit_chart_notes fills
 * from chart_notes before the first question. chart_notes still holds the old text while entries
 * are read, so enter_notes can tell from it whether an empty answer keeps a note or ends the
 * editing.
 */
#include "screens/chart_list.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/module_state.h"
#include "sailing/text_forms.h"

NotesEdit &notes_edit() {
    static NotesEdit edit;
    return edit;
}

namespace {
const platform::StateReset state_reset{[] { notes_edit() = {}; }};
} // namespace

namespace {

const std::string down_arrow = "\x19";
const std::string enter_key_picture = "\xC4\xC4\xD9";

// Shows the present notes and asks whether to change them; false on "N".
bool ask_to_change() {
    for (const std::string &note : chart_notes) {
        if (note.empty()) continue;
        print_line(down_arrow);
        print_line(note);
    }
    print_line(rule_line);
    print_text("     Enter or change data (Y/N)? ");
    wait_yes_no();
    if (console_state().key_text == "N") return false;
    print_line(console_state().key_text);
    print_line(rule_line);
    print_line("* ENTER (" + enter_key_picture + ") leaves entry unchanged.");
    print_line("* Hit / to delete entry & all remaining entries.");
    return true;
}

void print_entry_rules() {
    print_text("* Do ");
    set_foreground(colours::blinking_light_cyan);
    print_text("not");
    set_colours(colours::note);
    print_line(" enter commas (,).");
    print_line("* Up to 3 entries - Maximum of 3 lines per entry.");
    print_line("* Begin desired indent entry with a (:)");
    print_line(rule_line);
}

// A typed note as stored: a leading ":" becomes a blank (an indent), a double
// quote an apostrophe (the voyage file quotes its texts), at most three rows.
std::string note_from_answer(std::string answer) {
    // The answer must not be empty, which enter_notes makes sure of; ":Tugs" becomes " Tugs".
    if (answer[0] == ':') answer[0] = ' ';
    return clean_quotes(answer.substr(0, max_chart_note));
}

// Reads the entries into the working copy until one ends the editing.
void enter_notes() {
    for (std::size_t i = 0; i < notes_edit().new_chart_notes.size(); ++i) {
        print_line(down_arrow);
        std::string answer = input_text(max_chart_note);
        if (answer.empty()) {
            // Where no note was stored, an empty answer ends the editing. Otherwise the kept note
            // is printed over the row of the empty answer and the next entry follows.
            if (chart_notes[i].empty()) return;
            locate(cursor_row() - 1, 1);
            print_line(notes_edit().new_chart_notes[i]);
        } else if (answer == "/") {
            // At the second entry "/" clears the second and third notes and leaves the first as it
            // is.
            notes_edit().notes_changed = true;
            for (std::size_t j = i; j < notes_edit().new_chart_notes.size(); ++j)
                notes_edit().new_chart_notes[j].clear();
            return;
        } else {
            notes_edit().notes_changed = true;
            notes_edit().new_chart_notes[i] = note_from_answer(answer);
        }
    }
}

} // namespace

void edit_chart_notes() {
    set_colours(colours::normal);
    clear_screen();
    print_at(1, 29, "CHART LIST, COMMENTS");
    print_line();
    print_line(rule_line);
    notes_edit().new_chart_notes = chart_notes;
    notes_edit().notes_changed = false;
    // The first note stands for all three: entries are taken in order and "/" clears through to
    // the last, so editing opens no gap before a later note.
    if (!chart_notes[0].empty() && !ask_to_change()) return;
    print_entry_rules();
    enter_notes();
    if (!notes_edit().notes_changed) return;
    print_line(rule_line);
    print_text("Save data file (Y/N)?");
    wait_yes_no();
    // After "N" the edited text is left in the working copy until the next call overwrites it.
    if (console_state().key_text == "Y") chart_notes = notes_edit().new_chart_notes;
}
