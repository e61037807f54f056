// The floor of rewriting files safely: what any program must do at least to replace
// each file with a new text that survives a crash, with no work of its own between.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Each file read whole, its text written to a new file beside it, made durable
// (fsync) and renamed over the old one, one file after another.
bool rewrite_each_durably(const std::vector<std::string> &paths);

// The same new files all written first, made durable together by one syncfs of
// their file system, then renamed, and the folder made durable once.
bool rewrite_batched(const std::vector<std::string> &paths);

} // namespace bench
