// --check: every finding of every line of every file, as compilers report
// theirs, and a summary.
#include "Messages.h"
#include "Modes.h"

void RunCheck(ToolCore& tool) {
    std::string out;
    std::size_t files = 0, lines = 0, errors = 0, warnings = 0;
    ForEachDefinitionFile(tool, [&](const std::string& path, const DecodedText& text) {
        const std::string name = tool.ArgumentForPeople(path);
        FileLine line;
        std::size_t count = 0;
        for (DefinitionFileReader reader(text, tool.Chinese()); reader.Next(line);) {
            count = line.number;
            for (const Finding& finding : line.findings) {
                out += FindingAt(name, line.number, finding) + "\n";
                ++(finding.severity == Severity::Error ? errors : warnings);
            }
        }
        ++files;
        lines += count;
        out += tool.Say(words::FileSummary, {name, Counted(count, words::Lines1, words::LinesN, tool.Chinese()),
                                             EncodingName(text.encoding, tool.Chinese())}) + "\n";
    });
    const bool chinese = tool.Chinese();
    out += tool.Say(words::CheckTotal, {Counted(files, words::Files1, words::FilesN, chinese),
                                        Counted(lines, words::Lines1, words::LinesN, chinese),
                                        Counted(errors, words::Errors1, words::ErrorsN, chinese),
                                        Counted(warnings, words::Warnings1, words::WarningsN, chinese)}) + "\n";
    const bool unreadable = tool.result.status != 0;
    if (tool.DeliverText(out) && !unreadable && errors + warnings > 0) tool.result.status = 1;
}
