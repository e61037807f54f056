/*
 * Defines the backend pointer, null until set, and the defaults for backends that leave the
 * optional calls out.
 */
#include "platform/platform.h"

#include "platform/control_bytes.h"

namespace platform {

Backend *backend = nullptr;

bool Backend::print(const std::string &text) {
    return print_job(without_control_bytes(text, "\r\n\f"));
}

std::optional<std::string> Backend::read_file_head(const std::string &path, size_t limit) {
    auto text = read_file(path);
    // The extra byte marks a cut text: with limit 10, a 50-byte file gives 11 bytes, a 10-byte
    // file 10.
    if (text && text->size() > limit) text->resize(limit + 1);
    return text;
}

FileError Backend::last_file_error() {
    return FileError::other;
}

const Coastline *Backend::coastline() {
    return nullptr;
}

std::optional<GpsFix> Backend::gps_fix() {
    return std::nullopt;
}
std::vector<GpsFix> Backend::gps_history() {
    return {};
}

} // namespace platform
