/*
 * Splits a crafting pattern, its settings and an ID list into parts and judges their form. The
 * three parsers share no state. Bad input is reported through flags, with the parts read so far
 * left in the result. Those parts are views into the caller's text, which must outlive them.
 */
#include "CraftingPattern.h"

#include "NumberForms.h"

CraftingPattern ParseCraftingPattern(std::string_view text) {
    CraftingPattern pattern;
    bool shaped = true;
    for (std::size_t at = 0;;) {
        if (at >= text.size() || text[at] != '\'') {
            // A row that does not start with a quote; nothing after a last "-" is only misshapen.
            shaped = false;
            if (at < text.size() || pattern.rows.empty()) pattern.quoted = false;
            break;
        }
        const std::size_t close = text.find('\'', at + 1);
        if (close == std::string_view::npos) {
            pattern.quoted = false;
            shaped = false;
            break;
        }
        const std::string_view row = text.substr(at + 1, close - at - 1);
        pattern.rows.push_back(row);
        at = close + 1;
        if (at == text.size()) break;
        if (text[at] != '-') {
            shaped = false;
            break;
        }
        ++at;
    }
    pattern.tooManyRows = pattern.rows.size() > 3;
    // Sizes count bytes, so a two-byte GBK character takes two of a row's three places.
    for (const std::string_view row : pattern.rows) {
        if (row.empty()) shaped = false;
        pattern.tooWide = pattern.tooWide || row.size() > 3;
        for (const char c : row) {
            if (static_cast<unsigned char>(c) >= 0x80) pattern.beyondAscii = true;
            // A space is an empty cell and needs no setting, so it is not collected.
            if (c != ' ' && pattern.letters.find(c) == std::string::npos) pattern.letters += c;
        }
    }
    // quoted needs no test here: wherever it turns false, shaped does too.
    pattern.wellFormed = shaped && !pattern.rows.empty() && !pattern.tooManyRows && !pattern.tooWide && !pattern.beyondAscii;
    return pattern;
}

PatternSettings ParsePatternSettings(std::string_view value) {
    PatternSettings parsed;
    parsed.wellFormed = true;
    // With <=, an empty value or a trailing space still gives one last empty setting, which fails
    // below: "a=1 " keeps a=1 but is not well formed.
    for (std::size_t at = 0; at <= value.size();) {
        std::size_t end = value.find(' ', at);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view setting = value.substr(at, end - at);
        at = end + 1;
        if (setting.empty() && end < value.size()) continue;  // two spaces
        if (setting.size() < 3 || setting[1] != '=' || !IsDigits(setting.substr(2))) {
            parsed.wellFormed = false;
            break;
        }
        parsed.settings.push_back({setting[0], setting.substr(2)});
    }
    return parsed;
}

IdList ParseIdList(std::string_view text) {
    IdList list;
    bool digits = !text.empty();
    // A trailing dash yields an empty last part, so "5-" gives "5" and "" and digits turns false.
    for (std::size_t at = 0; at <= text.size() && !text.empty();) {
        std::size_t end = text.find('-', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view id = text.substr(at, end - at);
        digits = digits && !id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos;
        list.ids.push_back(id);
        at = end + 1;
    }
    list.wellFormed = digits && list.ids.size() <= kMostListIds;
    return list;
}
