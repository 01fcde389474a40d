// The page's way into definitions/: the catalogue, the composer, the reader
// and the checker, compiled to WebAssembly. Text crosses as UTF-8 in the
// module's memory; results are JSON (or a file's bytes) that the page reads
// from zt_result_ptr / zt_result_len.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Cp936.h"
#include "CraftingPattern.h"
#include "GameIds.h"
#include "DefinitionChecker.h"
#include "DefinitionLine.h"
#include "DefinitionReader.h"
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

// The form the working file is saved in: that of the file opened, by the
// one rule for existing files, or a new file's (GBK with CR LF).
TextForm g_openedForm = kWindowsNewFile;

void JsonForm(std::string& out, const TextForm& form) {
    out += "{\"encoding\":\"" + std::string(EncodingKey(form.encoding)) + "\",\"mark\":" +
           (form.byteOrderMark ? "true" : "false") + ",\"lineEnds\":\"" + std::string(LineEndsKey(form.lineEnds)) +
           "\",\"finalLineEnd\":" + (form.endsWithLineEnd ? "true" : "false") + "}";
}

// The lines of a text with every finding, as JSON.
void LinesWithFindings(const DecodedText& text, bool chinese, std::string& out) {
    out += "\"lines\":[";
    bool first = true;
    CheckDefinitionTexts({&text}, {"-"}, chinese, [&](std::size_t, FileLine& line) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"text\":";
        Json(out, LineForPeople(line.bytes, line.reading.encoding));
        out += ",\"findings\":[";
        for (std::size_t f = 0; f < line.findings.size(); ++f) {
            const Finding& finding = line.findings[f];
            out += f ? ",{" : "{";
            out += std::string("\"severity\":\"") + SeverityName(finding.severity) + "\"";
            out += ",\"column\":" + std::to_string(finding.column) + ",\"text\":";
            Json(out, finding.text);
            out += "}";
        }
        out += "]}";
    });
    out += "]";
}

}  // namespace

EXPORT(zt_alloc) char* zt_alloc(std::size_t size) { return static_cast<char*>(std::malloc(size ? size : 1)); }
EXPORT(zt_free) void zt_free(char* pointer) { std::free(pointer); }
EXPORT(zt_result_ptr) const char* zt_result_ptr() { return g_result.data(); }
EXPORT(zt_result_len) std::size_t zt_result_len() { return g_result.size(); }

// The catalogue: every kind with its caption, keyword, labels and help text.
EXPORT(zt_catalogue) void zt_catalogue() {
    std::string& out = g_result;
    out = "{\"unusedLabel\":";
    JsonCp936(out, kUnusedSlotLabel);
    out += ",\"remarkLabel\":";
    JsonCp936(out, kRemarkSlotLabel);
    out += ",\"outputLabel\":";
    JsonCp936(out, kOutputLabel);
    out += ",\"kinds\":[";
    for (const KindSpec& row : KindCatalogue) {
        out += row.kind == 1 ? "{" : ",{";
        out += "\"kind\":" + std::to_string(row.kind) + ",\"caption\":";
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

// A line (UTF-8) read back into its kind and values: {"kind":K,"values":[...]}.
EXPORT(zt_parse) void zt_parse(const char* text, std::size_t size) {
    const std::string_view line(text, size);
    const ParsedLine parsed = ParseDefinitionLine(line);
    g_result = "{\"kind\":" + std::to_string(parsed.kind ? static_cast<int>(parsed.kind->kind) : 0) + ",\"values\":[";
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        if (k) g_result += ",";
        Json(g_result, parsed.fields[k]);
    }
    g_result += "]}";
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
    JsonForm(g_result, g_openedForm);
}

// A file's bytes opened: the encoding found in it, the form it will be saved
// in, and every line with its findings.
EXPORT(zt_open) int zt_open(char* bytes, std::size_t size, int chinese) {
    std::string copy(bytes, size);
    DecodedText text;
    if (!DecodeText(copy, std::nullopt, text)) {
        g_result = "{\"error\":\"utf-16\",\"row\":" + std::to_string(text.badRow) + "}";
        return 0;
    }
    g_openedForm = FormOfExisting(text, kWindowsNewFile);
    std::string& out = g_result;
    out = "{\"encodingName\":";
    Json(out, EncodingName(text.encoding, chinese != 0));
    out += ",\"form\":";
    JsonForm(out, g_openedForm);
    out += ",";
    LinesWithFindings(text, chinese != 0, out);
    out += "}";
    return 1;
}

// The working file (UTF-8 lines joined by LF) checked again after an edit.
EXPORT(zt_check) void zt_check(const char* text, std::size_t size, int chinese) {
    std::string copy(text, size);
    DecodedText decoded;
    DecodeText(copy, Encoding::Utf8, decoded);
    g_result = "{";
    LinesWithFindings(decoded, chinese != 0, g_result);
    g_result += "}";
}

// The working file as the bytes of a .qova: "ENCODING\0LINE-ENDS\0" as chosen
// on the page, then the lines (UTF-8) joined by LF. The opened file's form
// gives the rest. Returns 1 with the bytes; 0 with {"line":L,"column":C,
// "character":"…","codePoint":"XXXX"} for the first character the encoding
// cannot hold: nothing is replaced.
EXPORT(zt_save) int zt_save(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    if (parts.size() < 3) return 0;
    const std::string_view all = std::string_view(request, size).substr(parts[0].size() + parts[1].size() + 2);
    // An encoding or line ends the page does not name keep the opened file's.
    const TextForm form = WithChoices(g_openedForm, EncodingNamed(parts[0]), LineEndsNamed(parts[1]));
    std::string out(MarkOf(form));
    std::size_t number = 0;
    // No lines at all is an empty file; else every line, the last one blank too.
    for (std::size_t start = 0; !all.empty() && start <= all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        ++number;
        Unrepresentable bad;
        if (!AppendInForm(line, Encoding::Utf8, form, out, bad)) {
            g_result = "{\"line\":" + std::to_string(number) +
                       ",\"column\":" + std::to_string(Utf8CharactersBefore(line, bad.offset) + 1) + ",\"character\":";
            Json(g_result, bad.character);
            g_result += ",\"codePoint\":\"" + Hex(bad.codePoint, 4) + "\"}";
            return 0;
        }
        if (end < all.size() || form.endsWithLineEnd) out += form.LineEnd();
        start = end + 1;
    }
    g_result = std::move(out);
    return 1;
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
EXPORT(zt_pattern) void zt_pattern(const char* text, std::size_t size) {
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
        for (std::size_t c = 0; c < 3; ++c) {
            std::string cell;
            if (r < parsed.rows.size() && c < parsed.rows[r].size() && parsed.rows[r][c] != ' ') {
                const char letter = parsed.rows[r][c];
                cell = Cp936ToUtf8(std::string(1, letter));
                for (const PatternSetting& setting : ids.settings)
                    if (setting.letter == letter) cell += "=" + std::string(setting.id);
            }
            if (c) g_result += ",";
            Json(g_result, cell);
        }
        g_result += "]";
    }
    g_result += "]}";
}
