// A table in, definition lines out: every row is read and checked first, and
// only a table whose every row is good is composed and written, in one
// streaming pass, in the form of the output (its encoding and line ends).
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
        if (!kind || !TakesValues(m_tool, *kind, row.cellCount - 1, atRow())) return false;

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
        Unrepresentable bad;
        AppendInForm(*ComposeDefinitionLine(kind.kind, slots), m_table.BytesIn(), m_form, out, bad);
    }

private:
    ToolCore& m_tool;
    const DecodedText& m_table;
    const TextForm& m_form;
};

}  // namespace

void RunBatch(ToolCore& tool) {
    const std::string& path = tool.options.operands[0];
    std::string bytes;
    DecodedText table;
    if (!tool.ReadText(path, bytes, table)) return;
    const TextForm form = tool.LineForm();
    Batch batch(tool, table, form);

    // Every row is read first: any bad row, and nothing is written at all.
    std::vector<unsigned char> kinds;  // of every good row, for the second pass
    const KindSpec* kind = nullptr;
    TableRow row;
    for (TableReader reader(table.text, kSlotCount + 1); reader.Next(row);) {
        if (Skipped(row)) continue;
        if (batch.Check(row, kind)) kinds.push_back(static_cast<unsigned char>(kind->kind));
    }
    const std::size_t rows = kinds.size();
    if (tool.result.status != 0) return;
    if (rows == 0) {
        // An empty table writes nothing, and says so: an existing file stays as it was.
        if (tool.OutputIsFile())
            tool.Fail(tool.Say(words::NoRowsFileKept, {tool.Quoted(path), tool.Quoted(*tool.options.outputPath)}));
        else
            tool.Fail(tool.Say(words::NoRows, {tool.Quoted(path)}));
        return;
    }

    std::string out(MarkOf(form));
    out.reserve(kOutputPiece + 4096);
    std::size_t written = 0;
    for (TableReader reader(table.text, kSlotCount + 1); reader.Next(row);) {
        if (Skipped(row)) continue;
        batch.Compose(row, *FindKind(kinds[written]), out);
        if (++written < rows || form.endsWithLineEnd) out += form.LineEnd();
        if (out.size() >= kOutputPiece) {
            if (!tool.Write(out, BytesOf(form))) return;
            out.clear();
        }
    }
    if (tool.Write(out, BytesOf(form))) tool.Finish(BytesOf(form));
}
