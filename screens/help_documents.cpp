/*
 * Offers the guide for viewing or printing from a single key press. Both choices first read the
 * file through read_help_document, which reports a failure itself, so they just stop when it
 * returns nothing.
 */
#include "screens/help_documents.h"

#include "console/console.h"

#include <optional>
#include <string>

namespace {

// The document's text, or the "Error" report when it cannot be read.
std::optional<std::string> read_help_document() {
    std::optional<std::string> text = platform::backend->read_file(help_document);
    if (!text) report_file_error();
    return text;
}

void view_help_document() {
    // The text is read only to prove the file readable; the viewer opens it again by name.
    if (!read_help_document()) return;
    refresh_screen();
    if (!platform::backend->view_file(help_document))
        report_start_error("the text viewer (less or more)");
}

void print_help_document() {
    std::optional<std::string> text = read_help_document();
    if (text) print_job_shown(*text);
}

} // namespace

void show_help_documents() {
    clear_screen();
    set_colours(colours::banner);
    print_at(10, 34, " AMVER DOC's ");
    set_colours(colours::normal);
    print_at(12, 36, "V - View");
    print_at(14, 36, "P - Print");
    wait_key();
    if (console_state().key_text == "V")
        view_help_document();
    else if (console_state().key_text == "P")
        print_help_document();
    // Reached after every choice, failed ones included, so the caller gets a blank screen in
    // normal colours.
    set_colours(colours::normal);
    clear_screen();
}
