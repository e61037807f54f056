// Typed characters beyond ASCII become the keys of their ASCII form, the same
// under every locale: voyage texts, remarks and names stay ASCII.
#include "platform/os/os.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(TypedKeys, LettersBeyondAsciiTakeTheirAsciiForm) {
    struct Case {
        wchar_t ch;
        const char *form;
    } cases[] = {{L'Ä', "A"}, {L'ü', "u"},    {L'ß', "ss"}, {L'é', "e"}, {L'Ø', "O"},
                 {L'Å', "A"}, {L'ñ', "n"},    {L'Ł', "L"},  {L'°', ""},  {L'→', "->"},
                 {L'A', ""},  {L'\u0085', ""}}; // ASCII is no key's other form; C1 has none
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char *locale : {"C.UTF-8", "de_DE.UTF-8", "C"}) {
        if (!std::setlocale(LC_CTYPE, locale)) continue;
        for (const Case &c : cases)
            EXPECT_EQ(platform::os::ascii_form(c.ch), c.form) << locale << " " << int(c.ch);
    }
    std::setlocale(LC_CTYPE, before.c_str());
}

} // namespace
