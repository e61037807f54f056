/*
 * Turns fed bytes into keys: feed appends to pending_, and next takes one key off its front,
 * trying the named sequences before the character decoding. Bytes that could still grow stay held
 * until a call with delay_passed.
 */
#include "platform/os/key_decoder.h"

#include <algorithm>
#include <cwchar>

namespace platform::os {

void KeyDecoder::name(std::string_view sequence, TerminalKey key) {
    if (sequence.empty() || names(sequence)) return;
    sequences_.emplace_back(sequence, key);
}

bool KeyDecoder::names(std::string_view sequence) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [sequence](const auto &named) { return named.first == sequence; });
}

void KeyDecoder::feed(std::string_view bytes) {
    pending_ += bytes;
}

KeyDecoder::Match KeyDecoder::longest_sequence() const {
    const std::string_view held = pending_;
    Match match;
    for (const auto &[sequence, key] : sequences_) {
        // With ESC [ A named and only ESC [ held, length stays 0 and may_grow becomes true; a
        // longer match found later keeps that flag.
        if (held.starts_with(sequence) && sequence.size() > match.length)
            match = {sequence.size(), key, match.may_grow};
        else if (sequence.size() > held.size() && sequence.starts_with(held))
            match.may_grow = true;
    }
    return match;
}

// A sequence, else the character the held bytes begin with, in the character set
// of LC_CTYPE (the terminal's UTF-8); a byte that begins neither is passed over.
std::optional<TypedKey> KeyDecoder::next(bool delay_passed) {
    while (!pending_.empty()) {
        const Match match = longest_sequence();
        if (match.may_grow && !delay_passed) return std::nullopt;
        if (match.length > 0) {
            pending_.erase(0, match.length);
            return TypedKey{match.key, 0};
        }
        std::mbstate_t state{};
        wchar_t ch = 0;
        const std::size_t used = std::mbrtowc(&ch, pending_.data(), pending_.size(), &state);
        // mbrtowc returns -2 for a character whose bytes are incomplete and -1 for an invalid one.
        const bool cut = used == static_cast<std::size_t>(-2);
        if (cut && !delay_passed) return std::nullopt;
        if (cut || used == static_cast<std::size_t>(-1)) {
            pending_.erase(0, 1);
            continue;
        }
        // For a NUL character mbrtowc returns 0; at least one byte must go, or the same NUL would
        // come back at every call.
        pending_.erase(0, std::max<std::size_t>(used, 1));
        return TypedKey{TerminalKey::character, ch};
    }
    return std::nullopt;
}

} // namespace platform::os
