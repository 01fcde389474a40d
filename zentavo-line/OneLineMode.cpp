// One line from the arguments: the kind, then its values, as the window composes it.
#include "DefinitionLine.h"
#include "Messages.h"
#include "Modes.h"

void RunOneLine(ToolCore& tool) {
    std::vector<std::string> cp936;
    for (std::size_t i = 0; i < tool.options.operands.size(); ++i)
        if (std::optional<std::string> text = tool.ArgumentAsCp936(i)) cp936.push_back(std::move(*text));
    if (tool.result.status != 0) return;
    const KindSpec* row = FindKindNamed(tool, cp936[0], "");
    if (!row || !TakesValues(tool, *row, cp936.size() - 1, "")) return;
    SlotValues slots{};
    for (std::size_t i = 1; i < cp936.size(); ++i) slots[i - 1] = cp936[i];

    const WrittenForm form = tool.LineForm();
    std::string out(MarkOf(form));
    Unrepresentable bad;
    if (!AppendInForm(*ComposeDefinitionLine(row->kind, slots), true, form, out, bad)) return;  // cp936 always fits
    out += form.LineEnd();
    const OutputBytes kind = form.encoding == TextEncoding::Cp936 ? OutputBytes::Cp936
                             : form.encoding == TextEncoding::Utf8 ? OutputBytes::Utf8 : OutputBytes::Other;
    if (tool.Write(out, kind)) tool.Finish(kind);
}
