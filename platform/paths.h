// Mapping of the drive-letter paths of the set-up data to local folders:
// drive X is the folder X beside the set-up file (the current directory).
#pragma once

#include <string>
#include <vector>

namespace platform {

// "C:" -> "C", "C:\MAIL" -> "C/MAIL", "C:\MAIL\X.DAT" -> "C/MAIL/X.DAT";
// a path without a drive letter stays relative to the current directory.
std::string local_path(const std::string &dos_path);

// True when name can only name a file inside one folder: not empty, and no
// "/", "\", ":", "..", or control character in it.
bool is_plain_file_name(const std::string &name);
// True for a plain file name that a typed answer can name again: no blank at
// either end (so not blanks only) and no wildcard "*" or "?".
bool is_savable_file_name(const std::string &name);

// The entry of names that is name itself, else the first one that differs from it
// only in the case of the letters a-z, else name: a file or folder as named on disk.
std::string name_in_listing(const std::vector<std::string> &names, const std::string &name);

// A local folder path ("C/mail") with each folder below the first (the drive's
// folder) as named on disk, found without regard to case ("C/MAIL"); a folder
// that is not there keeps its name.
std::string folder_on_disk(const std::string &folder);

} // namespace platform
