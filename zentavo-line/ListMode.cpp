// The catalogue for people: every kind in a list, or one kind described.
#include "Messages.h"
#include "Modes.h"

namespace {

// A catalogue text for people: in English, the English beside the Chinese that the window shows.
std::string Beside(const ToolCore& tool, CatalogueText chinese, CatalogueText english) {
    return ToolCore::Show(chinese) + (tool.Chinese() ? "" : " (" + std::string(english) + ")");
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
    out += ToolCore::Show(row->helpText) + "\n";
    if (!tool.Chinese()) out += std::string(row->english.help) + "\n";
    tool.DeliverText(out);
}
