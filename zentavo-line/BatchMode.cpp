// A table in, definition lines out, in the form of the output (its encoding
// and line ends): only a table whose every row is good is written.
#include "Cp936.h"
#include "DefinitionFile.h"
#include "DefinitionLine.h"
#include "Messages.h"
#include "Modes.h"
#include "TableReader.h"

namespace {

// Output is handed on in pieces of about this size, always whole lines.
constexpr std::size_t kOutputPiece = 1 << 16;

bool Skipped(const TableRow& row) { return row.cellCount == 0 || row.cells[0].substr(0, 1) == "#"; }

class Batch {
public:
    Batch(ToolCore& tool, const DecodedText& table, const TextForm& form)
        : m_tool(tool), m_table(table), m_form(form) {}

    // Reads and checks one row; false after reporting what is wrong with it.
    bool Check(const TableRow& row, const KindSpec*& kind) {
        // Words are made only for a row that has a fault.
        const auto atRow = [&] { return m_tool.Say(words::AtRow, {std::to_string(row.number)}); };
        const auto atCell = [&](std::size_t cell) {
            return m_tool.Say(words::AtRowAndCell, {std::to_string(row.number), std::to_string(cell)});
        };
        const LineReading reading = m_table.ReadLine(row.text);
        if (reading.text == LineText::Broken) {
            m_tool.Fail(atRow() + m_tool.Say(words::RowNeitherEncoding, {Hex(static_cast<unsigned char>(row.text[reading.badAt]), 2)}));
            return false;
        }
        if (reading.otherThanFile) {
            m_tool.Fail(atRow() + m_tool.Say(words::RowInOtherEncoding, {EncodingName(reading.encoding, m_tool.Chinese()),
                                                                        EncodingName(m_table.encoding, m_tool.Chinese())}));
            return false;
        }
        const Encoding tableIn = m_table.BytesIn();

        // The kind, named in the first cell.
        std::string name;
        Unrepresentable bad;
        if (tableIn == Encoding::Cp936) name.assign(row.cells[0]);
        else Utf8ToCp936ForReading(row.cells[0], name, bad, '\x7F');
        kind = FindKindNamed(m_tool, name, atRow);
        if (!kind || !TakesValues(m_tool, *kind, row.cellCount - 1, atRow)) return false;

        // No value may change the line's shape, and each must fit the output.
        for (std::size_t cell = 1; cell < row.cells.size(); ++cell) {
            const std::string_view value = row.cells[cell];
            for (const char c : value) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x20 && byte != 0x7F && byte != ',') continue;
                m_tool.Fail(atCell(cell + 1) + (byte == ',' ? m_tool.Say(words::CellHoldsComma)
                                                : byte == '\r' || byte == '\n' ? m_tool.Say(words::CellHoldsLineEnd)
                                                : m_tool.Say(words::CellHoldsControl, {Hex(byte, 2)})));
                return false;
            }
            if (m_form.encoding == Encoding::Cp936 && tableIn != Encoding::Cp936 && !Utf8FitsCp936(value, bad)) {
                m_tool.Fail(atCell(cell + 1) + m_tool.Say(words::NoFormInOutput, {bad.character, Hex(bad.codePoint, 4),
                                                                                EncodingName(Encoding::Cp936, m_tool.Chinese())}));
                return false;
            }
        }
        return true;
    }

    // Composes a checked row's line and appends it in the output's form.
    void Compose(const TableRow& row, const KindSpec& kind, std::string& out) {
        SlotValues slots{};
        for (std::size_t cell = 1; cell < row.cells.size(); ++cell) slots[cell - 1] = row.cells[cell];
        if (m_table.BytesIn() == m_form.encoding) return AppendDefinitionLine(kind, slots, out);
        m_line.clear();
        AppendDefinitionLine(kind, slots, m_line);
        Unrepresentable bad;
        AppendInForm(m_line, m_table.BytesIn(), m_form, out, bad);
    }

private:
    ToolCore& m_tool;
    const DecodedText& m_table;
    const TextForm& m_form;
    std::string m_line;  // a line to be converted, its room used again
};

}  // namespace

namespace {

// An empty table writes nothing, and says so: an existing file stays as it was.
void NoRows(ToolCore& tool, const std::string& path) {
    if (tool.OutputIsFile())
        tool.Fail(tool.Say(words::NoRowsFileKept, {tool.Quoted(path), tool.Quoted(*tool.options.outputPath)}));
    else
        tool.Fail(tool.Say(words::NoRows, {tool.Quoted(path)}));
}

// Lines go out in pieces of whole lines, each line end before the next line,
// and after the last one when the form ends so.
class Lines {
public:
    Lines(ToolCore& tool, const TextForm& form) : m_tool(tool), m_form(form), m_out(MarkOf(form)) {
        m_out.reserve(kOutputPiece + 4096);
    }
    std::string& Next() {
        if (m_count++) m_out += m_form.LineEnd();
        return m_out;
    }
    bool Flush(bool always = false) {
        if (!always && m_out.size() < kOutputPiece) return true;
        if (!m_tool.Write(m_out, BytesOf(m_form))) return false;
        m_out.clear();
        return true;
    }
    void Finish() {
        if (m_count && m_form.endsWithLineEnd) m_out += m_form.LineEnd();
        if (Flush(true)) m_tool.Finish(BytesOf(m_form));
    }
    std::size_t Count() const { return m_count; }

private:
    ToolCore& m_tool;
    const TextForm& m_form;
    std::string m_out;
    std::size_t m_count = 0;
};

// Into a file that replaces its target only when finished: one pass that
// checks and writes each row; a bad row, and the file is abandoned while
// every other bad row is still reported.
void BatchIntoFile(ToolCore& tool, const std::string& path, const DecodedText& table, const TextForm& form) {
    Batch batch(tool, table, form);
    Lines lines(tool, form);
    const KindSpec* kind = nullptr;
    TableRow row;
    bool writing = true;
    for (TableReader reader(table.text, kSlotCount + 1, TableSeparatorOf(table.text, path)); reader.Next(row);) {
        if (Skipped(row)) continue;
        if (!batch.Check(row, kind)) {
            writing = false;
            continue;
        }
        if (!writing) continue;
        batch.Compose(row, *kind, lines.Next());
        if (!lines.Flush()) return;  // reported, and the file given up
    }
    if (tool.result.status != 0) return tool.Abandon();
    if (lines.Count() == 0) {
        tool.Abandon();
        return NoRows(tool, path);
    }
    lines.Finish();
}

// To standard output, which cannot be taken back: every row is read and
// checked first, and only a table whose every row is good is written.
void BatchIntoStream(ToolCore& tool, const std::string& path, const DecodedText& table, const TextForm& form) {
    Batch batch(tool, table, form);
    std::vector<unsigned char> kinds;  // of every good row, for the second pass
    const KindSpec* kind = nullptr;
    TableRow row;
    for (TableReader reader(table.text, kSlotCount + 1, TableSeparatorOf(table.text, path)); reader.Next(row);) {
        if (Skipped(row)) continue;
        if (batch.Check(row, kind)) kinds.push_back(static_cast<unsigned char>(kind->kind));
    }
    if (tool.result.status != 0) return;
    if (kinds.empty()) return NoRows(tool, path);

    Lines lines(tool, form);
    for (TableReader reader(table.text, kSlotCount + 1, TableSeparatorOf(table.text, path)); reader.Next(row);) {
        if (Skipped(row)) continue;
        const KindSpec& rowKind = *FindKind(kinds[lines.Count()]);
        batch.Compose(row, rowKind, lines.Next());
        if (!lines.Flush()) return;
    }
    lines.Finish();
}

}  // namespace

void RunBatch(ToolCore& tool) {
    const std::string& path = tool.options.operands[0];
    // The existing output's form first: it is read and let go before the table is read.
    const TextForm form = tool.LineForm();
    std::string bytes;
    DecodedText table;
    if (!tool.ReadText(path, bytes, table)) return;
    if (tool.OutputIsFile()) BatchIntoFile(tool, path, table, form);
    else BatchIntoStream(tool, path, table, form);
}
