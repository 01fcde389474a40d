// --to-table: definition lines as the rows of a table that spreadsheets open
// as it is: UTF-8 with a byte-order mark (or GBK with --encoding gbk).
#include "Cp936.h"
#include "Messages.h"
#include "Modes.h"

void RunToTable(ToolCore& tool) {
    // A table is UTF-8 with a mark, as spreadsheets open it, with the platform's line ends.
    TextForm form = tool.edges.newFile;
    form.encoding = tool.options.writeAs.value_or(Encoding::Utf8);
    form.byteOrderMark = form.encoding == Encoding::Utf8;
    form.lineEnds = tool.options.lineEnds.value_or(tool.edges.newFile.lineEnds);

    std::string out(MarkOf(form));
    bool found = false, unwritable = false;
    const auto workspace = LoadWorkspace(tool);
    workspace->CheckLines(tool.Chinese(), [&](const WorkspaceFile& file, FileLine& line) {
        const std::string& name = file.name;
        {
            for (const Finding& finding : line.findings) tool.Note(FindingAt(name, line.number, finding));
            found = found || HasFault(line);
            // The line's own bytes, split at its commas, in the table's encoding.
            const ParsedLine parsed = ParseDefinitionLine(line.bytes);
            std::string row(parsed.keyword);
            for (std::string_view field : parsed.fields) {
                row += '\t';
                // A value that starts with a quote is quoted, as spreadsheets quote it, so that it comes back as it is.
                if (field.substr(0, 1) != "\"") {
                    row += field;
                    continue;
                }
                row += '"';
                for (char c : field) (c == '"' ? row += "\"\"" : row += c);
                row += '"';
            }
            Unrepresentable bad;
            if (!line.bytes.empty() && !AppendInForm(row, line.reading.encoding, form, out, bad)) {
                tool.Fail(tool.Say(words::AtColumn, {name, std::to_string(line.number),
                                                     std::to_string(Utf8CharactersBefore(row, bad.offset) + 1)}) +
                          tool.Say(words::NoFormInOutput, {bad.character, Hex(bad.codePoint, 4), EncodingName(Encoding::Cp936, tool.Chinese())}));
                unwritable = true;
            }
            out += form.LineEnd();
        }
    });
    if (unwritable || tool.result.status != 0) return;  // nothing is written
    if (tool.Write(out, BytesOf(form)) && tool.Finish(BytesOf(form)) && found) tool.result.status = 1;
}
