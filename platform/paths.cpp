#include "platform/paths.h"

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
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

} // namespace platform
