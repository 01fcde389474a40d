// The catalogue for people: every kind in a list, or one kind described.
#include "Messages.h"
#include "Modes.h"

namespace {

// A catalogue text for people: in English, the English beside the Chinese that the window shows.
std::string Beside(const ToolCore& tool, CatalogueText chinese, CatalogueText english) {
    return ToolCore::Show(chinese) + (tool.Chinese() ? "" : " (" + std::string(english) + ")");
}

// A help text for the terminal: its heading, then each line under it indented at least as the
// others are (the window shows one line flush left), and a word where it holds nothing more.
std::string HelpForPeople(const ToolCore& tool, std::string_view help) {
    std::string out;
    std::size_t lines = 0;
    for (std::size_t at = 0; at <= help.size();) {
        std::size_t end = help.find('\n', at);
        if (end == std::string_view::npos) end = help.size();
        const std::string_view line = help.substr(at, end - at);
        at = end + 1;
        if (lines++ == 0) {
            out += ToolCore::Show(line) + "\n";
            continue;
        }
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        const std::size_t indent = line.find_first_not_of(' ');
        out += std::string(indent < 2 ? 2 - indent : 0, ' ') + ToolCore::Show(line) + "\n";
    }
    if (out.find('\n') + 1 == out.size()) out += "  " + tool.Say(words::NoHelpText) + "\n";
    return out;
}

}  // namespace

void RunList(ToolCore& tool) {
    std::string out;
    for (const KindSpec& row : KindCatalogue) {
        out += std::to_string(row.kind) + "\t" + row.keyword + "\t" + Beside(tool, row.caption, row.english.name) + "\t" +
               std::to_string(row.slotCount);
        for (int slot = 1; slot <= row.slotCount; ++slot)
            out += "\t" + Beside(tool, SlotLabel(row, slot), row.english.labels[static_cast<std::size_t>(slot) - 1]);
        out += "\n";
    }
    tool.DeliverText(out);
}

void RunDescribe(ToolCore& tool) {
    const std::optional<std::string> name = tool.ArgumentAsCp936(0);
    if (!name) return;
    const KindSpec* row = FindKindNamed(tool, *name, "");
    if (!row) return;
    std::string out = tool.Say(words::DescribeHeading, {std::to_string(row->kind), row->keyword,
                                                        Beside(tool, row->caption, row->english.name),
                                                        std::to_string(row->slotCount)}) +
                      "\n";
    for (int slot = 1; slot <= row->slotCount; ++slot)
        out += "  " + std::to_string(slot) + ". " +
               Beside(tool, SlotLabel(*row, slot), row->english.labels[static_cast<std::size_t>(slot) - 1]) + "\n";
    out += HelpForPeople(tool, row->helpText);
    // In English, the window's help beside it, where it has one.
    const std::string_view english = row->english.help;
    if (!tool.Chinese() && english.find_first_not_of(" \n", english.find('\n')) != std::string_view::npos)
        out += HelpForPeople(tool, english);
    tool.DeliverText(out);
}
