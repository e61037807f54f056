// The voyroute program: "export" writes a voyage file as an RTZ or GPX route,
// "import" makes a voyage file of one. Files and the clock go through the backend.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The usage text of "--help".
extern const char *const voyroute_usage;

// Runs voyroute with its arguments (without the program name). Results go to out,
// refusals and notes to err, one line each, starting "voyroute: ". Returns 0 when
// done, 1 after a refusal (nothing written), 2 for arguments it cannot use.
int voyroute_run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
