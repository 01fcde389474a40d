// The page's view of the workspace's working file: the lines shown through a
// filter, finding and stepping through them, a line's picture, and the counts
// of findings by file and in the working file.
#include <algorithm>

#include "AssetPaths.h"
#include "Cp936.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "Workspace.h"

// One entry for each loaded file that is read, in the order of m_loaded. The index into m_live
// counts only those files: with a NotRead file between two others, the last one has index 1, not
// 2. A file that m_live does not hold still gets its entry, with counts of 0, so that an entry's
// place remains its index there.
std::vector<Workspace::FileCounts> Workspace::Counts() const {
    std::vector<FileCounts> counts;
    std::size_t read = 0;
    for (const auto& file : m_loaded) {
        if (file->role == FileRole::NotRead) continue;
        FileCounts count{file.get()};
        if (m_live && read < m_live->Files())
            for (std::size_t line = 0; line < m_live->Lines(read); ++line)
                for (const Finding& finding : m_live->FindingsOf(read, line)) switch (finding.severity) {
                        case Severity::Error: ++count.errors; break;
                        case Severity::Warning: ++count.warnings; break;
                        case Severity::Note: ++count.notes; break;
                    }
        counts.push_back(count);
        ++read;
    }
    return counts;
}

FindingTotals Workspace::Totals() const {
    FindingTotals totals;
    std::size_t read = 0;
    for (const FileCounts& count : Counts()) {
        // Only files with the role Given count in the totals; the findings of other files that are
        // read are left out.
        if (count.file->role == FileRole::Given) {
            ++totals.files;
            if (m_live && read < m_live->Files()) totals.lines += m_live->Lines(read);
            totals.errors += count.errors;
            totals.warnings += count.warnings;
            totals.notes += count.notes;
        }
        // Advanced for files that are not Given too, as it follows the entries of Counts and so
        // the files of m_live. Skipping one would take the line count of a wrong file.
        ++read;
    }
    // Counts leaves out the files that are not read, so they are gone through here: each adds one
    // note, but nothing to the number of files.
    for (const auto& file : m_loaded)
        if (file->role == FileRole::NotRead) ++totals.notes;
    return totals;
}

void Workspace::Filter(const std::string& text, bool findingsOnly) {
    // Kept in lower case because Refilter compares it with lowered lines.
    m_filterText = AsciiLower(text);
    m_filterFindings = findingsOnly;
    Refilter();
}

// Rebuilds m_shown, the lines that pass both filters, in ascending order, which the binary
// searches in PlaceOf and Step need. With no filter set it stays empty, and a place is then the
// line itself. It is a snapshot: after a change to the text or the findings it is right again only
// once this has run.
void Workspace::Refilter() {
    m_shown.clear();
    if ((m_filterText.empty() && !m_filterFindings) || !m_working) return;
    const DefinitionDocument& document = *m_working->document;
    for (std::size_t at = 0; at < document.Size(); ++at) {
        if (m_filterFindings && FindingsOf(at).empty()) continue;
        if (!m_filterText.empty() && AsciiLower(document.Text(at)).find(m_filterText) == std::string::npos) continue;
        m_shown.push_back(at);
    }
}

std::size_t Workspace::ShownCount() const {
    if (!m_working) return 0;
    return m_filterText.empty() && !m_filterFindings ? m_working->document->Size() : m_shown.size();
}

std::size_t Workspace::ShownLine(std::size_t place) const {
    // Under a filter the place must be below ShownCount(), as m_shown is indexed without a check.
    return m_filterText.empty() && !m_filterFindings ? place : m_shown[place];
}

std::optional<std::size_t> Workspace::PlaceOf(std::size_t line) const {
    // Without a filter the line is handed back unchecked, even one beyond the document's end.
    if (m_filterText.empty() && !m_filterFindings) return line;
    const auto found = std::lower_bound(m_shown.begin(), m_shown.end(), line);
    if (found == m_shown.end() || *found != line) return std::nullopt;
    return static_cast<std::size_t>(found - m_shown.begin());
}

// Moves among the shown lines only and stops at the first and last, whereas NextWhere goes round.
std::optional<std::size_t> Workspace::Step(std::size_t line, bool forward) const {
    const std::size_t count = ShownCount();
    if (count == 0) return std::nullopt;
    std::size_t place = 0;
    if (const std::optional<std::size_t> shown = PlaceOf(line)) {
        place = forward ? std::min(count - 1, *shown + 1) : (*shown > 0 ? *shown - 1 : 0);
    } else {
        // A hidden line: the first shown line after (or before) it.
        const std::size_t after = static_cast<std::size_t>(std::upper_bound(m_shown.begin(), m_shown.end(), line) - m_shown.begin());
        place = forward ? std::min(count - 1, after) : (after > 0 ? after - 1 : 0);
    }
    return ShownLine(place);
}

// Tries each line of the document once, beginning beside from and going round the end. The line at
// from comes last, so a sole match is found again from itself. The filter plays no part: a hidden
// line can be the result.
template <typename Wanted>
std::optional<std::size_t> Workspace::NextWhere(std::size_t from, bool forward, const Wanted& wanted) const {
    if (!m_working) return std::nullopt;
    const std::size_t count = m_working->document->Size();
    // From no line (beyond the end): forward from the first, back from the last.
    if (count > 0 && from >= count) from = forward ? count - 1 : 0;
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t at = forward ? (from + step) % count : (from + count - step) % count;
        if (wanted(at)) return at;
    }
    return std::nullopt;
}

std::optional<std::size_t> Workspace::NextFinding(std::size_t from, bool forward) const {
    return NextWhere(from, forward, [&](std::size_t at) { return !FindingsOf(at).empty(); });
}

std::optional<std::size_t> Workspace::Find(const std::string& text, std::size_t from, bool forward) const {
    const std::string query = AsciiLower(text);
    // An empty query would be found in every line, so it gives no result instead.
    if (query.empty()) return std::nullopt;
    // The working file is used here without a check because NextWhere returns before calling this
    // when there is none.
    return NextWhere(from, forward, [&](std::size_t at) {
        return AsciiLower(m_working->document->Text(at)).find(query) != std::string::npos;
    });
}

const std::vector<Finding>& Workspace::FindingsOf(std::size_t line) const {
    // Static, so that the reference returned for a line without findings outlives the call.
    static const std::vector<Finding> kNone;
    if (!m_working || !m_live) return kNone;
    // The document and m_live are separate, so a line or file that m_live does not hold is taken
    // as having no findings.
    if (m_liveWorking >= m_live->Files() || line >= m_live->Lines(m_liveWorking)) return kNone;
    return m_live->FindingsOf(m_liveWorking, line);
}

namespace {

// clang-format off
constexpr Wording kSummary{"{1}: {2}, {3}; {4}, {5}, {6}", "{1}：{2}，{3}；{4}，{5}，{6}"};
constexpr Wording kNewFile{"new file", "新文件"};
// clang-format on

}  // namespace

// Finds the texture that a line's definition names: the line is turned into code page 936 for the
// parser, and the first filled block or item texture field is looked up. Whenever nothing can be
// looked up, the picture is returned as constructed, its state not set.
Workspace::Picture Workspace::PictureOf(std::size_t line) const {
    Picture picture;
    const GameFiles files = m_game.Files();
    if (!m_working || !m_working->document || line >= m_working->document->Size() || !files.textures) return picture;
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936ForReading(m_working->document->Text(line), cp936, bad);
    ParsedLine parsed;
    ParseDefinitionLine(cp936, parsed);
    // The rules are indexed by field number below, so a line with too few or too many fields for
    // its kind gets no picture.
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return picture;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        const FieldAsset asset = rules.fields[k].asset;
        if ((asset != FieldAsset::BlockTexture && asset != FieldAsset::ItemTexture) || parsed.fields[k].empty()) continue;
        const std::vector<std::string> paths = AssetPathsOf(asset, Cp936ToUtf8(parsed.fields[k]));
        // The game's own textures are not looked up without its version jar: no picture, and no word of one.
        if (paths.front().rfind("assets/minecraft/", 0) == 0 && !files.gameTextures) return picture;
        // The first filled texture field decides, by the first of its paths alone. If that is not
        // found the state is Missing, and later fields are not tried.
        const std::optional<GameAssets::Place> place = files.textures->Locate(paths.front());
        picture.state = place ? Picture::State::Found : Picture::State::Missing;
        if (place) picture.place = *place;
        return picture;
    }
    return picture;
}

FileSummary Workspace::Summary(bool chinese) const {
    FileSummary summary;
    if (!m_working) return summary;
    const DefinitionDocument& document = *m_working->document;
    for (std::size_t line = 0; line < document.Size(); ++line) {
        // Kept for each line, so that a line with several findings of this rule adds just 1 to
        // carriageReturnLines.
        bool carriageReturn = false;
        for (const Finding& finding : FindingsOf(line)) {
            switch (finding.severity) {
                case Severity::Error: ++summary.errors; break;
                case Severity::Warning: ++summary.warnings; break;
                case Severity::Note: ++summary.notes; break;
            }
            carriageReturn = carriageReturn || finding.rule == Rule::LineEndInside;
        }
        summary.carriageReturnLines += carriageReturn;
    }
    summary.lines = document.Size();
    // Only this number follows the filter; the line and finding counts cover the whole document.
    summary.shown = ShownCount();
    // The wording is filled without arguments just to turn it from code page 936 into UTF-8, which
    // the summary's pattern needs its arguments to be in.
    const std::string name = m_working->name.empty() || m_working->name == "-" ? FillPattern(kNewFile.In(chinese), {}) : m_working->name;
    summary.text = FillPattern(kSummary.In(chinese),
                               {name, Counted(summary.lines, Counting::Lines, chinese),
                                EncodingName(document.Form().encoding, chinese),
                                Counted(summary.errors, Counting::Errors, chinese),
                                Counted(summary.warnings, Counting::Warnings, chinese),
                                Counted(summary.notes, Counting::Notes, chinese)});
    return summary;
}
