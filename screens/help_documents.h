// The help screen: the user's guide "readme.doc" shown in the text viewer or
// sent to the printer.
#pragma once

// The document beside the program, in the current directory.
constexpr const char *help_document = "readme.doc";

// "V" views the document, "P" prints it, any other key leaves at once; the screen
// is cleared on the way out and the caller redraws its menu.
void show_help_documents();
