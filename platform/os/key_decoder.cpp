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

std::optional<TypedKey> KeyDecoder::next(bool delay_passed) {
    const std::string_view held = pending_;
    std::size_t matched = 0;
    TerminalKey key{};
    bool may_grow = false;
    for (const auto &[sequence, named] : sequences_) {
        if (held.starts_with(sequence) && sequence.size() > matched) {
            matched = sequence.size();
            key = named;
        } else if (sequence.size() > held.size() && sequence.starts_with(held)) {
            may_grow = true;
        }
    }
    if (may_grow && !delay_passed) return std::nullopt;
    if (matched == 0) return character(delay_passed);
    pending_.erase(0, matched);
    return TypedKey{key, 0};
}

// The character the held bytes begin with, in the character set of LC_CTYPE (the
// terminal's UTF-8); bytes that are no character are passed over.
std::optional<TypedKey> KeyDecoder::character(bool delay_passed) {
    while (!pending_.empty()) {
        std::mbstate_t state{};
        wchar_t ch = 0;
        const std::size_t used = std::mbrtowc(&ch, pending_.data(), pending_.size(), &state);
        if (used == static_cast<std::size_t>(-2)) {
            if (!delay_passed) return std::nullopt;
            pending_.clear();
            break;
        }
        if (used == static_cast<std::size_t>(-1)) {
            pending_.erase(0, 1);
            continue;
        }
        pending_.erase(0, std::max<std::size_t>(used, 1));
        return TypedKey{TerminalKey::character, ch};
    }
    return std::nullopt;
}

} // namespace platform::os
