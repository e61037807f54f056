// Mapping of the drive-letter paths of the set-up data to local folders:
// drive X is the folder X beside the set-up file (the current directory).
#pragma once

#include <string>

namespace platform {

// "C:" -> "C", "C:\MAIL" -> "C/MAIL", "C:\MAIL\X.DAT" -> "C/MAIL/X.DAT";
// a path without a drive letter stays relative to the current directory.
std::string local_path(const std::string &dos_path);

// True when name can only name a file inside one folder: not empty, and no
// "/", "\", ":", "..", or control character in it.
bool is_plain_file_name(const std::string &name);

} // namespace platform
