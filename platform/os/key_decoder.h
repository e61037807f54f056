// The keys in the bytes a terminal sends: characters (UTF-8) and the keys whose
// sequences its terminfo entry names (arrows, Home, End, Insert, Delete, the page
// keys, F1-F10, the keypad's Enter). A sequence is matched whole; bytes that begin
// one wait for the rest until the caller says the escape delay has passed, and
// then, like bytes that begin none, come as the characters they are (ESC alone is
// the Escape key). This is plain computation: the terminal module reads the bytes
// and keeps the time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

enum class TerminalKey {
    character, // a typed character, in TypedKey::ch
    up,
    down,
    left,
    right,
    home,
    end,
    insert,
    del,
    page_up,
    page_down,
    keypad_enter,
    f1, // f1 + n - 1 is Fn, up to F10
};

struct TypedKey {
    TerminalKey key = TerminalKey::character;
    wchar_t ch = 0;
    bool operator==(const TypedKey &) const = default;
};

class KeyDecoder {
  public:
    // Names a sequence; an empty one, or one already named, is left as it was.
    void name(std::string_view sequence, TerminalKey key);
    bool names(std::string_view sequence) const;
    void feed(std::string_view bytes);
    // The next key of the bytes fed, if they hold a whole one; with
    // delay_passed, the beginning of a sequence is taken as characters.
    std::optional<TypedKey> next(bool delay_passed);
    // Bytes are held that may begin a longer sequence or character.
    bool holds() const { return !pending_.empty(); }

  private:
    // The longest named sequence the held bytes begin with (length 0: none), and
    // whether they may yet become a longer one.
    struct Match {
        std::size_t length = 0;
        TerminalKey key = TerminalKey::character;
        bool may_grow = false;
    };
    Match longest_sequence() const;

    std::vector<std::pair<std::string, TerminalKey>> sequences_;
    std::string pending_;
};

} // namespace platform::os
