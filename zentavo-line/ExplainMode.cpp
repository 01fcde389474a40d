// --explain and --explain-line: each line's kind, and every value beside its
// label, with the line's findings under it.
#include "Cp936.h"
#include "Queries.h"
#include "Messages.h"
#include "Modes.h"

namespace {

// A field of a line for people, converted from what the line is read in.
std::string FieldForPeople(std::string_view field, const LineReading& reading) {
    return LineForPeople(field, reading.encoding);
}

std::string FindingUnder(const Finding& finding) {
    return std::string("  ! ") + SeverityName(finding.severity) + " (" +
           std::to_string(finding.column) + "): " + finding.text + "\n";
}

std::string Explained(ToolCore& tool, const FileLine& line, const GameNames* names) {
    // The fields as the line holds them: the commas are ASCII in every encoding it may be in.
    const ParsedLine parsed = ParseDefinitionLine(line.bytes);
    const ParsedLine read = ParseDefinitionLine(line.cp936);
    const KindSpec* kind = read.kind;
    std::vector<bool> shown(line.findings.size(), false);
    // The findings of a value go under it.
    const auto under = [&](std::size_t field) {
        std::string out;
        for (std::size_t f = 0; f < line.findings.size(); ++f)
            if (!shown[f] && line.findings[f].field == field + 1) {
                out += "  " + FindingUnder(line.findings[f]);
                shown[f] = true;
            }
        return out;
    };
    std::string out;
    if (!kind) {
        out += tool.Say(words::ExplainUnknownLine,
                        {std::to_string(line.number), FieldForPeople(parsed.keyword, line.reading)}) + "\n";
    } else {
        out += tool.Say(words::ExplainLine, {std::to_string(line.number), std::to_string(kind->kind), kind->keyword,
                                             ToolCore::Show(kind->caption)}) + "\n";
        const std::size_t slots = static_cast<std::size_t>(kind->slotCount);
        for (std::size_t i = 0; i < std::max(slots, parsed.fields.size()); ++i) {
            const std::string index = std::to_string(i + 1);
            if (i >= slots)
                out += tool.Say(words::ExplainExtraField, {index, FieldForPeople(parsed.fields[i], line.reading)});
            else if (i >= parsed.fields.size())
                out += tool.Say(words::ExplainMissingField, {index, FactsOf(*kind, i + 1, {}, tool.Chinese(), names).label});
            else {
                // What the value is, as hover says it: its label, and the game's name beside an ID it knows:
                // 264 (Diamond), or 264（钻石） where the game folder has its Chinese names.
                const FieldFacts facts = FactsOf(*kind, i + 1, read.fields[i], tool.Chinese(), names);
                out += tool.Say(words::ExplainField, {index, facts.label, FieldForPeople(parsed.fields[i], line.reading)});
                if (!facts.gameNames.empty()) out += tool.Say(words::ExplainGameName, {facts.gameNames});
            }
            out += "\n" + under(i);
        }
    }
    for (std::size_t f = 0; f < line.findings.size(); ++f)
        if (!shown[f]) out += FindingUnder(line.findings[f]);
    return out;
}

}  // namespace

void RunExplain(ToolCore& tool) {
    std::string out;
    bool found = false;
    const bool several = tool.options.operands.size() > 1;
    const auto workspace = LoadWorkspace(tool);
    // The game folder, as --check finds it: what lines name is looked up there, and the game's names read.
    workspace->FindGameFolder(tool.options.gameFolder);
    const GameNames* names = workspace->Game().Files().names;
    const WorkspaceFile* current = nullptr;
    workspace->CheckLines(tool.Chinese(), [&](const WorkspaceFile& file, FileLine& line) {
        if (several && &file != current) out += "== " + file.name + "\n";
        current = &file;
        if (line.bytes.empty()) return;
        out += Explained(tool, line, names);
        found = found || HasFault(line);
    });
    const bool unreadable = tool.result.status != 0;
    if (tool.DeliverText(out) && !unreadable && found) tool.result.status = 1;
}

void RunExplainLine(ToolCore& tool) {
    // The line as the terminal typed it, read as a file of one line in that encoding.
    std::string bytes = tool.options.operands[0];
    DecodedText text;
    DecodeText(bytes, tool.edges.terminal, text);
    std::string out;
    bool found = false;
    CheckDefinitionTexts({&text}, {""}, tool.Chinese(), [&](std::size_t, FileLine& line) {
        out += Explained(tool, line, nullptr);
        found = found || HasFault(line);
    });
    if (tool.DeliverText(out) && found) tool.result.status = 1;
}
