// Message output: the choice between the printer, a saved message file and an
// e-mail message file for an AMVER message, the e-mail address header, and the
// message written to the chosen output with the choice asked again after a failure.
// Message files go into the set-up's e-mail directory as NAME.DAT; a file replaces
// an older one of its name only once it is complete, and never a voyage file.
#pragma once

#include <string>
#include <vector>

// The output chosen for a message.
struct OutputState {
    // "P" printer, "S" saved file or "E" e-mail file; stays set after the call.
    std::string output_mode;
    // True when the officer gave up; false while an output channel is open.
    bool output_cancelled = true;
    // The name typed at "File name: ", in capitals.
    std::string message_file_name;
    // The cursor row when the output was opened; the message on the screen starts there.
    int saved_row = 1;
};
OutputState &output_state();

// The e-mail address header: one line per telex entry 0 .. telex_last, each number
// followed by "," and the last one by "+" (no number set gives the line "+").
std::vector<std::string> email_header_lines();

// Asks "Print, Save ,Email " (and "File name: " for a file) from the next screen
// line and opens the chosen output; for "E" the address header is written to it
// and shown. A name that cannot be used, or that names a voyage file there (found
// as a load finds it), gives the "Disk drive error" report and the question again.
// An empty answer leaves output_cancelled true.
void choose_output();
// Adds one line to the open output; CR LF is added.
void write_output_line(const std::string &line);
// Closes the output: the printer job sent, or the message file put in place.
// On failure nothing is left of the output, the printer or disk failure is
// reported, the screen below saved_row is cleared and the cursor put at its
// column 1; false.
bool close_output();

// The whole message on one output: choose_output, each line to the output and
// then to the screen, the form-feed line for the printer, close_output; after a
// failure the choice again and the whole message on the new output. False when
// the officer gave up and nothing was written.
bool output_message(const std::vector<std::string> &lines);
