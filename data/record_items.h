// The record files of the program (set-up file, voyage files): lines ended by
// CR LF, items separated by commas, texts between double quotes, numbers bare.
// Reading takes the items one after another regardless of line breaks.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RecordItem {
    std::string text;
    bool quoted = false;
};

// All items of a file's text: a comma or a line end ends an item; an item that
// begins with a double quote runs to the next double quote and may hold commas;
// blanks around an unquoted item are dropped. Each control byte in an item is
// replaced (platform::without_control_bytes), so none reaches a screen, a printer
// or a message. nullopt for an unterminated quote, and for a text full of control
// bytes (more than one byte in 16, line ends aside), which is damaged.
std::optional<std::vector<RecordItem>> read_record_items(const std::string &text);

// The items of one record, in order: the next item and whether one was left.
class ItemCursor {
  public:
    explicit ItemCursor(const std::vector<RecordItem> &items) : items_(items) {}
    bool next(std::string &text);

  private:
    const std::vector<RecordItem> &items_;
    size_t at_ = 0;
};

// A text item as written: between double quotes.
std::string quoted_item(const std::string &text);
// Joins items with commas and ends the record with CR LF.
std::string record_line(const std::vector<std::string> &items);
