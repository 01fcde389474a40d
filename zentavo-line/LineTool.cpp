#include "LineTool.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "DefinitionLine.h"
#include "DefinitionReader.h"
#include "Messages.h"
#include "TextEncoding.h"
#include "TextInput.h"

#ifndef ZENTAVO_VERSION
#error "the build sets ZENTAVO_VERSION"
#endif

namespace {

constexpr int kErrorStatus = 2;
// Reading a definition file back: it was read whole, and something was found.
constexpr int kFindingsStatus = 1;
// Output is handed on in pieces of about this size, always whole lines.
constexpr std::size_t kOutputPiece = 1 << 16;

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The kind a keyword, a number or a caption (code page 936) names, or nullptr.
const KindSpec* FindKindNamedIn(const std::string& name);

// Where a fault lies: an argument, a row or a cell of a row (numbered from 1),
// or nowhere in particular. Put into words only when there is a fault.
struct Where {
    Message what;  // AtArgument, AtRow, AtRowAndCell, or Count for nowhere
    std::size_t number = 0;
    std::size_t cell = 0;
};
constexpr Where Nowhere{Message::Count};

class LineTool {
public:
    explicit LineTool(const LineToolEdges& edges) : m_edges(edges) {}
    LineTool(const LineTool&) = delete;
    LineTool& operator=(const LineTool&) = delete;

    LineToolResult Run(const std::vector<std::string>& args);

private:
    // A catalogue or message text (code page 936) in the output encoding.
    std::string Show(std::string_view cp936) const { return m_gbk ? std::string(cp936) : Cp936ToUtf8(cp936); }
    // A message in the user's language and the output encoding; the arguments are in that encoding.
    std::string Say(Message message, const std::vector<std::string>& arguments = {}) const {
        return FillPattern(MessagePattern(message, m_edges.chinese), arguments,
                           [this](std::string_view piece) { return Show(piece); });
    }
    std::string Said(const Where& where) const {
        if (where.what == Message::Count) return {};
        return Say(where.what, {std::to_string(where.number), std::to_string(where.cell)});
    }
    void Fail(const std::string& message) {
        m_result.err += "zentavo-line: " + message + "\n";
        m_result.status = kErrorStatus;
    }
    std::string Quoted(const std::string& path) const {
        return path == "-" ? Say(Message::StandardInput) : Say(Message::FileNamed, {path});
    }

    // Input text as code page 936 appended to cp936 (when given), or false
    // after reporting what is wrong under the prefix where.
    bool ToCp936(std::string_view text, bool utf8, const Where& where, std::string* cp936);
    std::optional<std::string> Argument(const std::vector<std::string>& args, std::size_t index) {
        std::string cp936;
        if (!ToCp936(args[index], m_edges.argumentsAlwaysUtf8 || !m_gbk,
                     Where{Message::AtArgument, index + 1}, &cp936))
            return std::nullopt;
        return cp936;
    }
    const KindSpec* FindKindNamed(const std::string& name, const Where& where);
    // Whether a kind takes this many values; reports when not.
    bool TakesValues(const KindSpec& row, std::size_t count, const Where& where);

    // Sends text to the output (standard output or --output); false after reporting a failure.
    bool Deliver(std::string_view text);
    bool OpenOutput();
    bool WritePiece(std::string_view text);
    bool FinishOutput();
    bool OutputFailed();

    void List();
    void Describe(const KindSpec& row);
    void Batch(const std::string& path);

    // Reading definition files back.
    enum class Reading { Check, Explain, ToTable };
    void ReadBack(Reading reading, const std::string& path);
    void ExplainLine(std::string_view text);
    // Reads a file whole and decodes it; false after reporting.
    bool ReadTextFile(const std::string& path, EncodingChoice choice, std::string& bytes, DecodedInput& input);
    // One line of a definition file in code page 936, and what is wrong with it, in words.
    void ReadDefinitionLine(std::string_view line, bool textIsCp936, std::string& cp936,
                            std::vector<std::string>& findings);
    // A line's kind and values beside their labels, for --explain.
    std::string Explained(std::size_t number, const std::string& cp936, const std::vector<std::string>& findings);
    std::string EncodingName(InputEncoding encoding) const;
    // Reads one row into its kind and its values' cells, or reports why not;
    // the values are checked only when asked.
    bool ReadRow(std::string_view row, std::size_t number, bool textIsCp936, bool check, const KindSpec*& kind);

    const LineToolEdges& m_edges;
    LineToolResult m_result;
    bool m_gbk = false;
    bool m_encodingGiven = false;  // --encoding named one; else definition files are detected
    std::optional<std::string> m_outputPath;
    std::unique_ptr<LineOutput> m_output;
    // Batch state, reused from row to row.
    std::vector<std::string_view> m_cells;  // the values of the row, as the text holds them
    std::vector<std::string> m_values;      // the same, converted when the output needs it
    std::string m_cell;
    bool m_inputIsUtf8WithoutMark = false;
    std::optional<bool> m_inputReadsAsCp936;
    std::string_view m_inputText;
};

bool LineTool::ToCp936(std::string_view text, bool utf8, const Where& where, std::string* cp936) {
    if (!utf8) {
        std::size_t badAt = 0;
        if (IsWellFormedCp936(text, badAt)) {
            if (cp936) cp936->append(text);
            return true;
        }
        Fail(Said(where) + Say(Message::NotCp936, {Hex(static_cast<unsigned char>(text[badAt]), 2), std::to_string(badAt)}));
        return false;
    }
    Unrepresentable bad;
    if (cp936 ? Utf8ToCp936(text, *cp936, bad) : Utf8FitsCp936(text, bad)) return true;
    if (bad.invalidUtf8) {
        // A file that is not UTF-8 is most often a GBK file read without the option.
        if (m_inputIsUtf8WithoutMark && !m_inputReadsAsCp936) {
            std::size_t badAt = 0;
            m_inputReadsAsCp936 = IsWellFormedCp936(m_inputText, badAt);
        }
        const bool looksLikeGbk = m_inputIsUtf8WithoutMark && *m_inputReadsAsCp936;
        Fail(Said(where) + Say(looksLikeGbk ? Message::NotUtf8LooksLikeGbk : Message::NotUtf8,
                         {Hex(static_cast<unsigned char>(bad.character[0]), 2)}));
    } else {
        // Output in code page 936 cannot show the character itself, only its number.
        Fail(Said(where) + Say(Message::NoCp936Form, {m_gbk ? "" : "\"" + bad.character + "\" ", Hex(bad.codePoint, 4)}));
    }
    return false;
}

const KindSpec* LineTool::FindKindNamed(const std::string& name, const Where& where) {
    const KindSpec* row = FindKindNamedIn(name);
    if (!row) Fail(Said(where) + Say(Message::UnknownKind, {Show(name)}));
    return row;
}

const KindSpec* FindKindNamedIn(const std::string& name) {
    if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
        if (const KindSpec* row = FindKind(std::stoi(name))) return row;
    // The names as views, measured once.
    static const auto names = [] {
        std::array<std::pair<std::string_view, std::string_view>, kKindCount> views;
        for (std::size_t k = 0; k < views.size(); ++k) views[k] = {KindCatalogue[k].keyword, KindCatalogue[k].caption};
        return views;
    }();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (name == names[k].first || name == names[k].second) return &KindCatalogue[k];
    return nullptr;
}

bool LineTool::TakesValues(const KindSpec& row, std::size_t count, const Where& where) {
    if (count <= static_cast<std::size_t>(row.slotCount)) return true;
    Fail(Said(where) + Say(Message::TooManyValues, {std::to_string(row.kind), row.keyword, Show(row.caption),
                                              std::to_string(row.slotCount), std::to_string(count)}));
    return false;
}

bool LineTool::OpenOutput() {
    if (m_output) return true;
    std::string reason;
    m_output = m_edges.openOutput ? m_edges.openOutput(m_outputPath ? &*m_outputPath : nullptr, m_gbk, reason)
                                  : nullptr;
    if (!m_output) Fail(Say(Message::CannotCreate, {Say(Message::FileNamed, {m_outputPath.value_or("-")}), reason}));
    return m_output != nullptr;
}

bool LineTool::OutputFailed() {
    if (m_output->ReaderWentAway())
        m_result.status = kErrorStatus;
    else if (m_outputPath)
        Fail(Say(Message::CannotWriteFileKept, {Say(Message::FileNamed, {*m_outputPath}), m_output->Reason()}));
    else
        Fail(Say(Message::CannotWrite, {Say(Message::StandardOutput), m_output->Reason()}));
    m_output->Abandon();
    return false;
}

bool LineTool::WritePiece(std::string_view text) {
    if (!OpenOutput()) return false;
    if (m_output->Write(text)) return true;
    return OutputFailed();
}

bool LineTool::FinishOutput() {
    if (!OpenOutput()) return false;
    if (m_output->Finish()) return true;
    return OutputFailed();
}

bool LineTool::Deliver(std::string_view text) { return WritePiece(text) && FinishOutput(); }

void LineTool::List() {
    std::string out;
    for (const KindSpec& row : KindCatalogue) {
        std::string line = std::to_string(row.kind) + "\t" + row.keyword + "\t" + Show(row.caption) + "\t" +
                           std::to_string(row.slotCount);
        for (int slot = 1; slot <= row.slotCount; ++slot) line += "\t" + Show(SlotLabel(row, slot));
        out += line + "\n";
    }
    Deliver(out);
}

void LineTool::Describe(const KindSpec& row) {
    std::string out = Say(Message::DescribeHeading, {std::to_string(row.kind), row.keyword, Show(row.caption),
                                                     std::to_string(row.slotCount)}) +
                      "\n";
    for (int slot = 1; slot <= row.slotCount; ++slot)
        out += "  " + std::to_string(slot) + ". " + Show(SlotLabel(row, slot)) + "\n";
    Deliver(out + Show(row.helpText) + "\n");
}

bool LineTool::ReadRow(std::string_view row, std::size_t number, bool textIsCp936, bool check, const KindSpec*& kind) {
    // A spreadsheet pads rows with empty cells; those are no values.
    const std::size_t lastText = row.find_last_not_of('\t');
    row = row.substr(0, lastText == std::string_view::npos ? 0 : lastText + 1);
    const Where atRow{Message::AtRow, number};
    const auto atCell = [&](std::size_t cell) { return Where{Message::AtRowAndCell, number, cell}; };
    if (const void* nul = check ? std::memchr(row.data(), '\0', row.size()) : nullptr) {
        const std::string_view before = row.substr(0, static_cast<const char*>(nul) - row.data());
        Fail(Said(atCell(1 + std::count(before.begin(), before.end(), '\t'))) + Say(Message::NulByte));
        return false;
    }

    // The cells, of which no kind has more than kSlotCount; the rest are only
    // counted, so a row of a million tabs costs nothing.
    std::array<std::string_view, kSlotCount + 1> cells;
    std::size_t cellCount = 0;
    for (const char *at = row.data(), *end = at + row.size();; ++cellCount) {
        const char* tab = static_cast<const char*>(std::memchr(at, '\t', static_cast<std::size_t>(end - at)));
        if (cellCount < cells.size()) cells[cellCount] = std::string_view(at, (tab ? tab : end) - at);
        if (!tab) {
            ++cellCount;
            break;
        }
        at = tab + 1;
    }

    m_cell.clear();
    if (!ToCp936(cells[0], !textIsCp936, atCell(1), &m_cell)) return false;
    kind = FindKindNamed(m_cell, atRow);
    if (!kind || !TakesValues(*kind, cellCount - 1, atRow)) return false;

    m_cells.assign(cells.begin() + 1, cells.begin() + cellCount);
    for (std::size_t cell = 2; check && cell <= cellCount; ++cell)
        if (!ToCp936(m_cells[cell - 2], !textIsCp936, atCell(cell), nullptr)) return false;
    return true;
}

void LineTool::Batch(const std::string& path) {
    std::string bytes;
    DecodedInput input;
    if (!ReadTextFile(path, m_gbk ? EncodingChoice::Cp936 : EncodingChoice::Utf8, bytes, input)) return;
    m_inputText = input.text;
    m_inputIsUtf8WithoutMark = input.encoding == InputEncoding::Utf8 && input.text.size() == bytes.size();

    // Every row is read first: any bad row, and nothing is written at all.
    std::size_t rowsWithLines = 0;
    const KindSpec* kind = nullptr;
    std::string_view row;
    for (RowReader rows(input.text); rows.Next(row);) {
        if (row.empty() || row.front() == '#') continue;
        if (ReadRow(row, rows.Number(), input.textIsCp936, true, kind)) ++rowsWithLines;
    }
    if (m_result.status != 0) return;
    if (rowsWithLines == 0) m_result.err += "zentavo-line: " + Say(Message::NoRows, {Quoted(path)}) + "\n";

    // Then one streaming pass composes and writes. The composer joins the
    // values' bytes without looking into them, and every keyword is ASCII, so
    // values already in the output's encoding give that encoding's line as is;
    // only UTF-8 text written as code page 936 is converted on the way.
    const bool convert = input.textIsCp936 != m_gbk;
    std::string out;
    out.reserve(kOutputPiece + 4096);
    SlotValues slots{};
    for (RowReader rows(input.text); rows.Next(row);) {
        if (row.empty() || row.front() == '#') continue;
        ReadRow(row, rows.Number(), input.textIsCp936, false, kind);  // read and found good above
        m_values.resize(m_cells.size());
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slot >= m_cells.size()) {
                slots[slot] = {};
            } else if (convert) {
                m_values[slot].clear();
                ToCp936(m_cells[slot], true, Nowhere, &m_values[slot]);
                slots[slot] = m_values[slot];
            } else {
                slots[slot] = m_cells[slot];
            }
        }
        out += *ComposeDefinitionLine(kind->kind, slots);
        out += '\n';
        if (out.size() >= kOutputPiece) {
            if (!WritePiece(out)) return;
            out.clear();
        }
    }
    if (WritePiece(out)) FinishOutput();
}

bool LineTool::ReadTextFile(const std::string& path, EncodingChoice choice, std::string& bytes,
                            DecodedInput& input) {
    std::string reason;
    const ReadOutcome outcome = m_edges.readFile ? m_edges.readFile(path, bytes, reason) : ReadOutcome::Unreadable;
    if (outcome == ReadOutcome::Missing) Fail(Say(Message::DoesNotExist, {Quoted(path)}));
    else if (outcome == ReadOutcome::IsDirectory) Fail(Say(Message::IsDirectory, {Quoted(path)}));
    else if (outcome != ReadOutcome::Read) Fail(Say(Message::CannotRead, {Quoted(path), reason}));
    if (outcome != ReadOutcome::Read) return false;
    if (DecodeText(bytes, choice, input)) return true;
    Fail(Say(Message::AtRow, {std::to_string(input.badRow)}) + Say(Message::NotUtf16));
    return false;
}

std::string LineTool::EncodingName(InputEncoding encoding) const {
    switch (encoding) {
        case InputEncoding::Utf16LE: return Say(Message::EncodingUtf16LE);
        case InputEncoding::Utf16BE: return Say(Message::EncodingUtf16BE);
        case InputEncoding::Cp936: return Say(Message::EncodingCp936);
        case InputEncoding::Utf8: break;
    }
    return Say(Message::EncodingUtf8);
}

// The character (1 for the first) that starts at a byte of code page 936 text.
std::size_t CharacterAt(std::string_view cp936, std::size_t offset) {
    std::size_t characters = 1;
    for (std::size_t at = 0; at < offset && at < cp936.size(); ++characters)
        at += static_cast<unsigned char>(cp936[at]) >= 0x81 ? 2 : 1;
    return characters;
}

void LineTool::ReadDefinitionLine(std::string_view line, bool textIsCp936, std::string& cp936,
                                  std::vector<std::string>& findings) {
    cp936.clear();
    findings.clear();
    if (textIsCp936) {
        cp936.assign(line);
        std::size_t badAt = 0;
        if (!IsWellFormedCp936(line, badAt))
            findings.push_back(Say(Message::FoundBadBytes, {Hex(static_cast<unsigned char>(line[badAt]), 2),
                                                            std::to_string(badAt + 1)}));
    } else {
        Unrepresentable bad;
        if (!Utf8ToCp936Lossy(line, cp936, bad)) {
            if (bad.invalidUtf8)
                findings.push_back(Say(Message::FoundBadBytes, {Hex(static_cast<unsigned char>(bad.character[0]), 2),
                                                                std::to_string(bad.offset + 1)}));
            else
                findings.push_back(
                    Say(Message::NoCp936Form, {m_gbk ? "" : "\"" + bad.character + "\" ", Hex(bad.codePoint, 4)}));
        }
    }
    for (const LineFinding& finding : CheckDefinitionLine(cp936)) {
        const auto kindWords = [&] {
            return std::vector<std::string>{std::to_string(finding.kind->kind), finding.kind->keyword,
                                            std::to_string(finding.expected), std::to_string(finding.found)};
        };
        switch (finding.what) {
            case LineFinding::What::UnknownKeyword:
                findings.push_back(Say(Message::FoundUnknownKeyword, {Show(ParseDefinitionLine(cp936).keyword)}));
                break;
            case LineFinding::What::TooManyFields:
                findings.push_back(Say(Message::FoundTooManyFields, kindWords()));
                break;
            case LineFinding::What::TooFewFields:
                findings.push_back(Say(Message::FoundTooFewFields, kindWords()));
                break;
            case LineFinding::What::FullWidthComma:
                findings.push_back(Say(Message::FoundFullWidthComma, kindWords()));
                break;
            case LineFinding::What::LineEndInside:
                findings.push_back(Say(Message::FoundLineEnd, {std::to_string(CharacterAt(cp936, finding.offset))}));
                break;
            case LineFinding::What::ControlCharacter:
                findings.push_back(Say(Message::FoundControlCharacter,
                                       {std::to_string(CharacterAt(cp936, finding.offset)),
                                        Hex(static_cast<unsigned char>(cp936[finding.offset]), 2)}));
                break;
        }
    }
}

std::string LineTool::Explained(std::size_t number, const std::string& cp936,
                                const std::vector<std::string>& findings) {
    const ParsedLine parsed = ParseDefinitionLine(cp936);
    std::string out;
    if (!parsed.kind) {
        out += Say(Message::ExplainUnknownLine, {std::to_string(number), Show(parsed.keyword)}) + "\n";
    } else {
        const KindSpec& row = *parsed.kind;
        out += Say(Message::ExplainLine, {std::to_string(number), std::to_string(row.kind), row.keyword,
                                          Show(row.caption)}) + "\n";
        const std::size_t slots = static_cast<std::size_t>(row.slotCount);
        for (std::size_t i = 0; i < std::max(slots, parsed.fields.size()); ++i) {
            const std::string index = std::to_string(i + 1);
            if (i >= slots) out += Say(Message::ExplainExtraField, {index, Show(parsed.fields[i])});
            else if (i >= parsed.fields.size()) out += Say(Message::ExplainMissingField, {index, Show(SlotLabel(row, i + 1))});
            else out += Say(Message::ExplainField, {index, Show(SlotLabel(row, i + 1)), Show(parsed.fields[i])});
            out += "\n";
        }
    }
    for (const std::string& finding : findings)
        if (parsed.kind || finding.find(Show(parsed.keyword)) == std::string::npos) out += "  ! " + finding + "\n";
    return out;
}

void LineTool::ExplainLine(std::string_view text) {
    std::string cp936;
    std::vector<std::string> findings;
    ReadDefinitionLine(text, m_gbk && !m_edges.argumentsAlwaysUtf8, cp936, findings);
    Deliver(Explained(1, cp936, findings));
}

void LineTool::ReadBack(Reading reading, const std::string& path) {
    std::string bytes;
    DecodedInput input;
    const EncodingChoice choice =
        !m_encodingGiven ? EncodingChoice::Detect : m_gbk ? EncodingChoice::Cp936 : EncodingChoice::Utf8;
    if (!ReadTextFile(path, choice, bytes, input)) return;
    // A table keeps the file's own encoding, so that --batch gives back the same bytes.
    const bool tableInGbk = m_encodingGiven ? m_gbk : input.textIsCp936;
    const std::string name = path;

    std::string out, cp936;
    std::vector<std::string> findings;
    std::size_t lines = 0, found = 0;
    std::string_view line;
    for (RowReader reader(input.text, RowEnds::Lf); reader.Next(line);) {
        lines = reader.Number();
        if (line.empty()) {
            if (reading == Reading::ToTable) out += '\n';
            continue;
        }
        ReadDefinitionLine(line, input.textIsCp936, cp936, findings);
        found += findings.size();
        const std::string where = Say(Message::AtLine, {name, std::to_string(reader.Number())});
        if (reading == Reading::Check) {
            for (const std::string& finding : findings) out += where + finding + "\n";
        } else if (reading == Reading::Explain) {
            out += Explained(reader.Number(), cp936, findings);
        } else {
            for (const std::string& finding : findings) m_result.err += where + finding + "\n";
            const ParsedLine parsed = ParseDefinitionLine(cp936);
            std::string row(parsed.keyword);
            for (std::string_view field : parsed.fields) (row += '\t') += field;
            if (tableInGbk) out += row;
            else AppendCp936AsUtf8(row, out);
            out += '\n';
        }
    }
    if (reading == Reading::Check)
        out += Say(found ? Message::CheckSummary : Message::CheckSummaryClean,
                   {name, std::to_string(lines), EncodingName(input.encoding), std::to_string(found)}) + "\n";
    if (reading == Reading::ToTable && tableInGbk && !m_encodingGiven)
        m_result.err += "zentavo-line: " + Say(Message::TableInGbk, {Quoted(path)}) + "\n";
    if (Deliver(out) && found) m_result.status = kFindingsStatus;
}

LineToolResult LineTool::Run(const std::vector<std::string>& args) {
    std::size_t at = 0;
    bool list = false, help = false, version = false;
    std::optional<std::size_t> describe, batch, check, explain, explainLine, toTable;
    for (; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--") {
            ++at;
            break;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--encoding" || arg == "--describe" || arg == "--batch" || arg == "--output" ||
                   arg == "-o" || arg == "--check" || arg == "--explain" || arg == "--explain-line" ||
                   arg == "--to-table") {
            if (at + 1 >= args.size()) {
                Fail(Say(Message::NeedsValue, {arg}));
                return m_result;
            }
            ++at;
            if (arg == "--describe") describe = at;
            else if (arg == "--batch") batch = at;
            else if (arg == "--check") check = at;
            else if (arg == "--explain") explain = at;
            else if (arg == "--explain-line") explainLine = at;
            else if (arg == "--to-table") toTable = at;
            else if (arg == "--output" || arg == "-o") m_outputPath = args[at];
            else if (args[at] == "gbk" || args[at] == "GBK" || args[at] == "cp936") m_gbk = m_encodingGiven = true;
            else if (args[at] == "utf-8" || args[at] == "UTF-8" || args[at] == "utf8") m_gbk = false, m_encodingGiven = true;
            else {
                Fail(Say(Message::UnknownEncoding, {args[at]}));
                return m_result;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            Fail(Say(Message::UnknownOption, {arg}));
            return m_result;
        } else {
            break;
        }
    }
    m_result.outputIsCp936 = m_gbk;
    if (help || version) {
        m_outputPath.reset();  // help is for the terminal, never for a definition file
        Deliver(help ? Say(Message::Usage) : std::string("zentavo-line " ZENTAVO_VERSION "\n"));
        return m_result;
    }
    const int modes = (list ? 1 : 0) + (describe ? 1 : 0) + (batch ? 1 : 0) + (check ? 1 : 0) + (explain ? 1 : 0) +
                      (explainLine ? 1 : 0) + (toTable ? 1 : 0) + (at < args.size() ? 1 : 0);
    if (modes != 1) {
        Fail(Say(modes == 0 ? Message::NoKind : Message::OneThingAtATime));
        return m_result;
    }
    if (list) {
        List();
    } else if (describe) {
        if (std::optional<std::string> name = Argument(args, *describe))
            if (const KindSpec* row = FindKindNamed(*name, Nowhere)) Describe(*row);
    } else if (batch) {
        Batch(args[*batch]);
    } else if (check) {
        ReadBack(Reading::Check, args[*check]);
    } else if (explain) {
        ReadBack(Reading::Explain, args[*explain]);
    } else if (explainLine) {
        ExplainLine(args[*explainLine]);
    } else if (toTable) {
        ReadBack(Reading::ToTable, args[*toTable]);
    } else {
        std::optional<std::string> kindName = Argument(args, at);
        std::vector<std::string> values;
        for (std::size_t i = at + 1; i < args.size(); ++i)
            if (std::optional<std::string> value = Argument(args, i)) values.push_back(std::move(*value));
        if (!kindName || m_result.status != 0) return m_result;
        const KindSpec* row = FindKindNamed(*kindName, Nowhere);
        if (!row || !TakesValues(*row, values.size(), Nowhere)) return m_result;
        SlotValues slots{};
        for (std::size_t i = 0; i < values.size(); ++i) slots[i] = values[i];
        Deliver(Show(*ComposeDefinitionLine(row->kind, slots) + "\n"));
    }
    return m_result;
}

}  // namespace

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges) {
    return LineTool(edges).Run(args);
}
