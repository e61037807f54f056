/*
 * Replaces control bytes in place, one for one, so the text keeps its length; with kept empty,
 * none stays.
 */
#include "platform/control_bytes.h"

namespace platform {

bool is_control_byte(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string without_control_bytes(std::string text, std::string_view kept) {
    for (char &c : text)
        if (is_control_byte(static_cast<unsigned char>(c)) && kept.find(c) == kept.npos)
            c = c == '\t' ? ' ' : '?';
    return text;
}

} // namespace platform
