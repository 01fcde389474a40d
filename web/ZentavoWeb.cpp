// The page's way into definitions/: each export decodes its arguments, calls
// the catalogue, the composer or the workspace, and encodes the result. Text
// crosses as UTF-8 in the module's memory; results are JSON (or a file's
// bytes) that the page reads from zt_result_ptr / zt_result_len. The module
// holds one workspace over files in memory, and the last result: nothing else.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Cp936.h"
#include "CraftingPattern.h"
#include "DefinitionChecker.h"
#include "DefinitionLine.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "GameFolderNotes.h"
#include "GameIds.h"
#include "GameNames.h"
#include "KindCatalogue.h"
#include "MemoryFileSystem.h"
#include "TextDecoding.h"
#include "TextForm.h"
#include "Workspace.h"
#include "ZipDirectory.h"
#include "ZipWriter.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

using Json = nlohmann::json;

namespace {

MemoryFileSystem g_files;
Workspace g_workspace(g_files);
std::string g_result;

// The result as JSON; text that is not UTF-8 shows U+FFFD, as the page shows it.
void Result(const Json& value) { g_result = value.dump(-1, ' ', false, Json::error_handler_t::replace); }
Json Cp936Text(std::string_view cp936) { return Cp936ToUtf8(cp936); }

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

Json FormJson(const TextForm& form) {
    return {{"encoding", EncodingKey(form.encoding)},
            {"choice", SaveChoiceKey(SaveChoiceOf(form))},
            {"mark", form.byteOrderMark},
            {"lineEnds", LineEndsKey(form.lineEnds)},
            {"finalLineEnd", form.endsWithLineEnd}};
}

// A finding as the page shows it, in the words of its language: "错误：…", "error: …".
std::string Shown(const Finding& finding, bool chinese) {
    return FillPattern(SeverityWord(finding.severity).In(chinese), {}) + (chinese ? u8"：" : ": ") + finding.text;
}

// A line's findings, each with its words as the page shows them, in the language they were found in.
Json FindingsJson(const std::vector<Finding>& findings) {
    Json out = Json::array();
    for (const Finding& finding : findings)
        out.push_back({{"severity", SeverityName(finding.severity)},
                       {"rule", SpecOf(finding.rule).name},
                       {"column", finding.column},
                       {"shown", Shown(finding, g_workspace.CheckChinese())}});
    return out;
}

// What a form cannot hold: {"line":L,"column":C,"character":"…","codePoint":"XXXX"} or {"line":L,"byte":"FF"}.
void ProblemResult(const SaveProblem& problem) {
    if (problem.loneCarriageReturns)
        Result({{"lineEnds", "cr"}});
    else if (problem.character.empty())
        Result({{"line", problem.line}, {"byte", Hex(problem.byte, 2)}});
    else
        Result({{"line", problem.line},
                {"column", problem.column},
                {"character", problem.character},
                {"codePoint", Hex(problem.codePoint, 4)}});
}

int Refused(const Unrepresentable& bad) {
    Result({{"character", bad.character}, {"codePoint", Hex(bad.codePoint, 4)}});
    return 0;
}

void SummaryResult(bool chinese) {
    const FileSummary summary = g_workspace.Summary(chinese);
    const DefinitionDocument& document = g_workspace.Document();
    Result({{"lines", summary.lines},
            {"shown", summary.shown},
            {"errors", summary.errors},
            {"warnings", summary.warnings},
            {"notes", summary.notes},
            {"carriageReturnLines", summary.carriageReturnLines},
            {"canUndo", document.CanUndo()},
            {"canRedo", document.CanRedo()},
            {"changed", document.Changed()},
            {"found", EncodingName(document.FoundEncoding(), chinese)},
            {"text", summary.text},
            {"form", FormJson(document.Form())}});
}

long Line(const std::optional<std::size_t>& line) { return line ? static_cast<long>(*line) : -1; }

}  // namespace

EXPORT(zt_alloc) char* zt_alloc(std::size_t size) { return static_cast<char*>(std::malloc(size ? size : 1)); }
EXPORT(zt_free) void zt_free(char* pointer) { std::free(pointer); }
EXPORT(zt_result_ptr) const char* zt_result_ptr() { return g_result.data(); }
EXPORT(zt_result_len) std::size_t zt_result_len() { return g_result.size(); }

// The catalogue: every kind with its caption, keyword, labels and help text, and each in English.
EXPORT(zt_catalogue) void zt_catalogue() {
    Json kinds = Json::array();
    for (const KindSpec& row : KindCatalogue) {
        // What a preview of the kind's first value shows: a crafting pattern's grid, or a list of ingredients.
        const FieldForm first = RulesOf(row.kind).fields[0].form;
        const char* preview = first == FieldForm::CraftingPattern ? "grid" : first == FieldForm::IdList ? "list" : "";
        Json labels = Json::array(), english = Json::array();
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            labels.push_back(Cp936Text(SlotLabel(row, slot)));
            english.push_back(slot <= row.slotCount ? row.english.labels[static_cast<std::size_t>(slot) - 1]
                              : slot == kSlotCount  ? kRemarkSlotLabelEnglish
                                                    : kUnusedSlotLabelEnglish);
        }
        kinds.push_back({{"kind", static_cast<int>(row.kind)},
                         {"buttonId", row.buttonId},
                         {"preview", preview},
                         {"caption", Cp936Text(row.caption)},
                         {"keyword", Cp936Text(row.keyword)},
                         {"labels", labels},
                         {"slotCount", row.slotCount},
                         {"help", Cp936Text(row.helpText)},
                         {"english", {{"name", row.english.name}, {"labels", english}, {"help", row.english.help}}}});
    }
    Result({{"slots", kSlotCount},
            {"parameterSlots", kMaxParameterSlots},
            {"unusedLabel", Cp936Text(kUnusedSlotLabel)},
            {"remarkLabel", Cp936Text(kRemarkSlotLabel)},
            {"outputLabel", Cp936Text(kOutputLabel)},
            {"english",
             {{"unusedLabel", kUnusedSlotLabelEnglish},
              {"remarkLabel", kRemarkSlotLabelEnglish},
              {"outputLabel", kOutputLabelEnglish}}},
            {"kinds", kinds}});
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

// A count with its noun in the core's words, as a JSON string ("1 line", "2 lines"): what is 0 lines, 1 files,
// 2 errors, 3 warnings, 4 notes (Counting's order).
EXPORT(zt_counted) void zt_counted(std::size_t count, int what, int chinese) {
    Result(Counted(count, static_cast<Counting>(what), chinese != 0));
}

// Every encoding a file may be saved in: [{"key":"gbk","name":"…"},…].
// The game reads no UTF-16: it is offered only to keep a file that is in it.
EXPORT(zt_encodings) void zt_encodings(int chinese) {
    Json out = Json::array();
    for (const SaveChoice& choice : SaveChoicesFor(g_workspace.Document().Form()))
        out.push_back({{"key", SaveChoiceKey(choice)}, {"name", SaveChoiceName(choice, chinese != 0)}});
    Result(out);
}

// The form the working file will be saved in, when the page does not choose another.
EXPORT(zt_form) void zt_form() { Result(FormJson(g_workspace.Document().Form())); }

// ---- The files in memory, filled by the page as the workspace asks ----

// The files in memory forgotten: another folder is handed in from scratch.
EXPORT(zt_ws_forget) void zt_ws_forget() { g_files = MemoryFileSystem(); }

// What the last zt_ws_load read (its files' findings come with the check, from zt_ws_counts):
// {"game":FOLDER,"mods":[…],"files":[{"path":…,"role":"given|sibling|not-read","notRead":…},…],"problems":[…],"zips":[…],
// "notes":[what --check says of the game folder first, line by line]}.
EXPORT(zt_ws_files) void zt_ws_files(int chinese) {
    Json files = Json::array();
    for (const auto& file : g_workspace.Files()) {
        const char* role = file->role == FileRole::Given ? "given" : file->role == FileRole::Sibling ? "sibling" : "not-read";
        Json entry = {{"path", file->path}, {"role", role}};
        // A file the game passes over, with what --check says of it (the name it would read it by: "a.txt": "a.qova").
        if (file->role == FileRole::NotRead) entry["notRead"] = SayFileNotRead(file->path, chinese);
        files.push_back(entry);
    }
    Json problems = Json::array();
    for (const LoadProblem& problem : g_workspace.Problems()) problems.push_back({{"path", problem.path}, {"kind", static_cast<int>(problem.kind)}});
    const GameFolder& game = g_workspace.Game();
    Json zips = Json::array();
    for (const ZipNote& note : game.zipNotes) {
        const char* why = note.why == ZipNote::Why::NotAZip ? "not-a-zip" : note.why == ZipNote::Why::Damaged ? "damaged"
                        : note.why == ZipNote::Why::TooLarge ? "too-large" : "names-not-utf8";
        zips.push_back({{"zip", note.label}, {"why", why}});
    }
    Result({{"game", game.folder}, {"mods", game.mods}, {"files", files}, {"problems", problems}, {"zips", zips},
            {"notes", GameFolderNotes(game, game.folder, chinese != 0, GameFolderAdvice::Page)}});
}

// Paths named (NUL between) read as zentavo-line --check reads them: [{"kind":"listing|file|part","path":…,
// "offset":…,"length":…},…], what the page should hand in before it reads them again; [] when all is there.
EXPORT(zt_ws_load) void zt_ws_load(const char* paths, std::size_t size) {
    std::vector<std::string> named;
    for (std::string_view path : Split(std::string_view(paths, size)))
        if (!path.empty()) named.emplace_back(path);
    g_workspace.Load(named);
    g_workspace.FindGameFolder(std::nullopt);
    std::vector<FileNeed> taken = g_files.TakeNeeds();
    // Once the files and zips are in, the folders that lines' textures and songs are looked up in
    // (resource packs as folders, the records) are listed only when a line looks: the lines look.
    if (taken.empty()) {
        g_workspace.LookUpGameFiles();
        taken = g_files.TakeNeeds();
    }
    Json needs = Json::array();
    for (const FileNeed& need : taken) {
        const char* kind = need.kind == FileNeed::Kind::Listing ? "listing" : need.kind == FileNeed::Kind::File ? "file" : "part";
        needs.push_back({{"kind", kind}, {"path", need.path}, {"offset", need.offset}, {"length", need.length}});
    }
    Result(needs);
}

// A folder's listing: "FOLDER\0NAME\0SIZE\0NAME\0SIZE…", SIZE "/" for a folder in it, empty when not known
// (a part asked of the file brings it).
EXPORT(zt_ws_listing) void zt_ws_listing(const char* text, std::size_t size) {
    g_result.clear();  // no result: the page would copy the last one (the needs) for each of a folder's files
    const std::vector<std::string_view> parts = Split(std::string_view(text, size));
    const std::string folder(parts[0]);
    g_files.folders.insert(folder);
    for (std::size_t k = 1; k + 1 < parts.size(); k += 2) {
        const std::string path = (folder == "." ? "" : folder + "/") + std::string(parts[k]);
        if (parts[k + 1] == "/") g_files.unlisted.insert(path);
        else if (parts[k + 1].empty()) g_files.sizes.emplace(path, std::nullopt);  // a size known before stays
        else g_files.sizes[path] = std::strtoull(std::string(parts[k + 1]).c_str(), nullptr, 10);
    }
}

// A file's bytes, "PATH\0\0BYTES", or a part of them with the file's size, "PATH\0OFFSET\0SIZE\0BYTES".
EXPORT(zt_ws_file) void zt_ws_file(const char* text, std::size_t size) {
    g_result.clear();  // as zt_ws_listing
    const std::string_view all(text, size);
    const auto field = [&](std::size_t& from) {
        const std::size_t end = from == std::string_view::npos ? from : all.find('\0', from);
        const std::string_view found = end == std::string_view::npos ? std::string_view() : all.substr(from, end - from);
        from = end == std::string_view::npos ? end : end + 1;
        return found;
    };
    std::size_t at = 0;
    const std::string path(field(at));
    const std::string offset(field(at));
    if (at == std::string_view::npos) return;
    if (offset.empty()) {
        g_files.byPath[path] = std::string(all.substr(at));
        return;
    }
    const std::string fileSize(field(at));
    if (at == std::string_view::npos) return;
    g_files.sizes[path] = std::strtoull(fileSize.c_str(), nullptr, 10);
    g_files.parts[path][std::strtoull(offset.c_str(), nullptr, 10)] = std::string(all.substr(at));
}

// Every finding of every file read, as zentavo-line --check gives them:
// [{"file":…,"line":L,"column":C,"severity":…,"text":…},…].
EXPORT(zt_ws_check) void zt_ws_check(int chinese) {
    Json out = Json::array();
    g_workspace.CheckLines(chinese != 0, [&](const WorkspaceFile& file, FileLine& line) {
        for (const Finding& finding : line.findings)
            out.push_back({{"file", file.name},
                           {"line", line.number},
                           {"column", finding.column},
                           {"severity", SeverityName(finding.severity)},
                           {"rule", SpecOf(finding.rule).name},
                           {"text", finding.text}});
    });
    Result(out);
}

// ---- The working file ----

// A file's bytes become the working file: 1; 0 when they are no text and nothing changed; 2 for broken UTF-16.
EXPORT(zt_doc_open) int zt_doc_open(const char* bytes, std::size_t size) {
    switch (g_workspace.OpenFile("-", std::string_view(bytes, size))) {
        case DefinitionDocument::Opened::Text: return 1;
        case DefinitionDocument::Opened::NotText: return 0;
        case DefinitionDocument::Opened::BadUtf16: return 2;
    }
    return 0;
}

// The picture of a working-file line, where the game folder holds it: {"state":"none"}, {"state":"missing"},
// or {"state":"found","file":…,"zip":true,"offset":…,"method":…,"compressed":…,"size":…,"reading":"stored|deflated|other|large"}
// ("zip":false: the file itself, in a folder).
EXPORT(zt_ws_picture) void zt_ws_picture(std::size_t line) {
    const Workspace::Picture picture = g_workspace.PictureOf(line);
    switch (picture.state) {
        case Workspace::Picture::State::None: return Result({{"state", "none"}});
        case Workspace::Picture::State::Missing: return Result({{"state", "missing"}});
        case Workspace::Picture::State::Found: break;
    }
    const GameAssets::Place& place = picture.place;
    if (!place.zip) return Result({{"state", "found"}, {"file", place.file}, {"zip", false}});
    const char* reading = "stored";
    switch (ReadingOf(place.entry)) {
        case ZipEntryReading::Stored: reading = "stored"; break;
        case ZipEntryReading::Deflated: reading = "deflated"; break;
        case ZipEntryReading::OtherMethod: reading = "other"; break;
        case ZipEntryReading::TooLarge: reading = "large"; break;
    }
    Result({{"state", "found"}, {"file", place.file}, {"zip", true}, {"offset", place.entry.localHeaderOffset},
            {"compressed", place.entry.compressedSize}, {"size", place.entry.size}, {"reading", reading}});
}

// How far an entry's bytes start after its local header (the header's first bytes given); -1 when they are no local header.
EXPORT(zt_zip_data_start) long zt_zip_data_start(const char* header, std::size_t size) {
    std::uint64_t start = 0;
    return ZipDataStart(std::string_view(header, size), start) ? static_cast<long>(start) : -1;
}

// A file of the folder read becomes the working file, with its own undo: 1; 0 when there is no such file or it is no text.
EXPORT(zt_doc_work) int zt_doc_work(const char* path, std::size_t size) {
    return g_workspace.Work(std::string(path, size)) ? 1 : 0;
}

// The folder's files with their findings as last checked (counted, and in words) and whether they changed,
// and the folder's totals as --check ends with them:
// {"files":[{"path":…,"errors":E,"warnings":W,"notes":T,"said":…,"changed":bool},…],"totals":…}.
EXPORT(zt_ws_counts) void zt_ws_counts(int chinese) {
    Json files = Json::array();
    for (const Workspace::FileCounts& count : g_workspace.Counts())
        files.push_back({{"path", count.file->path}, {"errors", count.errors}, {"warnings", count.warnings}, {"notes", count.notes},
                         {"encoding", count.file->document ? SaveChoiceKey(SaveChoiceOf(count.file->document->Form()))
                                                           : count.file->text.encoding ? std::string(EncodingKey(*count.file->text.encoding)) : ""},
                         {"said", SayFindingCounts(count.errors, count.warnings, count.notes, chinese != 0)},
                         {"changed", count.file->document && count.file->document->Changed()}});
    Result({{"files", files}, {"totals", SayTotals(g_workspace.Totals(), chinese != 0)}});
}

// Every file of the folder in one encoding (a key of zt_encodings): 1; 0 with what a file cannot hold, as
// zt_doc_form says, and its "path", nothing changed.
EXPORT(zt_ws_encoding_all) int zt_ws_encoding_all(const char* key, std::size_t size) {
    const std::optional<SaveChoice> choice = SaveChoiceNamed(std::string_view(key, size));
    SaveProblem problem;
    std::string failed;
    if (choice && g_workspace.ChangeEveryEncoding(*choice, problem, failed)) return 1;
    ProblemResult(problem);
    Json answer = Json::parse(g_result);
    answer["path"] = failed;
    Result(answer);
    return 0;
}

// The files that changed, saved in their own forms: one file's bytes ("PATH" given), or all of them as
// one zip of stored entries named by their paths after a prefix (none given). 1 with the bytes; 0 with
// what a file's form cannot hold, as zt_doc_save says.
EXPORT(zt_ws_save) int zt_ws_save(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    const std::string_view only = parts[0], prefix = parts.size() > 1 ? parts[1] : std::string_view();
    std::vector<std::pair<std::string, std::string>> files;
    for (const WorkspaceFile* file : g_workspace.Changed()) {
        if (!only.empty() && file->path != only) continue;
        std::string bytes;
        SaveProblem problem;
        if (!file->document->Save(std::nullopt, std::nullopt, bytes, problem)) {
            ProblemResult(problem);
            return 0;
        }
        const std::string name = file->path.compare(0, prefix.size(), prefix) == 0 ? file->path.substr(prefix.size()) : file->path;
        files.emplace_back(name, std::move(bytes));
    }
    if (!only.empty()) g_result = files.empty() ? std::string() : std::move(files[0].second);
    else g_result = StoredZip(files);
    return 1;
}

// A file of the folder written: its document is as saved.
EXPORT(zt_ws_saved) void zt_ws_saved(const char* path, std::size_t size) {
    for (const WorkspaceFile* file : g_workspace.Changed())
        if (file->path == std::string_view(path, size)) file->document->Saved();
}

// An empty new file.
EXPORT(zt_doc_new) void zt_doc_new() { g_workspace.NewFile(); }

// A line (UTF-8) put in at, or in place of, a line: 1; 0 with the character the file's encoding cannot hold.
EXPORT(zt_doc_insert) int zt_doc_insert(const char* text, std::size_t size, std::size_t at) {
    Unrepresentable bad;
    return g_workspace.Insert(at, std::string_view(text, size), bad) ? 1 : Refused(bad);
}
EXPORT(zt_doc_replace) int zt_doc_replace(const char* text, std::size_t size, std::size_t at) {
    Unrepresentable bad;
    return g_workspace.Replace(at, std::string_view(text, size), bad) ? 1 : Refused(bad);
}

// The file's form as chosen on the page ("ENCODING\0LINE-ENDS"): 1; 0 with what it cannot hold, as zt_doc_save says.
EXPORT(zt_doc_form) int zt_doc_form(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    const std::optional<SaveChoice> choice = SaveChoiceNamed(parts[0]);
    SaveProblem problem;
    if (g_workspace.ChangeForm(choice ? std::optional<Encoding>(choice->encoding) : std::nullopt,
                               parts.size() > 1 ? LineEndsNamed(parts[1]) : std::nullopt, problem,
                               choice ? choice->byteOrderMark : std::nullopt))
        return 1;
    ProblemResult(problem);
    return 0;
}

// The working file's lines split at their carriage returns alone: how many lines were split (an edit to undo).
EXPORT(zt_doc_split_cr) std::size_t zt_doc_split_cr() { return g_workspace.SplitAtCarriageReturns(); }

// What a line typed (UTF-8) would be found to hold in place of line at (-1: after the last), as the boxes
// make it: 1 with [{"severity":…,"rule":…,"field":F,"column":C,"text":…,"shown":…},…]; 0 with what the file cannot hold.
EXPORT(zt_doc_probe) int zt_doc_probe(const char* text, std::size_t size, long at, int chinese) {
    std::vector<Workspace::ProbeFinding> found;
    Unrepresentable bad;
    const std::optional<std::size_t> replacing = at < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(at));
    if (!g_workspace.Probe(replacing, std::string_view(text, size), chinese != 0, found, bad)) return Refused(bad);
    Json out = Json::array();
    for (const Workspace::ProbeFinding& probe : found)
        out.push_back({{"severity", SeverityName(probe.finding.severity)},
                       {"rule", SpecOf(probe.finding.rule).name},
                       {"field", probe.field},
                       {"column", probe.finding.column},
                       {"text", probe.finding.text},
                       {"shown", Shown(probe.finding, chinese != 0)}});
    Result(out);
    return 1;
}

EXPORT(zt_doc_move) int zt_doc_move(std::size_t from, std::size_t to) { return g_workspace.Move(from, to); }
EXPORT(zt_doc_delete) int zt_doc_delete(std::size_t at) { return g_workspace.Delete(at); }
EXPORT(zt_doc_undo) int zt_doc_undo() { return g_workspace.Undo(); }
EXPORT(zt_doc_redo) int zt_doc_redo() { return g_workspace.Redo(); }
EXPORT(zt_doc_saved) void zt_doc_saved() { g_workspace.Document().Saved(); }

// The working file's summary from its findings as last checked, with no check: the page shows it at once.
EXPORT(zt_doc_state) void zt_doc_state(int chinese) { SummaryResult(chinese != 0); }

// The check of every file as it is now, in slices: the page starts it after each change (the working
// file named as given, UTF-8) and steps it in tasks of their own; an edit meanwhile starts it again.
EXPORT(zt_doc_check_start) void zt_doc_check_start(const char* name, std::size_t size, int chinese) {
    g_workspace.NameWorking(std::string(name, size));
    g_workspace.BeginCheck(chinese != 0);
}

// Up to lines more lines checked: 1 when the check is done, with the summary as zt_doc_state gives it; else 0.
EXPORT(zt_doc_check_step) int zt_doc_check_step(std::size_t lines) {
    if (!g_workspace.ContinueCheck(lines)) return 0;
    SummaryResult(g_workspace.CheckChinese());
    return 1;
}

// The next line with a finding, as last checked, after from (or before it), round the end; -1 when none.
EXPORT(zt_doc_next_finding) long zt_doc_next_finding(long from, int forward) {
    return Line(g_workspace.NextFinding(static_cast<std::size_t>(from < 0 ? -1 : from), forward != 0));
}

// The next line whose text holds the query (UTF-8; ASCII letters in any case).
EXPORT(zt_doc_find) long zt_doc_find(const char* text, std::size_t size, long from, int forward) {
    return Line(g_workspace.Find(std::string(text, size), static_cast<std::size_t>(from < 0 ? -1 : from), forward != 0));
}

// The filter set ("TEXT", and 1 for lines with findings only): the number of lines shown.
EXPORT(zt_doc_filter) std::size_t zt_doc_filter(const char* text, std::size_t size, int findingsOnly) {
    g_workspace.Filter(std::string(text, size), findingsOnly != 0);
    return g_workspace.ShownCount();
}

// The place of a line in the list shown, or -1 when the filter hides it.
EXPORT(zt_doc_place) long zt_doc_place(long line) {
    return line < 0 ? -1 : Line(g_workspace.PlaceOf(static_cast<std::size_t>(line)));
}

// The line shown next after a line (or before it), going through the list shown; -1 when there is none.
EXPORT(zt_doc_step) long zt_doc_step(long line, int forward) {
    // No line chosen: the first line shown.
    if (line < 0) return g_workspace.ShownCount() ? static_cast<long>(g_workspace.ShownLine(0)) : -1;
    return Line(g_workspace.Step(static_cast<std::size_t>(line), forward != 0));
}

// The lines shown at places from..from+count, with their findings:
// [{"line":L,"text":"…","more":N,"findings":[…]},…] (L counts from 0).
EXPORT(zt_doc_rows) void zt_doc_rows(std::size_t from, std::size_t count) {
    Json out = Json::array();
    const DefinitionDocument& document = g_workspace.Document();
    // A very long line is shown in part: laying out a megabyte would hold the page up.
    constexpr std::size_t kShown = 2000;
    for (std::size_t place = from; place < g_workspace.ShownCount() && place < from + count; ++place) {
        const std::size_t at = g_workspace.ShownLine(place);
        const std::string text = document.Text(at);
        std::size_t cut = 0, characters = 0;
        while (cut < text.size() && characters < kShown) {
            std::uint32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, cut, codePoint);
            cut += length ? length : 1;
            ++characters;
        }
        out.push_back({{"line", at},
                       {"text", text.substr(0, cut)},
                       {"more", cut < text.size() ? Utf8CharactersBefore(text, text.size()) - characters : 0},
                       {"findings", FindingsJson(g_workspace.FindingsOf(at))}});
    }
    Result(out);
}

// A line for the boxes: {"kind":K,"values":[…]} when it reads as a kind's line,
// else {"kind":0,"raw":"…"}: its text, to be edited as it is.
EXPORT(zt_doc_line) void zt_doc_line(std::size_t at) {
    const DefinitionDocument& document = g_workspace.Document();
    const std::string text = at < document.Size() ? document.Text(at) : std::string();
    const ParsedLine parsed = ParseDefinitionLine(text);
    const bool readable = parsed.kind && parsed.fields.size() == static_cast<std::size_t>(parsed.kind->slotCount) &&
                          text.find("\xEF\xBF\xBD") == std::string::npos;  // U+FFFD: a byte that is no text is never loaded
    const Json findings = at < document.Size() ? FindingsJson(g_workspace.FindingsOf(at)) : Json::array();
    if (!readable) return Result({{"kind", 0}, {"raw", text}, {"findings", findings}});
    Json values = Json::array();
    for (std::string_view field : parsed.fields) values.push_back(std::string(field));
    Result({{"kind", static_cast<int>(parsed.kind->kind)}, {"values", values}, {"findings", findings}});
}

// The working file's bytes: "ENCODING\0LINE-ENDS" as chosen on the page (a
// key the module does not know keeps the file's own). 1 with the bytes; 0 with what the form cannot hold.
EXPORT(zt_doc_save) int zt_doc_save(const char* request, std::size_t size) {
    const std::vector<std::string_view> parts = Split(std::string_view(request, size));
    const std::optional<SaveChoice> choice = SaveChoiceNamed(parts[0]);
    const std::optional<LineEnds> lineEnds = parts.size() > 1 ? LineEndsNamed(parts[1]) : std::nullopt;
    std::string out;
    SaveProblem problem;
    if (g_workspace.Document().Save(choice ? std::optional<Encoding>(choice->encoding) : std::nullopt, lineEnds, out, problem,
                                    choice ? choice->byteOrderMark : std::nullopt)) {
        g_result = std::move(out);
        return 1;
    }
    ProblemResult(problem);
    return 0;
}

// The game's name of a thing for the page's reader: Chinese where the game folder has it and the page is
// in Chinese, else as the game shows it in English (UTF-8).
std::string ThingName(const GameThing& thing) {
    return Cp936ToUtf8(NameOfThing(thing, g_workspace.CheckChinese() ? g_workspace.Game().Files().names : nullptr));
}

// The ingredients of a list of IDs joined by - (UTF-8), with the game's names: [{"id":"334","name":"Leather"},…].
EXPORT(zt_ingredients) void zt_ingredients(const char* text, std::size_t size) {
    Json out = Json::array();
    for (const GameIdOf& id : GameThingsOf(GameTable::Items, std::string_view(text, size)))
        out.push_back({{"id", std::string(id.id)}, {"name", id.thing ? ThingName(*id.thing) : ""}});
    Result(out);
}

// The game's blocks and items by number or name, English or Chinese (UTF-8):
// [{"id":264,"name":"diamond","shown":"Diamond" or "钻石"},…].
EXPORT(zt_lookup) void zt_lookup(const char* text, std::size_t size) {
    Json out = Json::array();
    std::string query;
    Unrepresentable bad;
    Utf8ToCp936ForReading(std::string_view(text, size), query, bad);
    for (const GameThing* thing : FindGameThings(query, g_workspace.Game().Files().names))
        out.push_back({{"id", thing->id}, {"name", thing->name}, {"shown", ThingName(*thing)}});
    Result(out);
}

// A custom crafting pattern and its settings (NUL between) as a 3 × 3 grid:
// {"grid":[[cell,...],...],"notes":[…]}, each cell the letter and its ID, "" for a space.
EXPORT(zt_pattern) void zt_pattern(const char* text, std::size_t size, int chinese) {
    const std::vector<std::string_view> parts = Split(std::string_view(text, size));
    // The page's text is UTF-8; the pattern's grammar is read in code page 936, as the checker reads it.
    std::string pattern, settings;
    Unrepresentable bad;
    Utf8ToCp936ForReading(parts[0], pattern, bad);
    if (parts.size() > 1) Utf8ToCp936ForReading(parts[1], settings, bad);
    const CraftingPattern parsed = ParseCraftingPattern(pattern);
    const PatternSettings ids = ParsePatternSettings(settings);
    Json grid = Json::array();
    for (std::size_t r = 0; r < 3; ++r) {
        // The row's characters, a Chinese one as one (the checker names it as no ASCII letter).
        std::vector<std::string_view> characters;
        if (r < parsed.rows.size())
            for (std::size_t at = 0; at < parsed.rows[r].size(); at += Cp936CharacterLength(parsed.rows[r], at))
                characters.push_back(parsed.rows[r].substr(at, Cp936CharacterLength(parsed.rows[r], at)));
        Json row = Json::array();
        for (std::size_t c = 0; c < 3; ++c) {
            std::string cell;
            if (c < characters.size() && characters[c] != " ") {
                cell = Cp936ToUtf8(characters[c]);
                for (const PatternSetting& setting : ids.settings)
                    if (characters[c].size() == 1 && setting.letter == characters[c][0]) cell += "=" + std::string(setting.id);
            }
            row.push_back(cell);
        }
        grid.push_back(row);
    }
    // What the checker finds about the pattern and its settings (a fourth row, a letter beyond ASCII, no
    // quotes, a letter without a setting), as it would say them of a line that holds them.
    Json notes = Json::array();
    std::string line = "custom crafting," + std::string(parts[0]) + "," + (parts.size() > 1 ? std::string(parts[1]) : "") + ",1,1";
    DecodedText decoded;
    DecodeText(line, Encoding::Utf8, decoded);
    CheckDefinitionTexts({&decoded}, {"-"}, chinese != 0, [&](std::size_t, FileLine& checked) {
        for (const Finding& finding : checked.findings) notes.push_back(finding.text);
    });
    Result({{"grid", grid}, {"notes", notes}});
}
