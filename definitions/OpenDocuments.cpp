/*
 * Keeps two forms of the same text in step: the UTF-8 lines an editor shows, and the bytes the
 * checker reads, made from those lines in the encoding on disk. OpenFolder builds the documents
 * and one LiveFindings for the folder, while a file from elsewhere gets a LiveFindings of its own,
 * held in m_apart under the document's index. An edit changes the lines first and then passes the
 * converted bytes to whichever findings LiveOf picks. TakeTouched later collects which documents
 * to report again. The findings exist only once OpenFolder has run, directly or through Open, so
 * Findings and TakeTouched must wait for that.
 */
#include "OpenDocuments.h"

#include <algorithm>
#include <set>

#include "Cp936.h"
#include "FileSystem.h"
#include "Workspace.h"

namespace {

// Whether an editor's last line is the nothing after the text's last line end, which the game reads no row of.
bool LastLineUnread(const std::vector<std::string>& lines) { return lines.size() > 1 && lines.back().empty(); }

// What does not fit the code page is noted in bad, which is dropped here: the checker gets its
// bytes regardless, and NoteBeyondEncoding asks about such characters separately.
std::string ToCp936(std::string_view utf8) {
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936ForReading(utf8, cp936, bad);
    return cp936;
}

// Line and FindingsOf return references, so their answers for a place out of range need objects
// that outlive the call.
const std::string kNoLine;
const std::vector<Finding> kNoFindings;

}  // namespace

// The result holds at least one line, whatever the text. "a\r\nb\n" gives "a", "b" and an empty
// line, and an empty text gives one empty line.
std::vector<std::string> EditorLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    // What follows the last LF is a line even when it is empty; LastLineUnread later recognises
    // that one.
    lines.emplace_back(text.substr(start));
    // At most one CR goes per line, so "a\r\r\n" keeps "a\r". The last line loses its CR too,
    // though no LF follows it.
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

// Document::disk is set to Cp936 or Utf8 and nothing else, so a UTF-16 file passes its lines on as
// UTF-8 and is told apart by form.utf16 alone.
std::string OpenDocuments::CheckedBytes(const Document& document, std::string_view line) const {
    return document.disk == Encoding::Cp936 ? ToCp936(line) : std::string(line);
}

// The empty last line is passed on like the others, so form.lastUnread must be set from the same
// lines for the checker to leave it out.
std::vector<std::string> OpenDocuments::CheckedLines(const Document& document) const {
    std::vector<std::string> bytes;
    bytes.reserve(document.lines.size());
    for (const std::string& line : document.lines) bytes.push_back(CheckedBytes(document, line));
    return bytes;
}

// A folder's own .qova files win. Only when it can be listed and holds none is its qova/ tried,
// and that is taken only if it holds one. In any other case the folder comes back as given,
// unreadable or not.
std::string OpenDocuments::DefinitionsFolder(const std::string& folder) const {
    // A game folder (.minecraft) keeps its definition files in qova/.
    std::vector<std::string> names;
    std::string reason;
    // Looks at whatever names holds at the time of the call, so one test serves both listings. A
    // name must be longer than the ending: a file called just ".qova" does not count.
    const auto holdsDefinitions = [&] {
        for (const std::string& name : names)
            if (name.size() > 5 && AsciiLower(name.substr(name.size() - 5)) == ".qova") return true;
        return false;
    };
    if (m_files.ListFolder(folder, names, reason) && !holdsDefinitions()) {
        const std::string qova = folder + (folder.empty() || folder.back() == '/' || folder.back() == '\\' ? "" : "/") + "qova";
        names.clear();
        if (m_files.ListFolder(qova, names, reason) && holdsDefinitions()) return qova;
    }
    return folder;
}

// Rebuilds the list of documents from nothing, so indexes given out before no longer hold
// afterwards. The new order is the folder's files, then those passed over, then open documents
// that are not in the folder.
void OpenDocuments::OpenFolder(const std::optional<std::string>& givenFolder, const std::optional<std::string>& gameFolder,
                               bool chinese) {
    m_chinese = chinese;
    m_gameFolder = gameFolder;
    // None given: the folder as before (a first file's), if any.
    const std::optional<std::string> folder = givenFolder ? std::optional<std::string>(DefinitionsFolder(*givenFolder)) : m_folder;
    // Must be set before the files are added below, as their names in the findings are cut
    // relative to m_folder.
    m_folder = folder;
    // Open documents keep the editor's lines.
    std::vector<Document> open;
    // Documents that are not open are dropped, since their lines are read from disk again.
    for (Document& document : m_documents)
        if (document.open) open.push_back(std::move(document));
    m_documents.clear();
    if (folder) m_workspace.Load({*folder});
    else m_workspace.Load({});
    m_workspace.FindGameFolder(gameFolder);
    // Made after FindGameFolder, because the game's files are handed over at construction.
    m_live = std::make_unique<LiveFindings>(chinese, m_workspace.Game().Files());
    m_apart.clear();
    std::vector<Document> passedOver;
    for (const auto& loaded : m_workspace.Files()) {
        if (loaded->role == FileRole::NotRead) {
            Document document;
            document.path = m_files.FullPath(loaded->path);
            document.passedOver = true;
            // Both paths were made whole by the file system, so a plain comparison finds the
            // document the editor still has open.
            const auto was = std::find_if(open.begin(), open.end(), [&](const Document& o) { return o.path == document.path; });
            if (was != open.end()) {
                document.lines = std::move(was->lines);
                document.open = true;
                // Whatever is claimed leaves the list, so what remains in open after the loop
                // matched no file the workspace loaded.
                open.erase(was);
            }
            passedOver.push_back(std::move(document));
            continue;
        }
        Document document;
        document.path = m_files.FullPath(loaded->path);
        document.ofFolder = true;
        document.disk = loaded->text.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
        // Rows taken from a RowReader have no empty line after the last line end, hence false for
        // lastUnread; an editor's lines set it below.
        document.form = {IsUtf16(loaded->text.encoding), loaded->text.byteOrderMark, false};
        std::vector<std::string> bytes;
        // Each row is kept twice: its bytes for the checker, and a readable form for the editor,
        // decoded by the encoding found for that row.
        RowReader rows(loaded->text.text, RowEnds::Lf);
        for (std::string_view row; rows.Next(row);) {
            bytes.emplace_back(row);
            document.lines.push_back(LineForPeople(row, loaded->text.ReadLine(row).encoding));
        }
        const auto was = std::find_if(open.begin(), open.end(), [&](const Document& o) { return o.path == document.path; });
        if (was != open.end()) {
            // The editor's text replaces what was just read from disk. The bytes have to be made
            // again from it, or the findings would be those of the saved file, at places the
            // editor does not show.
            document.lines = std::move(was->lines);
            document.open = true;
            document.misread = was->misread;
            document.form.lastUnread = LastLineUnread(document.lines);
            open.erase(was);
            bytes = CheckedLines(document);
        }
        // Added in the same turn as the document below, so that file k of m_live is document k.
        // LiveOf and TakeTouched rely on this, and it is why passed-over files are set aside until
        // later.
        m_live->AddFile(NameInFolder(document.path, m_folder.value_or("")), document.form, std::move(bytes));
        m_documents.push_back(std::move(document));
    }
    m_live->Start();
    // After the folder's own, whose indexes are their files' in the findings.
    for (Document& document : passedOver) m_documents.push_back(std::move(document));
    // Files from elsewhere, open still: each checked apart again.
    m_apart.resize(m_documents.size());
    for (Document& document : open) {
        m_documents.push_back(std::move(document));
        CheckApart(m_documents.size() - 1);
    }
}

// A document with findings of its own is file 0 there, because CheckApart adds it first. Otherwise
// the index is used as the file's number in m_live, which is true only of the folder's documents:
// a caller must first rule out a passed-over or forgotten one.
LiveFindings& OpenDocuments::LiveOf(std::size_t document, std::size_t& file) const {
    if (document < m_apart.size() && m_apart[document]) {
        file = 0;
        return *m_apart[document];
    }
    file = document;
    return *m_live;
}

// Builds the findings completely before putting them in place, replacing any the document had. The
// document must already be in m_documents, whose size m_apart is made to match.
void OpenDocuments::CheckApart(std::size_t index) {
    const Document& document = m_documents[index];
    m_apart.resize(m_documents.size());
    auto live = std::make_unique<LiveFindings>(m_chinese, m_workspace.Game().Files());
    const std::size_t slash = document.path.find_last_of("/\\");
    // "x/a.qova" gives "x" and a bare "a.qova" gives ".". For "/a.qova" the slash is at 0, and the
    // minimum of 1 keeps the root "/" instead of an empty name.
    const std::string folder = slash == std::string::npos ? "." : document.path.substr(0, std::max<std::size_t>(slash, 1));
    // Has to come before the files beside it: LiveOf takes the document to be file 0.
    live->AddFile(NameInFolder(document.path, folder), document.form, CheckedLines(document));
    std::vector<std::string> names;
    std::string reason;
    if (m_files.ListFolder(folder, names, reason)) {
        std::sort(names.begin(), names.end());  // as the workspace reads a folder: in name order
        const std::string prefix = folder + (folder.back() == '/' || folder.back() == '\\' ? "" : "/");
        for (const std::string& name : names) {
            const std::string path = m_files.FullPath(prefix + name);
            // The document itself is skipped, as its editor's lines are in already; adding the
            // copy on disk would have it define everything twice.
            if (name.size() <= 5 || AsciiLower(name.substr(name.size() - 5)) != ".qova" || path == document.path) continue;
            std::string bytes;
            DecodedText decoded;
            // A neighbour that cannot be read or decoded is left out, and the rest are still
            // checked.
            if (m_files.ReadFile(path, bytes, reason) != ReadOutcome::Read || !DecodeText(bytes, std::nullopt, decoded)) continue;
            std::vector<std::string> rows;
            RowReader reader(decoded.text, RowEnds::Lf);
            for (std::string_view row; reader.Next(row);) rows.emplace_back(row);
            live->AddFile(NameInFolder(path, folder), {IsUtf16(decoded.encoding), decoded.byteOrderMark, false}, std::move(rows));
        }
    }
    live->Start();
    m_apart[index] = std::move(live);
}

// With the folder "/w/qova", "/w/qova/a.qova" becomes "a.qova". A path outside the folder, or an
// empty folder, gives the path back whole.
std::string OpenDocuments::NameInFolder(const std::string& path, const std::string& folder) const {
    const std::string whole = folder.empty() ? folder : m_files.FullPath(folder);
    if (whole.empty() || path.size() <= whole.size() || path.compare(0, whole.size(), whole) != 0) return path;
    // One separator is skipped unless the folder already ends in one, as the root does.
    const std::size_t from = whole.size() + (whole.back() == '/' || whole.back() == '\\' ? 0 : 1);
    if (from == whole.size() + 1 && path[whole.size()] != '/' && path[whole.size()] != '\\') return path;  // a folder a/b beside a/bc
    return path.substr(from);
}

// Compares which files there are, not what is in them, and takes no account of passed-over files
// on either side. A folder that cannot be listed counts as unchanged, so a failed listing does not
// set off a reload.
bool OpenDocuments::FolderChanged() const {
    if (!m_folder) return false;
    std::vector<std::string> names;
    std::string reason;
    if (!m_files.ListFolder(*m_folder, names, reason)) return false;
    const std::string prefix = *m_folder + (m_folder->empty() || m_folder->back() == '/' || m_folder->back() == '\\' ? "" : "/");
    std::set<std::string> listed, known;
    for (const std::string& name : names)
        if (name.size() > 5 && AsciiLower(name.substr(name.size() - 5)) == ".qova") listed.insert(m_files.FullPath(prefix + name));
    for (const Document& document : m_documents)
        if (document.ofFolder) known.insert(document.path);
    return listed != known;
}

std::optional<std::size_t> OpenDocuments::Find(const std::string& path) const {
    for (std::size_t k = 0; k < m_documents.size(); ++k)
        if (m_documents[k].path == path) return k;
    return std::nullopt;
}

// Only the line is checked against a range; the document's index must be a valid one.
const std::string& OpenDocuments::Line(std::size_t document, std::size_t line) const {
    const Document& of = m_documents[document];
    return line < of.lines.size() ? of.lines[line] : kNoLine;
}

const std::vector<Finding>& OpenDocuments::FindingsOf(std::size_t document, std::size_t line) const {
    // Passed-over documents end here as well. Further on, LiveOf would take their index for a file
    // number of m_live, where it means nothing or something else.
    if (!m_documents[document].ofFolder && !(document < m_apart.size() && m_apart[document])) return kNoFindings;  // forgotten
    std::size_t file = 0;
    const LiveFindings& live = LiveOf(document, file);
    return line < live.Lines(file) ? live.FindingsOf(file, line) : kNoFindings;
}

// Empties the lists it reads, so a change is reported by one call only. The result is sorted and
// names a document once, however many reasons it has.
std::vector<std::size_t> OpenDocuments::TakeTouched() {
    std::vector<std::size_t> touched = m_live->TakeTouchedFiles();
    for (std::size_t document = 0; document < m_apart.size(); ++document)
        if (m_apart[document]) {
            // Files other than 0 are the neighbours read for the check. They are no documents in
            // their own right, so a change to their findings is not passed on.
            const std::vector<std::size_t> files = m_apart[document]->TakeTouchedFiles();
            if (std::find(files.begin(), files.end(), 0) != files.end()) touched.push_back(document);
        }
    touched.insert(touched.end(), m_forgotten.begin(), m_forgotten.end());
    m_forgotten.clear();
    touched.insert(touched.end(), m_saidAnew.begin(), m_saidAnew.end());
    m_saidAnew.clear();
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}

// Edit calls this for the lines it removes and again for those it puts in, since deleting such a
// character changes what is said just as typing one does. The range leaves out to, and one hit is
// enough.
void OpenDocuments::NoteBeyondEncoding(std::size_t index, const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    // What GBK cannot hold is said of a GBK document apart from the checker's findings: an edit of such a
    // line changes what is said even where the checker's findings stay as they were.
    if (m_documents[index].disk != Encoding::Cp936) return;
    for (std::size_t k = from; k < to && k < lines.size(); ++k) {
        Unrepresentable bad;
        if (!Utf8FitsCp936(lines[k], bad)) {
            m_saidAnew.push_back(index);
            return;
        }
    }
}

// Turns the lines back into bytes and compares them with the rows on disk; when they differ, the
// encoding found there is returned. No answer can also mean that the file could not be read, has a
// byte order mark or has no encoding determined.
std::optional<Encoding> OpenDocuments::Misread(const Document& document) const {
    std::string onDisk, reason;
    DecodedText decoded;
    if (m_files.ReadFile(document.path, onDisk, reason) != ReadOutcome::Read || !DecodeText(onDisk, std::nullopt, decoded) ||
        !decoded.encoding || decoded.byteOrderMark)
        return std::nullopt;
    std::string again;
    // LastLineUnread adds 0 or 1, which drops the empty last line: for "a" and "" only "a" is
    // taken. The rows from disk have no such line, and the two would otherwise never match for a
    // text ending in a line end.
    for (std::size_t k = 0; k + LastLineUnread(document.lines) < document.lines.size(); ++k)
        again += CheckedBytes(document, document.lines[k]) + "\n";
    std::string rows;
    RowReader reader(decoded.text, RowEnds::Lf);
    for (std::string_view row; reader.Next(row);) rows += std::string(row) + "\n";
    if (again == rows) return std::nullopt;
    return decoded.encoding;
}

std::size_t OpenDocuments::Open(const std::string& path, std::string_view text) {
    // Without a folder, the first file opened brings its own: the game reads the files beside it too.
    if (!m_folder && m_documents.empty()) {
        const std::size_t slash = path.find_last_of("/\\");
        OpenFolder(slash == std::string::npos ? std::string(".") : path.substr(0, std::max<std::size_t>(slash, 1)), m_gameFolder, m_chinese);
    }
    if (!m_live) OpenFolder(std::nullopt, m_gameFolder, m_chinese);
    std::vector<std::string> lines = EditorLines(text);
    // Looked up only now, because opening the folder above may just have made this document from
    // disk.
    if (const std::optional<std::size_t> known = Find(path)) {
        Document& document = m_documents[*known];
        // The editor read the bytes as another encoding (an editor's guess at GBK fails often).
        const bool same = document.lines == lines;
        document.lines = std::move(lines);
        document.open = true;
        if (document.passedOver) return *known;
        document.misread = same ? std::nullopt : Misread(document);
        document.form.lastUnread = LastLineUnread(document.lines);
        std::size_t file = 0;
        // Close drops the findings of a file from elsewhere but keeps its entry, so on reopening
        // they are built anew; there is nothing to replace.
        if (!document.ofFolder && !(*known < m_apart.size() && m_apart[*known])) CheckApart(*known);  // opened again
        else LiveOf(*known, file).Replace(file, document.form, CheckedLines(document));
        return *known;
    }
    // A file from elsewhere: checked apart, with the files beside it; one the game passes over, not at all.
    Document document;
    document.path = path;
    document.lines = std::move(lines);
    document.open = true;
    document.form.lastUnread = LastLineUnread(document.lines);
    document.passedOver = path.size() < 5 || AsciiLower(path.substr(path.size() - 5)) != ".qova";
    // Goes into the list first, since CheckApart works by index.
    m_documents.push_back(std::move(document));
    if (!m_documents.back().passedOver) CheckApart(m_documents.size() - 1);
    return m_documents.size() - 1;
}

// The lines are replaced even for a passed-over document, which still shows its text. ReadAgain
// needs the new lines in place, as it compares them with the disk.
void OpenDocuments::ReplaceAll(std::size_t index, std::string_view text) {
    Document& document = m_documents[index];
    document.lines = EditorLines(text);
    if (document.passedOver) return;
    document.form.lastUnread = LastLineUnread(document.lines);
    // An editor that reopens a file in another encoding replaces its text: read right now, or not.
    ReadAgain(index);
    std::size_t file = 0;
    LiveOf(index, file).Replace(file, document.form, CheckedLines(document));
}

// Takes only the encoding and form from the disk; the lines stay the editor's.
void OpenDocuments::Saved(std::size_t index) {
    Document& document = m_documents[index];
    if (document.passedOver) return;
    // Saved in another encoding than it was read in: its lines are checked as the bytes they are now.
    std::string bytes, reason;
    DecodedText decoded;
    if (m_files.ReadFile(document.path, bytes, reason) == ReadOutcome::Read && DecodeText(bytes, std::nullopt, decoded)) {
        const Encoding disk = decoded.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
        // lastUnread is carried over, because it depends on the editor's lines and not on how the
        // file is encoded.
        const LiveFindings::FileForm form = {IsUtf16(decoded.encoding), decoded.byteOrderMark, document.form.lastUnread};
        // When none of these changed, the checker already has the same bytes and the findings can
        // stand.
        if (disk != document.disk || form.utf16 != document.form.utf16 || form.mark != document.form.mark) {
            document.disk = disk;
            document.form = form;
            std::size_t file = 0;
            LiveOf(index, file).Replace(file, document.form, CheckedLines(document));
        }
    }
    ReadAgain(index);
}

void OpenDocuments::ReadAgain(std::size_t index) {
    Document& document = m_documents[index];
    // Edit calls this after every change, so leaving here spares a document that was read right
    // from having its file read at each keystroke.
    if (!document.misread) return;
    document.misread = Misread(document);
    if (!document.misread) m_saidAnew.push_back(index);
}

// Joins what is kept of the first and last lines around the new text and splits that again. With
// lines "abc" and "def", replacing 0:1 to 1:2 by "X\nY" joins to "aX\nYf", so the two lines become
// "aX" and "Yf".
bool OpenDocuments::Edit(std::size_t index, TextPlace from, TextPlace to, std::string_view text) {
    Document& document = m_documents[index];
    // clamp takes the last line, so there has to be one: with no lines, size() - 1 would wrap
    // round.
    if (document.lines.empty()) document.lines.emplace_back();
    const auto clamp = [&](TextPlace& place) {
        if (place.line >= document.lines.size()) place = {document.lines.size() - 1, document.lines.back().size()};
        place.byte = std::min(place.byte, document.lines[place.line].size());
    };
    clamp(from);
    clamp(to);
    // Tested after clamping, so two places beyond the end become the same one and count as in
    // order.
    if (to.line < from.line || (to.line == from.line && to.byte < from.byte)) return false;
    const std::string joined = document.lines[from.line].substr(0, from.byte) + std::string(text) + document.lines[to.line].substr(to.byte);
    std::vector<std::string> lines = EditorLines(joined);
    std::vector<std::string> bytes;
    if (!document.passedOver) {
        // Must look at the old lines before they are erased below. to.line + 1 takes in the last
        // line touched.
        NoteBeyondEncoding(index, document.lines, from.line, to.line + 1);
        NoteBeyondEncoding(index, lines, 0, lines.size());
        bytes.reserve(lines.size());
        // Converted before the lines are moved into the document, after which these strings no
        // longer hold their text.
        for (const std::string& line : lines) bytes.push_back(CheckedBytes(document, line));
    }
    document.lines.erase(document.lines.begin() + static_cast<std::ptrdiff_t>(from.line),
                         document.lines.begin() + static_cast<std::ptrdiff_t>(to.line) + 1);
    document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(from.line), std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
    if (document.passedOver) return true;  // nothing of it is checked
    std::size_t file = 0;
    LiveFindings& live = LiveOf(index, file);
    // Replaces the same lines as in the document: to.line - from.line + 1 old ones by however many
    // came of the split. Both must stay in step, or findings would land on the wrong lines.
    live.Splice(file, from.line, to.line - from.line + 1, std::move(bytes));
    document.form.lastUnread = LastLineUnread(document.lines);
    // Follows the splice because an edit can add or remove the empty last line.
    live.LastUnread(file, document.form.lastUnread);
    // Reopened in another encoding, the text comes as an edit of the whole: read right now, or not.
    ReadAgain(index);
    return true;
}

// The entry stays in m_documents even when the file is forgotten, since removing it would shift
// the indexes of those after it, here and in m_apart.
void OpenDocuments::Close(std::size_t index) {
    Document& document = m_documents[index];
    document.open = false;
    document.misread.reset();
    if (document.passedOver) return;  // told to be renamed, open or not
    // A file from elsewhere is forgotten: nothing of it counts once it is closed.
    if (!document.ofFolder) {
        document.lines.clear();
        document.form = {};
        if (index < m_apart.size()) m_apart[index].reset();
        m_forgotten.push_back(index);
        return;
    }
    std::string bytes, reason;
    DecodedText decoded;
    // If the disk gives nothing readable, the editor's last lines and their findings stay as they
    // were.
    if (m_files.ReadFile(document.path, bytes, reason) != ReadOutcome::Read || !DecodeText(bytes, std::nullopt, decoded)) return;
    std::vector<std::string> rows;
    document.lines.clear();
    RowReader reader(decoded.text, RowEnds::Lf);
    for (std::string_view row; reader.Next(row);) {
        rows.emplace_back(row);
        document.lines.push_back(LineForPeople(row, decoded.ReadLine(row).encoding));
    }
    document.disk = decoded.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
    document.form = {IsUtf16(decoded.encoding), decoded.byteOrderMark, false};
    // Only the folder's files get this far, so index is also the file's number in m_live.
    m_live->Replace(index, document.form, std::move(rows));
}
