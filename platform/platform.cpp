#include "platform/platform.h"

namespace platform {

Backend *backend = nullptr;

std::optional<std::string> Backend::read_file_head(const std::string &path, size_t limit) {
    auto text = read_file(path);
    if (text && text->size() > limit) text->resize(limit + 1);
    return text;
}

const Coastline *Backend::coastline() {
    return nullptr;
}

} // namespace platform
