// One line from the arguments: the kind, then its values, as the window
// composes it, from the values as the terminal typed them.
#include "DefinitionLine.h"
#include "Messages.h"
#include "Modes.h"

void RunOneLine(ToolCore& tool) {
    const std::vector<std::string>& args = tool.options.operands;
    // The kind is looked up in code page 936; the values stay in the terminal's encoding.
    const std::optional<std::string> kindName = tool.ArgumentAsCp936(0);
    for (std::size_t i = 1; i < args.size(); ++i) tool.ArgumentIsText(i);
    if (!kindName || tool.result.status != 0) return;
    const KindSpec* row = FindKindNamed(tool, *kindName, "");
    if (!row || !TakesValues(tool, *row, args.size() - 1, [] { return std::string(); })) return;
    SlotValues slots{};
    for (std::size_t i = 1; i < args.size(); ++i) slots[i - 1] = args[i];

    const TextForm form = tool.LineForm();
    std::string out(MarkOf(form));
    Unrepresentable bad;
    if (!AppendInForm(*ComposeDefinitionLine(row->kind, slots), tool.edges.terminal, form, out, bad)) {
        tool.Fail(tool.Say(words::NoFormInOutput, {bad.character, Hex(bad.codePoint, 4), EncodingName(form.encoding, tool.Chinese())}));
        return;
    }
    out += form.LineEnd();
    if (tool.Write(out, BytesOf(form))) tool.Finish(BytesOf(form));
}
