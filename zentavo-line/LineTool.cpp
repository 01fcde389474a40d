#include "LineTool.h"

#include <cstdio>
#include <optional>

#include "DefinitionLine.h"
#include "TextEncoding.h"

namespace {

constexpr int kErrorStatus = 2;

constexpr char kUsage[] =
    "Usage:\n"
    "  zentavo-line [--encoding gbk] KIND [VALUE]...\n"
    "  zentavo-line [--encoding gbk] --batch FILE|-\n"
    "  zentavo-line [--encoding gbk] --list\n"
    "  zentavo-line [--encoding gbk] --describe KIND\n"
    "  zentavo-line --help\n"
    "\n"
    "Prints the QOVA definition line of one entry, as Zentavo's window makes it.\n"
    "KIND is a keyword (block, \"tool material\"), a number from 1 to 22, or the\n"
    "caption of the window's button (方块). The values fill the kind's boxes in\n"
    "order; missing ones stay empty. Nothing is trimmed, checked or quoted.\n"
    "Options come before KIND: every argument after it is a value (-- also\n"
    "ends the options).\n"
    "\n"
    "  --batch FILE   one line per row of a tab-separated file (- reads standard\n"
    "                 input): the kind, then its values. Empty rows and rows that\n"
    "                 start with # are skipped; empty cells after the last value\n"
    "                 are ignored. If any row is bad, nothing is printed.\n"
    "  --list         the 22 kinds: number, keyword, caption, value count, labels\n"
    "  --describe K   the labels of a kind's values and its help text\n"
    "  --encoding gbk arguments, files and output in code page 936 (GBK) bytes\n"
    "                 instead of UTF-8 (on Windows, output otherwise follows the\n"
    "                 console's code page)\n"
    "\n"
    "Errors go to standard error, with exit status 2.\n";

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

class LineTool {
public:
    explicit LineTool(const LineToolEdges& edges) : m_edges(edges) {}

    LineToolResult Run(const std::vector<std::string>& args);

private:
    // A catalogue text (code page 936) in the output encoding.
    std::string Show(std::string_view cp936) const { return m_gbk ? std::string(cp936) : Cp936ToUtf8(cp936); }
    void Fail(const std::string& message) {
        m_result.err += "zentavo-line: " + message + "\n";
        m_result.status = kErrorStatus;
    }
    // Input text as code page 936, or nothing after reporting what is wrong and where.
    std::optional<std::string> ToCp936(std::string_view text, bool utf8, const std::string& where);
    std::optional<std::string> Argument(const std::vector<std::string>& args, std::size_t index) {
        return ToCp936(args[index], m_edges.argumentsAlwaysUtf8 || !m_gbk, "argument " + std::to_string(index + 1));
    }
    const KindSpec* FindKindNamed(const std::string& name);
    // The line of a kind and its values (all code page 936), or nothing after reporting.
    std::optional<std::string> Compose(const std::string& kindName, std::vector<std::string> values,
                                       const std::string& where);

    void List();
    void Describe(const KindSpec& row);
    void Batch(const std::string& path);

    const LineToolEdges& m_edges;
    LineToolResult m_result;
    bool m_gbk = false;
};

std::optional<std::string> LineTool::ToCp936(std::string_view text, bool utf8, const std::string& where) {
    if (!utf8) {
        std::size_t badAt = 0;
        if (IsWellFormedCp936(text, badAt)) return std::string(text);
        Fail(where + ": byte 0x" + Hex(static_cast<unsigned char>(text[badAt]), 2) + " at offset " +
             std::to_string(badAt) + " is not code page 936 (GBK) text");
        return std::nullopt;
    }
    std::string cp936;
    Unrepresentable bad;
    if (Utf8ToCp936(text, cp936, bad)) return cp936;
    if (bad.invalidUtf8) {
        Fail(where + ": byte 0x" + Hex(static_cast<unsigned char>(bad.character[0]), 2) + " is not UTF-8 text");
    } else {
        // Output in code page 936 cannot show the character itself, only its number.
        const std::string shown = m_gbk ? "" : "\"" + bad.character + "\" ";
        Fail(where + ": the character " + shown + "(U+" + Hex(bad.codePoint, 4) +
             ") has no form in code page 936, so no line could carry it");
    }
    return std::nullopt;
}

const KindSpec* LineTool::FindKindNamed(const std::string& name) {
    if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
        if (const KindSpec* row = FindKind(std::stoi(name))) return row;
    for (const KindSpec& row : KindCatalogue)
        if (name == row.keyword || name == row.caption) return &row;
    Fail("unknown kind \"" + Show(name) + "\": give a keyword, a number from 1 to 22 or a button's caption "
         "(zentavo-line --list shows them)");
    return nullptr;
}

std::optional<std::string> LineTool::Compose(const std::string& kindName, std::vector<std::string> values,
                                             const std::string& where) {
    const KindSpec* row = FindKindNamed(kindName);
    if (!row) return std::nullopt;
    if (values.size() > static_cast<std::size_t>(row->slotCount)) {
        Fail(where + "kind " + std::to_string(row->kind) + " (" + row->keyword + ", " + Show(row->caption) +
             ") takes " + std::to_string(row->slotCount) + " values, but " + std::to_string(values.size()) +
             " were given");
        return std::nullopt;
    }
    SlotValues slots{};
    for (std::size_t i = 0; i < values.size(); ++i) slots[i] = values[i];
    return ComposeDefinitionLine(row->kind, slots);
}

void LineTool::List() {
    for (const KindSpec& row : KindCatalogue) {
        std::string line = std::to_string(row.kind) + "\t" + row.keyword + "\t" + Show(row.caption) + "\t" +
                           std::to_string(row.slotCount);
        for (int slot = 1; slot <= row.slotCount; ++slot) line += "\t" + Show(SlotLabel(row, slot));
        m_result.out += line + "\n";
    }
}

void LineTool::Describe(const KindSpec& row) {
    m_result.out += "kind " + std::to_string(row.kind) + ": " + row.keyword + " (" + Show(row.caption) + "), " +
                    std::to_string(row.slotCount) + " values\n";
    for (int slot = 1; slot <= row.slotCount; ++slot)
        m_result.out += "  " + std::to_string(slot) + ". " + Show(SlotLabel(row, slot)) + "\n";
    m_result.out += Show(row.helpText) + "\n";
}

void LineTool::Batch(const std::string& path) {
    std::string bytes;
    if (!m_edges.readFile || !m_edges.readFile(path, bytes)) {
        Fail("cannot read " + (path == "-" ? std::string("standard input") : "\"" + path + "\""));
        return;
    }
    if (!m_gbk && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);  // a UTF-8 mark, as editors write

    std::string lines;
    std::size_t rowNumber = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view row(bytes.data() + start, end - start);
        start = end + 1;
        ++rowNumber;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);  // rows written with CR LF
        if (row.empty() || row.front() == '#') continue;

        const std::string where = "row " + std::to_string(rowNumber);
        const std::optional<std::string> text = ToCp936(row, !m_gbk, where);
        if (!text) continue;
        std::vector<std::string> cells;
        for (std::size_t at = 0;;) {
            const std::size_t tab = text->find('\t', at);
            cells.push_back(text->substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        // A spreadsheet pads rows with empty cells; those are no values.
        while (cells.size() > 1 && cells.back().empty()) cells.pop_back();
        const std::string kind = cells.front();
        cells.erase(cells.begin());
        if (std::optional<std::string> line = Compose(kind, std::move(cells), where + ": ")) lines += *line + "\n";
    }
    // A half file never appears: any bad row and nothing is printed.
    if (m_result.status == 0) m_result.out += Show(lines);
}

LineToolResult LineTool::Run(const std::vector<std::string>& args) {
    std::size_t at = 0;
    bool list = false;
    std::optional<std::size_t> describe, batch;
    for (; at < args.size(); ++at) {
        const std::string& arg = args[at];
        m_result.outputIsCp936 = m_gbk;
        if (arg == "--help" || arg == "-h") {
            m_result.out = Show(kUsage);
            return m_result;
        }
        if (arg == "--") {
            ++at;
            break;
        }
        if (arg == "--list") {
            list = true;
        } else if (arg == "--encoding" || arg == "--describe" || arg == "--batch") {
            if (at + 1 >= args.size()) {
                Fail(arg + " needs a value (zentavo-line --help)");
                return m_result;
            }
            ++at;
            if (arg == "--describe") describe = at;
            else if (arg == "--batch") batch = at;
            else if (args[at] == "gbk" || args[at] == "GBK" || args[at] == "cp936") m_gbk = true;
            else if (args[at] == "utf-8" || args[at] == "UTF-8" || args[at] == "utf8") m_gbk = false;
            else {
                Fail("unknown encoding \"" + args[at] + "\": use gbk, or leave it out for UTF-8");
                return m_result;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            Fail("unknown option " + arg + " (zentavo-line --help)");
            return m_result;
        } else {
            break;
        }
    }
    m_result.outputIsCp936 = m_gbk;
    const int modes = (list ? 1 : 0) + (describe ? 1 : 0) + (batch ? 1 : 0) + (at < args.size() ? 1 : 0);
    if (modes != 1) {
        Fail(modes == 0 ? "no kind given (zentavo-line --help)"
                        : "give one of KIND, --list, --describe or --batch (zentavo-line --help)");
        return m_result;
    }
    if (list) {
        List();
    } else if (describe) {
        if (std::optional<std::string> name = Argument(args, *describe))
            if (const KindSpec* row = FindKindNamed(*name)) Describe(*row);
    } else if (batch) {
        Batch(args[*batch]);
    } else {
        std::optional<std::string> kind = Argument(args, at);
        std::vector<std::string> values;
        for (std::size_t i = at + 1; i < args.size(); ++i)
            if (std::optional<std::string> value = Argument(args, i)) values.push_back(std::move(*value));
        if (kind && m_result.status == 0)
            if (std::optional<std::string> line = Compose(*kind, std::move(values), ""))
                m_result.out = Show(*line + "\n");
    }
    if (m_result.status != 0) m_result.out.clear();
    return m_result;
}

}  // namespace

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges) {
    return LineTool(edges).Run(args);
}
