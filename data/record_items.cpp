#include "data/record_items.h"

#include "platform/control_bytes.h"

#include <algorithm>

namespace {
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

// A text in which more than one byte in 16 (line ends aside) is a control byte is
// no record file but something damaged or of another kind.
bool full_of_control_bytes(const std::string &text) {
    const auto controls = std::count_if(text.begin(), text.end(), [](char c) {
        return !is_line_end(c) && platform::is_control_byte(static_cast<unsigned char>(c));
    });
    return static_cast<size_t>(controls) * 16 > text.size();
}
} // namespace

std::optional<std::vector<RecordItem>> read_record_items(const std::string &text) {
    if (full_of_control_bytes(text)) return std::nullopt;
    std::vector<RecordItem> items;
    size_t i = 0;
    const size_t n = text.size();
    for (;;) {
        while (i < n && (is_blank(text[i]) || is_line_end(text[i]))) ++i;
        if (i >= n) return items;
        RecordItem item;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            item.text = text.substr(i + 1, close - i - 1);
            item.quoted = true;
            i = close + 1;
            // Anything between the closing quote and the separator is not part of the item.
            while (i < n && text[i] != ',' && !is_line_end(text[i])) ++i;
        } else {
            size_t start = i;
            while (i < n && text[i] != ',' && !is_line_end(text[i])) ++i;
            size_t last = i;
            while (last > start && is_blank(text[last - 1])) --last;
            item.text = text.substr(start, last - start);
        }
        item.text = platform::without_control_bytes(std::move(item.text));
        items.push_back(std::move(item));
        if (i < n && text[i] == ',') ++i;
    }
}

bool ItemCursor::next(std::string &text) {
    if (at_ >= items_.size()) return false;
    text = items_[at_++].text;
    return true;
}

std::string quoted_item(const std::string &text) {
    return "\"" + text + "\"";
}

std::string record_line(const std::vector<std::string> &items) {
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i];
    return line + "\r\n";
}
