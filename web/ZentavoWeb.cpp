// The page's way into definitions/: the catalogue, the composer, the reader
// and the checker, compiled to WebAssembly. Text crosses as UTF-8 in the
// module's memory; results are JSON (or a file's bytes) that the page reads
// from zt_result_ptr / zt_result_len.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Cp936.h"
#include "CraftingPattern.h"
#include "GameIds.h"
#include "DefinitionChecker.h"
#include "DefinitionDocument.h"
#include "DefinitionLine.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "KindCatalogue.h"
#include "TextDecoding.h"
#include "TextForm.h"
#include "Wording.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::string g_result;

// A JSON string of UTF-8 text (bytes that are not UTF-8 are shown as U+FFFD).
void Json(std::string& out, std::string_view utf8) {
    out += '"';
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
            continue;
        }
        if (codePoint == '"' || codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else {
            out.append(utf8.substr(at, length));
        }
        at += length;
    }
    out += '"';
}

void JsonCp936(std::string& out, std::string_view cp936) { Json(out, Cp936ToUtf8(cp936)); }

// Values separated by NUL bytes, as the page sends them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\0', start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The working file, and its findings as last checked.
DefinitionDocument g_document;
std::vector<std::vector<Finding>> g_findings;

void JsonForm(std::string& out, const TextForm& form) {
    out += "{\"encoding\":\"" + std::string(EncodingKey(form.encoding)) + "\",\"mark\":" +
           (form.byteOrderMark ? "true" : "false") + ",\"lineEnds\":\"" + std::string(LineEndsKey(form.lineEnds)) +
           "\",\"finalLineEnd\":" + (form.endsWithLineEnd ? "true" : "false") + "}";
}

// A line's findings, each with its words as the page shows them: "LINE:COLUMN: severity: text".
void JsonFindings(std::string& out, std::size_t line, const std::vector<Finding>& findings) {
    out += "[";
    for (std::size_t f = 0; f < findings.size(); ++f) {
        out += f ? ",{" : "{";
        out += std::string("\"severity\":\"") + SeverityName(findings[f].severity) + "\"";
        out += ",\"column\":" + std::to_string(findings[f].column) + ",\"shown\":";
        Json(out, std::to_string(line) + ":" + std::to_string(findings[f].column) + ": " + SeverityName(findings[f].severity) +
                      ": " + findings[f].text);
        out += "}";
    }
    out += "]";
}

// What a form cannot hold: {"line":L,"column":C,"character":"…","codePoint":"XXXX"} or {"line":L,"byte":"FF"}.
void JsonProblem(const SaveProblem& problem) {
    g_result = "{\"line\":" + std::to_string(problem.line);
    if (problem.character.empty()) {
        g_result += ",\"byte\":\"" + Hex(problem.byte, 2) + "\"}";
    } else {
        g_result += ",\"column\":" + std::to_string(problem.column) + ",\"character\":";
        Json(g_result, problem.character);
        g_result += ",\"codePoint\":\"" + Hex(problem.codePoint, 4) + "\"}";
    }
}

// A character that an encoding cannot hold, as the page names it.
void JsonUnrepresentable(const Unrepresentable& bad) {
    g_result = "{\"character\":";
    Json(g_result, bad.character);
    g_result += ",\"codePoint\":\"" + Hex(bad.codePoint, 4) + "\"}";
}

}  // namespace

EXPORT(zt_alloc) char* zt_alloc(std::size_t size) { return static_cast<char*>(std::malloc(size ? size : 1)); }
EXPORT(zt_free) void zt_free(char* pointer) { std::free(pointer); }
EXPORT(zt_result_ptr) const char* zt_result_ptr() { return g_result.data(); }
EXPORT(zt_result_len) std::size_t zt_result_len() { return g_result.size(); }

// The catalogue: every kind with its caption, keyword, labels and help text.
EXPORT(zt_catalogue) void zt_catalogue() {
    std::string& out = g_result;
    out = "{\"slots\":" + std::to_string(kSlotCount) + ",\"parameterSlots\":" + std::to_string(kMaxParameterSlots) +
          ",\"unusedLabel\":";
    JsonCp936(out, kUnusedSlotLabel);
    out += ",\"remarkLabel\":";
    JsonCp936(out, kRemarkSlotLabel);
    out += ",\"outputLabel\":";
    JsonCp936(out, kOutputLabel);
    out += ",\"english\":{\"unusedLabel\":";
    Json(out, kUnusedSlotLabelEnglish);
    out += ",\"remarkLabel\":";
    Json(out, kRemarkSlotLabelEnglish);
    out += ",\"outputLabel\":";
    Json(out, kOutputLabelEnglish);
    out += "}";
    out += ",\"kinds\":[";
    for (const KindSpec& row : KindCatalogue) {
        out += row.kind == 1 ? "{" : ",{";
        // What a preview of the kind's first value shows: a crafting pattern's grid, or a list of ingredients.
        const FieldForm first = RulesOf(row.kind).fields[0].form;
        const char* preview = first == FieldForm::CraftingPattern ? "grid" : first == FieldForm::IdList ? "list" : "";
        out += "\"kind\":" + std::to_string(row.kind) + ",\"buttonId\":" + std::to_string(row.buttonId) +
               ",\"preview\":\"" + preview + "\",\"caption\":";
        JsonCp936(out, row.caption);
        out += ",\"keyword\":";
        JsonCp936(out, row.keyword);
        out += ",\"labels\":[";
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (slot > 1) out += ",";
            JsonCp936(out, SlotLabel(row, slot));
        }
        out += "],\"slotCount\":" + std::to_string(row.slotCount) + ",\"help\":";
        JsonCp936(out, row.helpText);
        // In English: each used slot's label; the rest are the unused slots' and the remark's.
        out += ",\"english\":{\"name\":";
        Json(out, row.english.name);
        out += ",\"labels\":[";
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (slot > 1) out += ",";
            Json(out, slot <= row.slotCount ? row.english.labels[static_cast<std::size_t>(slot) - 1]
                      : slot == kSlotCount   ? kRemarkSlotLabelEnglish
                                             : kUnusedSlotLabelEnglish);
        }
        out += "],\"help\":";
        Json(out, row.english.help);
        out += "}";
        out += "}";
    }
    out += "]}";
}

// The line of a kind from the ten values (UTF-8, separated by NUL bytes): the
// composer joins their bytes, so the line is UTF-8 too.
EXPORT(zt_compose) int zt_compose(const char* values, std::size_t size, int kind) {
    const std::vector<std::string_view> parts = Split(std::string_view(values, size));
    SlotValues slots{};
    for (std::size_t k = 0; k < parts.size() && k < slots.size(); ++k) slots[k] = parts[k];
    const std::optional<DefinitionLine> line = ComposeDefinitionLine(kind, slots);
    if (!line) return 0;
    g_result = *line;
    return 1;
}

// Every encoding a file may be saved in: [{"key":"gbk","name":"…"},…].
EXPORT(zt_encodings) void zt_encodings(int chinese) {
    g_result = "[";
    for (const Encoding encoding : kEveryEncoding) {
        if (g_result.size() > 1) g_result += ",";
        g_result += "{\"key\":\"" + std::string(EncodingKey(encoding)) + "\",\"name\":";
        Json(g_result, EncodingName(encoding, chinese != 0));
        g_result += "}";
    }
    g_result += "]";
}

// The form the working file will be saved in, when the page does not choose another.
EXPORT(zt_form) void zt_form() {
    g_result.clear();
    JsonForm(g_result, g_document.Form());
}

// A file's bytes become the working file: 1; 0 when they are no text and nothing changed; 2 for broken UTF-16.
EXPORT(zt_doc_open) int zt_doc_open(const char* bytes, std::size_t size) {
    switch (g_document.Open(std::string_view(bytes, size))) {
        case DefinitionDocument::Opened::Text: return 1;
        case DefinitionDocument::Opened::NotText: return 0;
        case DefinitionDocument::Opened::BadUtf16: return 2;
    }
    return 0;
}

// An empty new file.
EXPORT(zt_doc_new) void zt_doc_new() { g_document.New(); }

// A line (UTF-8) put in at, or in place of, a line: 1; 0 with the character the file's encoding cannot hold.
// The findings of the lines an edit did not touch stay with those lines until the next check.
void FindingsFollow(std::size_t at, std::size_t removed, std::size_t added) {
    if (at > g_findings.size()) at = g_findings.size();
    removed = std::min(removed, g_findings.size() - at);
    g_findings.erase(g_findings.begin() + static_cast<std::ptrdiff_t>(at), g_findings.begin() + static_cast<std::ptrdiff_t>(at + removed));
    g_findings.insert(g_findings.begin() + static_cast<std::ptrdiff_t>(at), added, {});
}

int PutLine(std::string_view text, std::size_t at, bool replacing) {
    Unrepresentable bad;
    if (replacing ? g_document.Replace(at, text, bad) : g_document.Insert(at, text, bad)) {
        FindingsFollow(at, replacing ? 1 : 0, 1);
        return 1;
    }
    JsonUnrepresentable(bad);
    return 0;
}

EXPORT(zt_doc_insert) int zt_doc_insert(const char* text, std::size_t size, std::size_t at) {
    return PutLine(std::string_view(text, size), at, false);
}
EXPORT(zt_doc_replace) int zt_doc_replace(const char* text, std::size_t size, std::size_t at) {
    return PutLine(std::string_view(text, size), at, true);
}
// The file's form as chosen on the page ("ENCODING\0LINE-ENDS"): 1; 0 with what it cannot hold, as zt_doc_save says.
EXPORT(zt_doc_form) int zt_doc_form(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    SaveProblem problem;
    if (g_document.ChangeForm(EncodingNamed(parts[0]), parts.size() > 1 ? LineEndsNamed(parts[1]) : std::nullopt, problem))
        return 1;
    JsonProblem(problem);
    return 0;
}

EXPORT(zt_doc_move) int zt_doc_move(std::size_t from, std::size_t to) {
    if (!g_document.Move(from, to)) return 0;
    if (std::max(from, to) < g_findings.size()) std::swap(g_findings[from], g_findings[to]);
    return 1;
}
EXPORT(zt_doc_delete) int zt_doc_delete(std::size_t at) {
    if (!g_document.Delete(at)) return 0;
    FindingsFollow(at, 1, 0);
    return 1;
}
// Undone or done again: the findings are those of the next check.
EXPORT(zt_doc_undo) int zt_doc_undo() {
    const int done = g_document.Undo();
    g_findings.resize(g_document.Size());
    return done;
}
EXPORT(zt_doc_redo) int zt_doc_redo() {
    const int done = g_document.Redo();
    g_findings.resize(g_document.Size());
    return done;
}
EXPORT(zt_doc_saved) void zt_doc_saved() { g_document.Saved(); }

namespace {

// The filter over the lines: those that hold a text (ASCII letters in any case), or that have a
// finding; none: every line. g_shown holds the lines shown, by their index, when a filter is on.
std::string g_filterText;
bool g_filterFindings = false;
std::vector<std::size_t> g_shown;

bool Filtering() { return !g_filterText.empty() || g_filterFindings; }

void Refilter() {
    g_shown.clear();
    if (!Filtering()) return;
    for (std::size_t at = 0; at < g_document.Size(); ++at) {
        if (g_filterFindings && (at >= g_findings.size() || g_findings[at].empty())) continue;
        if (!g_filterText.empty() && AsciiLower(g_document.Text(at)).find(g_filterText) == std::string::npos) continue;
        g_shown.push_back(at);
    }
}

// How many lines are shown, and the line shown at a place in the list.
std::size_t ShownCount() { return Filtering() ? g_shown.size() : g_document.Size(); }
std::size_t ShownLine(std::size_t place) { return Filtering() ? g_shown[place] : place; }

}  // namespace

// The file's summary from the findings as last checked, with no check: the page shows it at once.
// The file's name as the page last gave it, for its summary.
std::string g_fileName;

// clang-format off
constexpr Wording kSummary{"{1}: {2}, {3}; {4}, {5}, {6}", "{1}：{2}，{3}；{4}，{5}，{6}"};
constexpr Wording kNewFile{"new file", "新文件"};
constexpr Wording kLines1{"{1} line", "{1} 行"}, kLinesN{"{1} lines", "{1} 行"};
constexpr Wording kErrors1{"{1} error", "{1} 个错误"}, kErrorsN{"{1} errors", "{1} 个错误"};
constexpr Wording kWarnings1{"{1} warning", "{1} 个警告"}, kWarningsN{"{1} warnings", "{1} 个警告"};
constexpr Wording kNotes1{"{1} note", "{1} 条提示"}, kNotesN{"{1} notes", "{1} 条提示"};
// clang-format on

void Summary(bool chinese) {
    std::size_t counts[3] = {0, 0, 0};
    for (const auto& findings : g_findings)
        for (const Finding& finding : findings) ++counts[static_cast<int>(finding.severity)];
    Refilter();
    g_result = "{\"lines\":" + std::to_string(g_document.Size()) + ",\"shown\":" + std::to_string(ShownCount()) +
               ",\"errors\":" + std::to_string(counts[0]) +
               ",\"warnings\":" + std::to_string(counts[1]) + ",\"notes\":" + std::to_string(counts[2]) +
               ",\"canUndo\":" + (g_document.CanUndo() ? "true" : "false") +
               ",\"canRedo\":" + (g_document.CanRedo() ? "true" : "false") +
               ",\"changed\":" + (g_document.Changed() ? "true" : "false") + ",\"found\":";
    Json(g_result, EncodingName(g_document.FoundEncoding(), chinese));
    // The summary in words: the name, the lines, the form it is saved in, the findings.
    g_result += ",\"text\":";
    Json(g_result, FillPattern(kSummary.In(chinese),
                               {g_fileName.empty() ? FillPattern(kNewFile.In(chinese), {}) : g_fileName,
                                Counted(g_document.Size(), kLines1, kLinesN, chinese),
                                EncodingName(g_document.Form().encoding, chinese),
                                Counted(counts[0], kErrors1, kErrorsN, chinese), Counted(counts[1], kWarnings1, kWarningsN, chinese),
                                Counted(counts[2], kNotes1, kNotesN, chinese)}));
    g_result += ",\"form\":";
    JsonForm(g_result, g_document.Form());
    g_result += "}";
}

EXPORT(zt_doc_state) void zt_doc_state(int chinese) {
    g_findings.resize(g_document.Size());
    Summary(chinese != 0);
}

// The file checked again (its name, UTF-8, names it in the findings), and its summary:
// {"lines":N,"errors":E,"warnings":W,"notes":T,"canUndo":…,"canRedo":…,"changed":…,"found":"…","form":{…}}.
EXPORT(zt_doc_check) void zt_doc_check(const char* name, std::size_t size, int chinese) {
    g_findings = g_document.Check(chinese != 0, std::string(name, size));
    Summary(chinese != 0);
}

// The check of the file as it is now, in slices: the page starts it after each change and steps it in
// tasks of their own, so that it is never held for long; an edit meanwhile starts it again.
std::unique_ptr<DefinitionDocument::Checking> g_checking;
bool g_checkingChinese = true;

EXPORT(zt_doc_check_start) void zt_doc_check_start(const char* name, std::size_t size, int chinese) {
    g_checkingChinese = chinese != 0;
    g_fileName = std::string(name, size) == "-" ? std::string() : std::string(name, size);
    g_checking = std::make_unique<DefinitionDocument::Checking>(g_document, g_checkingChinese, std::string(name, size));
}

// Up to lines more lines checked: 1 when the check is done, with the summary as zt_doc_check gives it; else 0.
EXPORT(zt_doc_check_step) int zt_doc_check_step(std::size_t lines) {
    if (!g_checking || !g_checking->Step(lines)) return 0;
    g_findings = std::move(g_checking->Findings());
    g_checking.reset();
    g_findings.resize(g_document.Size());
    Summary(g_checkingChinese);
    return 1;
}

// The next line after from (or before it, going back), round the end of the file, of which is
// true; -1 when there is none.
template <typename Wanted>
long NextLineWhere(long from, int forward, const Wanted& wanted) {
    const long count = static_cast<long>(g_document.Size());
    for (long step = 1; step <= count; ++step) {
        const long at = ((from + (forward ? step : -step)) % count + count) % count;
        if (wanted(static_cast<std::size_t>(at))) return at;
    }
    return -1;
}

// The next line with a finding, as last checked.
EXPORT(zt_doc_next_finding) long zt_doc_next_finding(long from, int forward) {
    return NextLineWhere(from, forward, [](std::size_t at) { return at < g_findings.size() && !g_findings[at].empty(); });
}

// The next line whose text holds the query (UTF-8; ASCII letters in any case).
EXPORT(zt_doc_find) long zt_doc_find(const char* text, std::size_t size, long from, int forward) {
    const std::string query = AsciiLower(std::string_view(text, size));
    if (query.empty()) return -1;
    return NextLineWhere(from, forward, [&](std::size_t at) { return AsciiLower(g_document.Text(at)).find(query) != std::string::npos; });
}

// The filter set ("TEXT", and 1 for lines with findings only): the number of lines shown.
EXPORT(zt_doc_filter) std::size_t zt_doc_filter(const char* text, std::size_t size, int findingsOnly) {
    g_filterText = AsciiLower(std::string(text, size));
    g_filterFindings = findingsOnly != 0;
    Refilter();
    return ShownCount();
}

// The place of a line in the list shown, or -1 when the filter hides it.
EXPORT(zt_doc_place) long zt_doc_place(long line) {
    if (!Filtering()) return line;
    const auto found = std::lower_bound(g_shown.begin(), g_shown.end(), static_cast<std::size_t>(line));
    return found != g_shown.end() && *found == static_cast<std::size_t>(line) ? static_cast<long>(found - g_shown.begin()) : -1;
}

// The line shown next after a line (or before it), going through the list shown; -1 when there is none.
EXPORT(zt_doc_step) long zt_doc_step(long line, int forward) {
    const long count = static_cast<long>(ShownCount());
    if (count == 0) return -1;
    long place = zt_doc_place(line);
    if (place < 0) {
        // A hidden line: the first shown line after (or before) it.
        const auto next = std::upper_bound(g_shown.begin(), g_shown.end(), static_cast<std::size_t>(std::max(line, 0L)));
        place = static_cast<long>(next - g_shown.begin()) - (forward ? 1 : 0);
    }
    place = std::max(0L, std::min(count - 1, place + (forward ? 1 : -1)));
    return static_cast<long>(ShownLine(static_cast<std::size_t>(place)));
}

// The lines shown at places from..from+count, with their findings:
// [{"line":L,"text":"…","more":N,"findings":[…]},…] (L counts from 0).
EXPORT(zt_doc_rows) void zt_doc_rows(std::size_t from, std::size_t count) {
    g_result = "[";
    // A very long line is shown in part: laying out a megabyte would hold the page up.
    constexpr std::size_t kShown = 2000;
    for (std::size_t place = from; place < ShownCount() && place < from + count; ++place) {
        const std::size_t at = ShownLine(place);
        g_result += place > from ? ",{\"line\":" : "{\"line\":";
        g_result += std::to_string(at) + ",\"text\":";
        const std::string text = g_document.Text(at);
        std::size_t cut = 0, characters = 0;
        while (cut < text.size() && characters < kShown) {
            std::uint32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, cut, codePoint);
            cut += length ? length : 1;
            ++characters;
        }
        Json(g_result, std::string_view(text).substr(0, cut));
        g_result += ",\"more\":" + std::to_string(cut < text.size() ? Utf8CharactersBefore(text, text.size()) - characters : 0);
        g_result += ",\"findings\":";
        JsonFindings(g_result, at + 1, at < g_findings.size() ? g_findings[at] : std::vector<Finding>());
        g_result += "}";
    }
    g_result += "]";
}

// A line for the boxes: {"kind":K,"values":[…]} when it reads as a kind's line,
// else {"kind":0,"raw":"…"}: its text, to be edited as it is.
EXPORT(zt_doc_line) void zt_doc_line(std::size_t at) {
    const std::string text = at < g_document.Size() ? g_document.Text(at) : std::string();
    const ParsedLine parsed = ParseDefinitionLine(text);
    const bool readable = parsed.kind && parsed.fields.size() == static_cast<std::size_t>(parsed.kind->slotCount) &&
                          text.find("\xEF\xBF\xBD") == std::string::npos;  // U+FFFD: a byte that is no text is never loaded
    if (!readable) {
        g_result = "{\"kind\":0,\"raw\":";
        Json(g_result, text);
        g_result += "}";
        return;
    }
    g_result = "{\"kind\":" + std::to_string(static_cast<int>(parsed.kind->kind)) + ",\"values\":[";
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        if (k) g_result += ",";
        Json(g_result, parsed.fields[k]);
    }
    g_result += "]}";
}

// The working file's bytes: "ENCODING\0LINE-ENDS" as chosen on the page (a
// key the module does not know keeps the file's own). 1 with the bytes; 0 with
// {"line":L,"column":C,"character":"…","codePoint":"XXXX"} or {"line":L,"byte":"FF"}.
EXPORT(zt_doc_save) int zt_doc_save(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    const std::optional<Encoding> encoding = EncodingNamed(parts[0]);
    const std::optional<LineEnds> lineEnds = parts.size() > 1 ? LineEndsNamed(parts[1]) : std::nullopt;
    std::string out;
    SaveProblem problem;
    if (g_document.Save(encoding, lineEnds, out, problem)) {
        g_result = std::move(out);
        return 1;
    }
    JsonProblem(problem);
    return 0;
}

// The ingredients of a list of IDs joined by - (UTF-8), with the game's names: [{"id":"334","name":"leather"},…].
EXPORT(zt_ingredients) void zt_ingredients(const char* text, std::size_t size) {
    g_result = "[";
    const std::string_view list(text, size);
    for (std::size_t at = 0; at <= list.size() && !list.empty();) {
        std::size_t end = list.find('-', at);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view id = list.substr(at, end - at);
        at = end + 1;
        if (g_result.size() > 1) g_result += ",";
        g_result += "{\"id\":";
        Json(g_result, id);
        g_result += ",\"name\":";
        Json(g_result, GameNamesOf(GameTable::Items, id));
        g_result += "}";
    }
    g_result += "]";
}

// The game's blocks and items by number or name (UTF-8): [{"id":264,"name":"diamond","shown":"Diamond"},…].
EXPORT(zt_lookup) void zt_lookup(const char* text, std::size_t size) {
    g_result = "[";
    for (const GameThing* thing : FindGameThings(std::string_view(text, size))) {
        if (g_result.size() > 1) g_result += ",";
        g_result += "{\"id\":" + std::to_string(thing->id) + ",\"name\":";
        Json(g_result, thing->name);
        g_result += ",\"shown\":";
        Json(g_result, thing->shown);
        g_result += "}";
    }
    g_result += "]";
}

// A custom crafting pattern and its settings (NUL between) as a 3 × 3 grid:
// {"grid":[[cell,...],...],"ok":true}, each cell the letter's ID, "" for a space.
EXPORT(zt_pattern) void zt_pattern(const char* text, std::size_t size, int chinese) {
    const std::vector<std::string_view> parts = Split(std::string_view(text, size));
    // The page's text is UTF-8; the pattern's grammar is read in code page 936, as the checker reads it.
    std::string pattern, settings;
    Unrepresentable bad;
    Utf8ToCp936ForReading(parts[0], pattern, bad);
    if (parts.size() > 1) Utf8ToCp936ForReading(parts[1], settings, bad);
    const CraftingPattern parsed = ParseCraftingPattern(pattern);
    const PatternSettings ids = ParsePatternSettings(settings);
    g_result = "{\"grid\":[";
    for (std::size_t r = 0; r < 3; ++r) {
        g_result += r ? ",[" : "[";
        // The row's characters, a Chinese one as one (the checker names it as no ASCII letter).
        std::vector<std::string_view> characters;
        if (r < parsed.rows.size())
            for (std::size_t at = 0; at < parsed.rows[r].size(); at += Cp936CharacterLength(parsed.rows[r], at))
                characters.push_back(parsed.rows[r].substr(at, Cp936CharacterLength(parsed.rows[r], at)));
        for (std::size_t c = 0; c < 3; ++c) {
            std::string cell;
            if (c < characters.size() && characters[c] != " ") {
                cell = Cp936ToUtf8(characters[c]);
                for (const PatternSetting& setting : ids.settings)
                    if (characters[c].size() == 1 && setting.letter == characters[c][0]) cell += "=" + std::string(setting.id);
            }
            if (c) g_result += ",";
            Json(g_result, cell);
        }
        g_result += "]";
    }
    // What the checker finds about the pattern and its settings (a fourth row, a letter beyond ASCII, no
    // quotes, a letter without a setting), as it would say them of a line that holds them.
    g_result += "],\"notes\":[";
    std::string line = "custom crafting," + std::string(parts[0]) + "," + (parts.size() > 1 ? std::string(parts[1]) : "") + ",1,1";
    DecodedText decoded;
    DecodeText(line, Encoding::Utf8, decoded);
    bool first = true;
    CheckDefinitionTexts({&decoded}, {"-"}, chinese != 0, [&](std::size_t, FileLine& checked) {
        for (const Finding& finding : checked.findings) {
            if (!first) g_result += ",";
            first = false;
            Json(g_result, finding.text);
        }
    });
    g_result += "]}";
}
