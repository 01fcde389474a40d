// The catalogue for people: every kind in a list, or one kind described.
#include "Messages.h"
#include "Modes.h"

void RunList(ToolCore& tool) {
    std::string out;
    for (const KindSpec& row : KindCatalogue) {
        out += std::to_string(row.kind) + "\t" + row.keyword + "\t" + ToolCore::Show(row.caption) + "\t" +
               std::to_string(row.slotCount);
        for (int slot = 1; slot <= row.slotCount; ++slot) out += "\t" + ToolCore::Show(SlotLabel(row, slot));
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
                                                        ToolCore::Show(row->caption), std::to_string(row->slotCount)}) +
                      "\n";
    for (int slot = 1; slot <= row->slotCount; ++slot)
        out += "  " + std::to_string(slot) + ". " + ToolCore::Show(SlotLabel(*row, slot)) + "\n";
    tool.DeliverText(out + ToolCore::Show(row->helpText) + "\n");
}
