/*
 * Keeps the findings of every line current across edits by indexing which lines define and which
 * name each key. Files are added first; Continue then learns the links of all lines before it
 * checks any, because the checker asks this index while it checks. Later edits go through Splice
 * or Replace, which forget old links, learn new ones and pass the touched keys to Recheck, which
 * gathers the affected lines and checks each once. The index refers to a line by file and id, and
 * indexOf turns the id into its present position.
 */
#include "LiveFindings.h"

#include "NearWords.h"

#include <algorithm>

LiveFindings::LiveFindings(bool chinese, GameFiles game) : m_chinese(chinese), m_game(game) {}

Place LiveFindings::PlaceOf(const LineRef& ref) const {
    return {ref.file, m_files[ref.file].indexOf[ref.id] + 1};
}

Place LiveFindings::FirstOfKey(LinkTable table, const std::string& key) const {
    const auto found = m_index.find({table, key});
    Place first{};
    bool any = false;
    if (found == m_index.end()) return first;
    for (const LineRef& ref : found->second.definers) {
        const Place place = PlaceOf(ref);
        if (!any || place.file < first.file || (place.file == first.file && place.line < first.line)) first = place;
        any = true;
    }
    return first;
}

Place LiveFindings::First(LinkTable table, std::string_view value, Place here) {
    const Place first = FirstOfKey(table, LinkKey(table, value));
    return first.line == 0 ? here : first;  // none defined yet (a line probed, not in the files): this one would be
}

bool LiveFindings::Defined(LinkTable table, std::string_view value) const {
    const auto found = m_index.find({table, LinkKey(table, value)});
    // An entry may exist for its namers alone, so finding one does not yet mean that the key is
    // defined.
    return found != m_index.end() && !found->second.definers.empty();
}

std::vector<std::string> LiveFindings::DefinedNames(LinkTable table) const {
    std::vector<std::string> names;
    // Drops the "#" or "$" that LinkKey put in front, so the checker gets the bare name.
    for (const auto& [key, count] : m_defined[static_cast<std::size_t>(table)]) names.push_back(key.substr(1));
    return names;
}

void LiveFindings::DefinedChanged(LinkTable table, const std::string& key) {
    const auto index = static_cast<std::size_t>(table);
    // Raised before the return below, so the version also counts changes in tables that suggest no
    // nearest name.
    ++m_namesVersion[index];
    if (!SpecOf(table).suggestsNearest) return;
    constexpr std::size_t kFewKeys = 16;
    std::vector<std::string>& changed = m_changedKeys[index];
    // While the flag is unset, whatever the list holds belongs to an earlier round that was
    // already dealt with.
    if (!m_namesChanged[index]) changed.clear();
    else if (changed.empty()) return;  // too many already
    m_namesChanged[index] = true;
    // Sixteen keys fit. The seventeenth empties the list, and an empty list under a set flag tells
    // Recheck to take every undefined name of the table.
    if (changed.size() < kFewKeys) changed.push_back(key);
    else changed.clear();
}

std::vector<std::size_t> LiveFindings::TakeTouchedFiles() {
    std::vector<std::size_t> files;
    for (std::size_t f = 0; f < m_touchedFiles.size(); ++f)
        if (m_touchedFiles[f]) files.push_back(f);
    m_touchedFiles.assign(m_files.size(), false);
    return files;
}

std::vector<Place> LiveFindings::Places(const std::vector<LineRef>& refs) const {
    std::vector<Place> places;
    for (const LineRef& ref : refs) places.push_back(PlaceOf(ref));
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return places;
}

std::vector<Place> LiveFindings::Definitions(LinkTable table, const std::string& key) const {
    const auto found = m_index.find({table, key});
    return found == m_index.end() ? std::vector<Place>() : Places(found->second.definers);
}

std::vector<Place> LiveFindings::Namings(LinkTable table, const std::string& key) const {
    const auto found = m_index.find({table, key});
    return found == m_index.end() ? std::vector<Place>() : Places(found->second.namers);
}

std::vector<std::string> LiveFindings::DefinedKeys(LinkTable table, const std::string& prefix, std::size_t limit) const {
    std::vector<std::string> keys;
    const auto& defined = m_defined[static_cast<std::size_t>(table)];
    // The map is ordered, so keys with the prefix stand together from lower_bound on and the first
    // one without it ends the walk. The prefix includes the leading sign, and the order is that of
    // text: "#1" finds "#1", "#10" and "#12", with "#10" before "#9" in a wider search.
    for (auto at = defined.lower_bound(prefix); at != defined.end() && keys.size() < limit; ++at) {
        if (at->first.compare(0, prefix.size(), prefix) != 0) break;
        keys.push_back(at->first);
    }
    return keys;
}

void LiveFindings::AddFile(std::string name, FileForm form, std::vector<std::string> lines) {
    File file;
    file.name = std::move(name);
    file.form = form;
    file.lines.resize(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        file.lines[k].bytes = std::move(lines[k]);
        file.lines[k].id = static_cast<std::uint32_t>(k);
        // At first a line's id equals its position; edits make the two differ.
        file.indexOf.push_back(static_cast<std::uint32_t>(k));
    }
    m_files.push_back(std::move(file));
    m_touchedFiles.resize(m_files.size(), false);
    if (!m_checker || m_phase != Phase::Done) return;
    // After Start: its lines as any edit's.
    const auto fileIndex = static_cast<std::uint32_t>(m_files.size() - 1);
    File& added = m_files.back();
    m_checker->AddFileName(added.name);
    std::vector<std::string> bytes;
    // The lines are taken out again so that Replace meets an empty file: they were never learned,
    // so there is nothing to forget, and their ids start at 0 once more.
    for (Line& line : added.lines) bytes.push_back(std::move(line.bytes));
    added.lines.clear();
    added.indexOf.clear();
    Replace(fileIndex, added.form, std::move(bytes));
}

bool LiveFindings::SetContext(File& file) {
    DecodedText context;
    context.byteOrderMark = file.form.mark;
    // The form outranks the votes: UTF-16 first, then a mark, which means UTF-8. Only a file with
    // neither is read as its lines vote.
    if (file.form.utf16) context.encoding = Encoding::Utf16LE;
    else if (file.form.mark) context.encoding = Encoding::Utf8;
    else context.encoding = file.votes.Outcome();
    const bool changed = context.encoding != file.context.encoding || context.byteOrderMark != file.context.byteOrderMark;
    file.context = context;
    if (m_checker) TellGarbled(file);
    return changed;
}

void LiveFindings::ReadVote(Line& line) {
    // The vote stays with the line so that Splice can later withdraw exactly what was added.
    line.vote = EncodingVoteOf(line.bytes);
    line.garbled = line.vote == EncodingVote::None ? GarbledText{} : GarbledLine(line.bytes);
}

bool LiveFindings::IsLine(const LineRef& ref) const {
    if (ref.file >= m_files.size()) return false;
    const File& file = m_files[ref.file];
    // The slot of a removed line stays in indexOf and may point at another line, so the id found
    // there must match. If the line with id 3 is removed and id 4 moves up to position 3, slot 3
    // still says 3 but the line there has id 4.
    return ref.id < file.indexOf.size() && file.indexOf[ref.id] < file.lines.size() &&
           file.lines[file.indexOf[ref.id]].id == ref.id;
}

void LiveFindings::TellGarbled(File& file) {
    GarbledFile garbled;
    garbled.encoding = file.context.encoding;
    if (!file.form.utf16) {
        // The first garbled line gives the place, but the walk goes on past it, because a later
        // line may still set beyondGbk, which counts only in a UTF-8 file.
        for (std::size_t k = 0; k < file.lines.size() && !garbled.beyondGbk; ++k) {
            const GarbledText& text = file.lines[k].garbled;
            if (text.column && garbled.line == 0) garbled.line = k + 1, garbled.column = text.column;
            garbled.beyondGbk = garbled.encoding == Encoding::Utf8 && text.beyondGbk;
        }
    }
    const std::uint32_t id = garbled.line ? file.lines[garbled.line - 1].id : 0;
    // The id is compared as well as the line number, since an edit can bring another garbled line
    // to the same number and column.
    const bool same = garbled.encoding == file.garbled.encoding && garbled.line == file.garbled.line && id == file.garbledId &&
                      garbled.column == file.garbled.column && garbled.beyondGbk == file.garbled.beyondGbk;
    file.garbled = garbled;
    file.garbledId = id;
    if (same) return;
    // The file's index is worked out from its address, so the argument must be an element of
    // m_files and not a copy.
    m_checker->SetGarbledOf(static_cast<std::size_t>(&file - m_files.data()), garbled);
    // Every file's words name the others: the lines that said it and those that say it now, anew.
    std::vector<LineRef> now;
    for (const Place& place : m_checker->MixedEncodingsPlaces())
        now.push_back({place.file, m_files[place.file].lines[place.line - 1].id});
    // Before Done, Continue will still check the lines, so remembering the places is enough.
    // Afterwards both the old and the new places wait in m_linesToCheck for the next Recheck.
    if (m_phase == Phase::Done) {
        m_linesToCheck.insert(m_linesToCheck.end(), m_mixedAt.begin(), m_mixedAt.end());
        m_linesToCheck.insert(m_linesToCheck.end(), now.begin(), now.end());
    }
    m_mixedAt = std::move(now);
}

void LiveFindings::Learn(std::uint32_t fileIndex, Line& line, std::size_t index,
                         std::unordered_set<Key, KeyHash>& touched) {
    FileLine read;
    // Links depend on the encoding, so SetContext must have run for this file. They are stored on
    // the line so that Forget can undo exactly these, even after the encoding has changed.
    DefinitionFileReader(m_files[fileIndex].context, m_chinese, false).Read(line.bytes, index + 1, read);
    DefinitionChecker::LinksOf(read, line.links);
    for (const LineLink& link : line.links) {
        Key key{link.table, link.key};
        Entry& entry = m_index[key];
        (link.defines ? entry.definers : entry.namers).push_back({fileIndex, line.id});
        // Only the step from no definition to one changes the set of defined names; a further
        // definition just raises the count.
        if (link.defines && ++m_defined[static_cast<std::size_t>(link.table)][link.key] == 1) DefinedChanged(link.table, link.key);
        if (link.defines && SpecOf(link.table).secondCounts && entry.definers.size() > 1) m_twice.insert(key);
        KeepUndefined(key, &entry);
        // Only a definition changes what other lines find: a line that names a key changes no other line.
        if (link.defines) touched.insert(std::move(key));
    }
}

void LiveFindings::KeepUndefined(const Key& key, const Entry* entry) {
    if (!SpecOf(key.table).suggestsNearest) return;
    auto& undefined = m_undefined[static_cast<std::size_t>(key.table)];
    // Holds keys that are named but not defined. Inserting and erasing do no harm when repeated,
    // so callers need not know the key's earlier state.
    if (entry && entry->definers.empty() && !entry->namers.empty()) undefined.insert(key.key);
    else undefined.erase(key.key);
}

void LiveFindings::Forget(std::uint32_t fileIndex, const Line& line, std::unordered_set<Key, KeyHash>& touched) {
    const LineRef ref{fileIndex, line.id};
    for (const LineLink& link : line.links) {
        Key key{link.table, link.key};
        const auto found = m_index.find(key);
        if (found == m_index.end()) continue;
        auto& refs = link.defines ? found->second.definers : found->second.namers;
        // One reference goes for each link, matching the one that Learn added, so a line that
        // links a key twice is taken out in two steps.
        const auto at = std::find(refs.begin(), refs.end(), ref);
        if (at != refs.end()) {
            refs.erase(at);
            auto& defined = m_defined[static_cast<std::size_t>(link.table)];
            if (link.defines && --defined[link.key] == 0) {
                defined.erase(link.key);
                DefinedChanged(link.table, link.key);
            }
        }
        // Must happen before the entry can be erased: Recheck looks up every key of m_twice with
        // at(), which throws for a missing entry.
        if (found->second.definers.size() < 2) m_twice.erase(key);
        const bool unused = found->second.definers.empty() && found->second.namers.empty();
        // A key about to lose its entry is passed as null, which takes it out of the undefined
        // names too; Recheck relies on those having entries.
        KeepUndefined(key, unused ? nullptr : &found->second);
        if (unused) m_index.erase(found);
        if (link.defines) touched.insert(std::move(key));
    }
}

void LiveFindings::LastUnread(std::size_t fileAt, bool unread) {
    File& file = m_files[fileAt];
    if (file.form.lastUnread == unread) return;
    file.form.lastUnread = unread;
    if (!file.lines.empty()) {
        // The flag affects only how the last line is read, so no other line needs a check.
        Check(static_cast<std::uint32_t>(fileAt), file.lines.size() - 1);
        ++m_rechecked;
    }
}

void LiveFindings::Check(std::uint32_t fileIndex, std::size_t index) {
    File& file = m_files[fileIndex];
    Line& line = file.lines[index];
    // All three conditions are needed. The flag can stay set while Splice appends lines, and the
    // empty line that used to be last is then read as a row.
    if (file.form.lastUnread && index + 1 == file.lines.size() && line.bytes.empty()) {
        line.findings.clear();
        m_touchedFiles[fileIndex] = true;
        return;
    }
    FileLine read;
    DefinitionFileReader(file.context, m_chinese).Read(line.bytes, index + 1, read);
    // Findings about the file as a whole are kept on its first line, so they are renewed only when
    // that line is checked.
    if (index == 0) m_checker->FileFindings(fileIndex, file.context, read.findings);
    m_checker->Check(fileIndex, read);
    // A line without findings before and after changes nothing that is said of the file.
    if (!line.findings.empty() || !read.findings.empty()) m_touchedFiles[fileIndex] = true;
    // Replaced only now, because the test above has to see the old findings as well.
    line.findings = std::move(read.findings);
    ++m_rechecked;
}

// Works on copies of the context and votes, so the file stays as it is. The checker must already
// exist, which the first call of Continue sees to.
std::vector<Finding> LiveFindings::Probe(std::size_t fileAt, std::size_t index, const std::string& bytes) {
    const File& file = m_files[fileAt];
    // The file read as it would be with the line in it: the line's vote counts toward its encoding.
    DecodedText context = file.context;
    if (!file.form.utf16 && !file.form.mark) {
        EncodingVotes votes = file.votes;
        // The probed line takes over the vote of the line it stands in for. In a file of five
        // lines, index 2 withdraws one vote and adds one, while index 5 only adds.
        if (index < file.lines.size()) votes.Add(file.lines[index].vote, -1);
        votes.Add(EncodingVoteOf(bytes));
        context.encoding = votes.Outcome();
    }
    FileLine read;
    DefinitionFileReader(context, m_chinese).Read(bytes, index + 1, read);
    if (index == 0) m_checker->FileFindings(fileAt, context, read.findings);
    m_checker->Check(fileAt, read);
    return std::move(read.findings);
}

void LiveFindings::Start() {
    // With the largest std::size_t as its limit, a single call runs through both phases.
    while (!Continue(std::size_t(-1))) {}
}

bool LiveFindings::Continue(std::size_t lines) {
    if (!m_checker) {
        std::vector<std::string> names;
        for (const File& file : m_files) names.push_back(file.name);
        m_checker = std::make_unique<DefinitionChecker>(m_chinese, names);
        m_checker->UseGameFiles(m_game);
        // From here on the checker's questions about definitions are answered by First, Defined
        // and DefinedNames from the index.
        m_checker->UseLinks(this);
        m_rechecked = 0;
    }
    // First what every line defines and names, then every line checked.
    std::unordered_set<Key, KeyHash> touched;
    for (std::size_t done = 0; done < lines && m_phase != Phase::Done;) {
        // Past the last file, the next phase starts over at the first one. With no files at all,
        // both phases end without a line being counted.
        if (m_file >= m_files.size()) {
            m_phase = m_phase == Phase::Learn ? Phase::Check : Phase::Done;
            m_file = m_line = 0;
            continue;
        }
        File& file = m_files[m_file];
        const auto fileIndex = static_cast<std::uint32_t>(m_file);
        // Votes of the whole file are read in one go, however small the limit, because the
        // encoding must be settled before its first line is learned. A call that resumes in the
        // middle of a file has m_line above 0 and skips this.
        if (m_phase == Phase::Learn && m_line == 0) {
            // A file is read as its lines say: their votes first.
            file.votes = {};
            for (Line& line : file.lines) {
                ReadVote(line);
                file.votes.Add(line.vote);
            }
            SetContext(file);
        }
        // With a limit of 100 and files of 60 and 70 lines, the first call stops with m_line at 40
        // in the second file, and the next goes on from there.
        for (; m_line < file.lines.size() && done < lines; ++m_line, ++done) {
            if (m_phase == Phase::Learn) Learn(fileIndex, file.lines[m_line], m_line, touched);
            else Check(fileIndex, m_line);
            // Touched keys are of no use here, since the check phase visits every line anyway.
            touched.clear();
        }
        if (m_line >= file.lines.size()) {
            ++m_file;
            m_line = 0;
        }
    }
    if (m_phase == Phase::Done)
        for (bool& changed : m_namesChanged) changed = false;  // every line was checked with the names as they are
    return m_phase == Phase::Done;
}

void LiveFindings::Splice(std::size_t fileAt, std::size_t at, std::size_t removed, std::vector<std::string> added) {
    const auto fileIndex = static_cast<std::uint32_t>(fileAt);
    File& file = m_files[fileIndex];
    // Out-of-range arguments are cut to fit: in a file of 10 lines, at 8 with 5 removed takes 2
    // lines, and at 20 appends.
    at = std::min(at, file.lines.size());
    removed = std::min(removed, file.lines.size() - at);
    m_rechecked = 0;
    // Worked out while the file still has its old number of lines.
    const bool atEnd = at + removed == file.lines.size();
    std::unordered_set<Key, KeyHash> touched;
    for (std::size_t k = at; k < at + removed; ++k) {
        // Forget needs the line's id and links, so it runs before the line is erased.
        Forget(fileIndex, file.lines[k], touched);
        file.votes.Add(file.lines[k].vote, -1);
        // Findings removed with their line.
        if (!file.lines[k].findings.empty()) m_touchedFiles[fileIndex] = true;
    }
    // Lines added or removed move every finding after them.
    if (removed != added.size()) m_touchedFiles[fileIndex] = true;
    std::vector<Line> lines(added.size());
    for (std::size_t k = 0; k < added.size(); ++k) {
        lines[k].bytes = std::move(added[k]);
        // Ids are never reused, which lets IsLine recognise a reference to a line that is gone.
        lines[k].id = static_cast<std::uint32_t>(file.indexOf.size());
        // A placeholder until the line stands in the file and the loop below enters its real
        // position.
        file.indexOf.push_back(0);
        ReadVote(lines[k]);
        file.votes.Add(lines[k].vote);
    }
    const auto first = file.lines.begin() + static_cast<std::ptrdiff_t>(at);
    file.lines.erase(first, first + static_cast<std::ptrdiff_t>(removed));
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
    // When as many lines come as go, those behind keep their positions. Replacing 2 lines at 5 by
    // 2 renumbers positions 5 and 6; replacing them by 3 renumbers everything from 5 to the end.
    const std::size_t moved = removed == lines.size() ? at + lines.size() : file.lines.size();
    for (std::size_t k = at; k < moved; ++k) file.indexOf[file.lines[k].id] = static_cast<std::uint32_t>(k);
    // The file's encoding as found changed: every line of it reads anew.
    if (SetContext(file)) {
        for (std::size_t k = 0; k < file.lines.size(); ++k) {
            // The new lines have not been learned yet. The others carry links read in the old
            // encoding, which must leave the index before Learn overwrites them.
            if (k >= at && k < at + lines.size()) continue;
            Forget(fileIndex, file.lines[k], touched);
        }
        std::vector<LineRef> every;
        for (std::size_t k = 0; k < file.lines.size(); ++k) {
            Learn(fileIndex, file.lines[k], k, touched);
            every.push_back({fileIndex, file.lines[k].id});
        }
        // All lines of this file are given, and lines in other files come in through the touched
        // keys. A start of 0 counts every place in the file as moved.
        return Recheck(touched, std::move(every), std::make_pair(fileIndex, std::size_t{0}));
    }
    std::vector<LineRef> edited;
    for (std::size_t k = at; k < at + lines.size(); ++k) {
        Learn(fileIndex, file.lines[k], k, touched);
        edited.push_back({fileIndex, file.lines[k].id});
    }
    // The first line carries the file's mark: the line that was first may have lost it.
    if (at == 0 && file.lines.size() > lines.size()) edited.push_back({fileIndex, file.lines[lines.size()].id});
    // The line that was last may be read otherwise now that it is not (or the other way round).
    if (atEnd && at > 0) edited.push_back({fileIndex, file.lines[at - 1].id});
    std::optional<std::pair<std::uint32_t, std::size_t>> movedFrom;
    // With an equal count no place moves, and changed definitions are already covered by the
    // touched keys.
    if (removed != lines.size()) movedFrom = std::make_pair(fileIndex, at);
    Recheck(touched, std::move(edited), movedFrom);
}

void LiveFindings::Replace(std::size_t fileAt, FileForm form, std::vector<std::string> lines) {
    const auto fileIndex = static_cast<std::uint32_t>(fileAt);
    File& file = m_files[fileIndex];
    m_rechecked = 0;
    m_touchedFiles[fileIndex] = true;  // anew as a whole
    std::unordered_set<Key, KeyHash> touched;
    for (const Line& line : file.lines) Forget(fileIndex, line, touched);
    file.form = form;
    file.lines.clear();
    file.votes = {};
    std::vector<LineRef> every;
    for (std::string& bytes : lines) {
        Line line;
        line.bytes = std::move(bytes);
        // Ids run on because indexOf keeps its old slots: after ten earlier lines, the new first
        // line gets id 10 at position 0.
        line.id = static_cast<std::uint32_t>(file.indexOf.size());
        file.indexOf.push_back(static_cast<std::uint32_t>(file.lines.size()));
        ReadVote(line);
        file.votes.Add(line.vote);
        every.push_back({fileIndex, line.id});
        file.lines.push_back(std::move(line));
    }
    // Has to follow the last vote and precede the first Learn. Its result does not matter here, as
    // every line is learned and checked in any case.
    SetContext(file);
    for (std::size_t k = 0; k < file.lines.size(); ++k) Learn(fileIndex, file.lines[k], k, touched);
    Recheck(touched, std::move(every), std::make_pair(fileIndex, std::size_t{0}));
}

void LiveFindings::Recheck(const std::unordered_set<Key, KeyHash>& touched, std::vector<LineRef> lines,
                           std::optional<std::pair<std::uint32_t, std::size_t>> movedFrom) {
    for (const Key& key : touched) {
        const auto found = m_index.find(key);
        // A key that lost its last link has no entry, and so no line left to check.
        if (found == m_index.end()) continue;
        lines.insert(lines.end(), found->second.definers.begin(), found->second.definers.end());
        lines.insert(lines.end(), found->second.namers.begin(), found->second.namers.end());
    }
    // A line queued by TellGarbled may have been removed since; without the test, the check would
    // land on whatever line its old slot points at.
    for (const LineRef& ref : m_linesToCheck)
        if (IsLine(ref)) lines.push_back(ref);
    m_linesToCheck.clear();
    // Names that nothing defines, where the names defined changed: the nearest may be another, but only where
    // a name that came or went is near enough to be it (or, with too many changes to tell, anywhere).
    for (std::size_t table = 0; table < std::size(m_namesChanged); ++table) {
        if (!m_namesChanged[table]) continue;
        m_namesChanged[table] = false;
        const std::vector<std::string> changed = std::move(m_changedKeys[table]);
        // A moved-from vector is valid but its contents are unspecified, so it is emptied
        // explicitly.
        m_changedKeys[table].clear();
        // The edit has been learned by now, so a name that just became defined is no longer in
        // this set; its lines came in through the touched keys.
        for (const std::string& undefined : m_undefined[table]) {
            const bool near = changed.empty() || std::any_of(changed.begin(), changed.end(), [&](const std::string& key) {
                // Both keys lose their leading sign, so only the names themselves are compared.
                return NearEnough(std::string_view(undefined).substr(1), std::string_view(key).substr(1));
            });
            if (!near) continue;
            const Entry& entry = m_index.at({static_cast<LinkTable>(table), undefined});
            lines.insert(lines.end(), entry.namers.begin(), entry.namers.end());
        }
    }
    // A second definition names the first's place: where places moved, it is said anew.
    if (movedFrom) {
        for (const Key& key : m_twice) {
            const Place first = FirstOfKey(key.table, key.key);
            if (first.file != movedFrom->first || first.line <= movedFrom->second) continue;
            const Entry& entry = m_index.at(key);
            lines.insert(lines.end(), entry.definers.begin(), entry.definers.end());
        }
    }
    // A line can be gathered several times, as edited, as a namer and as one near a changed name.
    // Sorting brings the copies together, since std::unique drops only neighbours.
    std::sort(lines.begin(), lines.end(), [](const LineRef& a, const LineRef& b) {
        return a.file != b.file ? a.file < b.file : a.id < b.id;
    });
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // Check alters neither links nor positions, so the gathered references stay valid through the
    // whole loop.
    for (const LineRef& ref : lines) Check(ref.file, m_files[ref.file].indexOf[ref.id]);
}
