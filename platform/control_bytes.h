// Control bytes, which a terminal, a printer or the e-mail link would act on
// rather than show: the bytes below 0x20, DEL (0x7F) and the C1 range 0x80-0x9F.
// The code page 437 characters from 0xA0 up (lines, the degree sign) are none.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool is_control_byte(unsigned char c);
// The text with each control byte that kept does not hold replaced: a tab by a
// blank, any other by "?".
std::string without_control_bytes(std::string text, std::string_view kept = "");

} // namespace platform
