// Kinds named on the command line or in a table's first cell.
#include <algorithm>
#include <array>

#include "Messages.h"
#include "NearWords.h"
#include "Modes.h"


// Turns a typed name into its row of KindCatalogue, trying the number first, then the exact
// keyword or caption, then the keyword in lower case. When none matches, the failure is reported
// through the tool with up to three near keywords, and the caller gets nullptr. TakesValues then
// checks a found row against the number of values given. Both take the location as a callable, so
// its text is built only when there is an error to report.
const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::string& where) {
    return FindKindNamed(tool, name, [&] { return where; });
}

const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::function<std::string()>& where) {
    // At most two digits reach std::stoi, so it cannot throw; "07" is looked up as 7. A number
    // without a row falls through to the names.
    if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
        if (const KindSpec* row = FindKind(std::stoi(name))) return row;
    // The names as views, measured once.
    static const auto names = [] {
        std::array<std::pair<std::string_view, std::string_view>, kKindCount> views;
        for (std::size_t k = 0; k < views.size(); ++k) views[k] = {KindCatalogue[k].keyword, KindCatalogue[k].caption};
        return views;
    }();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (name == names[k].first || name == names[k].second) return &KindCatalogue[k];
    // Block, BLOCK and Tool Material are the keywords block and tool material.
    const std::string lower = AsciiLower(name);
    for (const KindSpec& row : KindCatalogue)
        if (lower == row.keyword) return &row;

    // The keywords nearest to what was typed, if any is near.
    std::vector<std::pair<std::size_t, const KindSpec*>> near;
    if (lower.size() <= 40)
        for (const KindSpec& row : KindCatalogue) {
            const std::string keyword = row.keyword;
            const std::size_t distance = EditDistance(lower, keyword);
            const bool prefix = lower.size() >= 3 && keyword.compare(0, lower.size(), lower) == 0;
            // The allowed distance grows with the keyword: 5 letters allow 2 edits, 13 allow 4. A
            // typed beginning of three or more letters counts as distance 0, so "too" ranks "tool
            // material" first despite its length.
            if (distance <= std::max<std::size_t>(2, keyword.size() / 3) || prefix) near.push_back({prefix ? 0 : distance, &row});
        }
    // Stable, so equally near keywords stay in catalogue order before the first three are taken.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string closest;
    for (std::size_t k = 0; k < near.size() && k < 3; ++k)
        closest += (k ? ", " : "") + std::string(near[k].second->keyword);
    tool.Fail(where() + tool.Say(words::UnknownKind, {ToolCore::Show(name)}) +
              (closest.empty() ? "" : tool.Say(words::ClosestKinds, {closest})));
    return nullptr;
}

bool TakesValues(ToolCore& tool, const KindSpec& row, std::size_t count, const std::function<std::string()>& where) {
    // Fewer values than slots pass too; only a surplus fails.
    if (count <= static_cast<std::size_t>(row.slotCount)) return true;
    tool.Fail(where() + tool.Say(words::TooManyValues, {std::to_string(row.kind), row.keyword, ToolCore::Show(row.caption),
                                                      std::to_string(row.slotCount), std::to_string(count)}));
    return false;
}
