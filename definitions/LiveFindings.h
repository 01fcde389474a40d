#pragma once

// Findings that follow each edit: every line's findings across a set of
// files, kept, so that after an edit only what it can change is checked
// again: the edited lines; the lines that define or name what they defined or
// named, before or after, in every file; the lines whose finding names a
// place that moved; and a whole file when what hangs on it (its encoding as
// found, its mark) changed. The findings are always those a whole check of
// the files gives.
#include <cstddef>
#include <cstdint>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DefinitionChecker.h"

class LiveFindings : private DefinitionLinks {
public:
    // How a file's text reads as a whole, as the checker reads its saved bytes.
    struct FileForm {
        bool utf16 = false;  // UTF-16, whose lines are given as UTF-8
        bool mark = false;   // a byte-order mark before its first line
        bool lastUnread = false;  // the last line is blank and no line end follows it: no row is read for it
    };

    LiveFindings(bool chinese, GameFiles game = {});
    LiveFindings(const LiveFindings&) = delete;
    LiveFindings& operator=(const LiveFindings&) = delete;

    // A file, after those added before it, and its lines: their bytes as the
    // checker reads them, without their line ends. Then Start; a file added
    // after Start is checked at once, with what it changes in the others.
    void AddFile(std::string name, FileForm form, std::vector<std::string> lines);
    // Every line of every file checked.
    void Start();
    // The same a number of lines at a time, so that a page answers in between: true when every line is checked.
    bool Continue(std::size_t lines);
    // Lines at to at+removed of a file replaced by others.
    void Splice(std::size_t file, std::size_t at, std::size_t removed, std::vector<std::string> added);
    // Whether the last line of a file is a row read (see FileForm::lastUnread).
    void LastUnread(std::size_t file, bool unread);
    // A file anew: its form, or all its lines, changed.
    void Replace(std::size_t file, FileForm form, std::vector<std::string> lines);

    std::size_t Files() const { return m_files.size(); }
    std::size_t Lines(std::size_t file) const { return m_files[file].lines.size(); }
    const std::string& LineBytes(std::size_t file, std::size_t line) const { return m_files[file].lines[line].bytes; }
    const std::vector<Finding>& FindingsOf(std::size_t file, std::size_t line) const {
        return m_files[file].lines[line].findings;
    }
    // The findings a line would have in a file, in place of the line at index or, at the end, after the
    // others, without changing anything (what the others say of it as they are now).
    std::vector<Finding> Probe(std::size_t file, std::size_t index, const std::string& bytes);
    // How many lines the last change (or Start) checked again.
    std::size_t Rechecked() const { return m_rechecked; }
    // The files whose findings may have changed since the last call: a line checked again that has
    // findings or had some, lines added or removed (findings after them move), a file anew.
    std::vector<std::size_t> TakeTouchedFiles();

    // What lines define and name: the places of a key's definitions and namings (in the files'
    // order), a line's links, and every key that a table holds definitions of.
    std::vector<Place> Definitions(LinkTable table, const std::string& key) const;
    std::vector<Place> Namings(LinkTable table, const std::string& key) const;
    const std::vector<LineLink>& LinksOf(std::size_t file, std::size_t line) const { return m_files[file].lines[line].links; }
    // The keys a table holds definitions of that start with a prefix, in order, at most limit of them.
    std::vector<std::string> DefinedKeys(LinkTable table, const std::string& prefix = "", std::size_t limit = SIZE_MAX) const;

private:
    struct Line {
        std::string bytes;
        std::uint32_t id = 0;  // for ever this line's, wherever edits move it
        EncodingVote vote = EncodingVote::None;
        GarbledText garbled;  // what the other encoding garbles of it
        std::vector<LineLink> links;
        std::vector<Finding> findings;
    };
    struct File {
        std::string name;
        FileForm form;
        std::vector<Line> lines;
        std::vector<std::uint32_t> indexOf;  // by a line's id, its place in lines
        EncodingVotes votes;
        DecodedText context;                 // the file as a whole: its encoding as found, its mark
        GarbledFile garbled;                 // as the checker was last told
        std::uint32_t garbledId = 0;         // the id of its first garbled line, when it has one
    };
    struct LineRef {
        std::uint32_t file = 0, id = 0;
        bool operator==(const LineRef& other) const { return file == other.file && id == other.id; }
    };
    struct Entry {
        std::vector<LineRef> definers, namers;
    };
    struct Key {
        LinkTable table;
        std::string key;
        bool operator==(const Key& other) const { return table == other.table && key == other.key; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.key) ^ (static_cast<std::size_t>(key.table) * 0x9E3779B97F4A7C15u);
        }
    };

    // What the checker asks of a line's value.
    Place First(LinkTable table, std::string_view value, Place here) override;
    bool Defined(LinkTable table, std::string_view value) const override;
    std::vector<std::string> DefinedNames(LinkTable table) const override;
    std::uint64_t NamesVersion(LinkTable table) const override { return m_namesVersion[static_cast<std::size_t>(table)]; }
    // The first line that defines a key (line 0: none).
    Place FirstOfKey(LinkTable table, const std::string& key) const;
    // A key of a table came to be defined, or no longer is: a name that nothing defines is said with the
    // nearest defined one, so every such name near enough to the key is checked again.
    void DefinedChanged(LinkTable table, const std::string& key);
    // Keeps a key among the undefined ones of its table, or not, by its entry now (none: no line links it).
    void KeepUndefined(const Key& key, const Entry* entry);

    // The file's reading as a whole from its lines' votes and its form; false when it did not change.
    bool SetContext(File& file);
    // Tells the checker where the other encoding garbles a file first; the lines that say so, or said so, are checked anew.
    void TellGarbled(File& file);
    bool IsLine(const LineRef& ref) const;
    static void ReadVote(Line& line);
    // A line read in its file: its links, into the index.
    void Learn(std::uint32_t file, Line& line, std::size_t index, std::unordered_set<Key, KeyHash>& touched);
    void Forget(std::uint32_t file, const Line& line, std::unordered_set<Key, KeyHash>& touched);
    void Check(std::uint32_t file, std::size_t index);
    // Checks again the lines that define or name what was touched, the lines of a file from a place whose
    // places moved, and those given.
    void Recheck(const std::unordered_set<Key, KeyHash>& touched, std::vector<LineRef> lines,
                 std::optional<std::pair<std::uint32_t, std::size_t>> movedFrom);
    Place PlaceOf(const LineRef& ref) const;

    enum class Phase { Learn, Check, Done };
    Phase m_phase = Phase::Learn;
    std::size_t m_file = 0, m_line = 0;  // where Continue goes on

    bool m_chinese;
    GameFiles m_game;
    std::unique_ptr<DefinitionChecker> m_checker;  // made by Start, with the files' names
    std::vector<File> m_files;
    std::unordered_map<Key, Entry, KeyHash> m_index;
    std::unordered_set<Key, KeyHash> m_twice;  // keys defined more than once, whose findings name the first's place
    std::map<std::string, std::size_t> m_defined[kLinkTableCount];  // by table: each key defined, and by how many lines
    std::size_t m_rechecked = 0;
    bool m_namesChanged[kLinkTableCount] = {};  // by table: a key came to be defined or no longer is
    // By table: the keys that did, while they are few (none kept: too many to tell, every undefined name is
    // checked again).
    std::vector<std::string> m_changedKeys[kLinkTableCount];
    std::uint64_t m_namesVersion[kLinkTableCount] = {};  // by table: counts every such change
    // By table (of those whose misses suggest the nearest name): the keys that lines name and none defines.
    std::set<std::string> m_undefined[kLinkTableCount];
    std::vector<LineRef> m_linesToCheck;  // lines that say the files are in two encodings, or said it
    std::vector<LineRef> m_mixedAt;       // the lines that say it now
    std::vector<bool> m_touchedFiles;
    std::vector<Place> Places(const std::vector<LineRef>& refs) const;
};
