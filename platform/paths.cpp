/*
 * Turns drive-letter paths into local ones, screens file names and matches names against folder
 * listings without regard to case. Only folder_on_disk touches the disk, through backend, which
 * must be set before a path with a "/" reaches it.
 */
#include "platform/paths.h"

#include "platform/platform.h"

#include <algorithm>

namespace platform {

std::string local_path(const std::string &dos_path) {
    std::string path = dos_path;
    if (path.size() >= 2 && path[1] == ':') {
        std::string rest = path.substr(2);
        while (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
        path = std::string(1, path[0]) + (rest.empty() ? "" : "/" + rest);
    }
    for (char &c : path)
        if (c == '\\') c = '/';
    return path;
}

bool is_plain_file_name(const std::string &name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    // Unsigned, so that bytes above 127 pass instead of counting as negative and below 32.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool is_savable_file_name(const std::string &name) {
    // The plain-name test comes first because front and back need a name that is not empty.
    return is_plain_file_name(name) && name.front() != ' ' && name.back() != ' ' &&
           name.find_first_of("*?") == std::string::npos;
}

namespace {
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool same_but_case(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}
} // namespace

std::string name_in_listing(const std::vector<std::string> &names, const std::string &name) {
    // An exact match wins even when a name in another case stands earlier in the list.
    if (std::find(names.begin(), names.end(), name) != names.end()) return name;
    auto other_case = std::find_if(names.begin(), names.end(),
                                   [&](const std::string &n) { return same_but_case(n, name); });
    return other_case != names.end() ? *other_case : name;
}

// Each folder is looked up inside the path corrected so far: for "C/mail/in", "C" is listed and
// gives "C/MAIL", which is then listed for "in".
std::string folder_on_disk(const std::string &folder) {
    std::size_t end = folder.find('/');
    std::string found = folder.substr(0, end);
    while (end != std::string::npos) {
        std::size_t start = end + 1;
        end = folder.find('/', start);
        // For the last folder end is npos; the oversized length is cut at the end of the text.
        std::string name = folder.substr(start, end - start);
        if (name.empty()) continue;
        auto names = backend->list_folders(found);
        found += "/" + (names ? name_in_listing(*names, name) : name);
    }
    return found;
}

} // namespace platform
