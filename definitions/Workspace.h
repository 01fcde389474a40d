#pragma once

// The workspace: the definition files a front end works on (a folder of them,
// or files named with the folder around them, as the game reads it), the game
// folder whose textures and songs lines name, and every line's findings. The
// command line, the page and editors all read files through it, so that the
// rules of which files count live here once. Files are read through a
// FileSystem; the workspace opens none itself.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionChecker.h"
#include "DefinitionDocument.h"
#include "FileSystem.h"
#include "GameAssets.h"
#include "GameNames.h"
#include "LiveFindings.h"
#include "TextDecoding.h"
#include "Wording.h"

// Why a file is in the workspace.
enum class FileRole {
    Given,    // named, or in a folder named: its findings are reported
    Sibling,  // beside a file named: the game reads it too, so what it defines counts, but its findings are not reported
    NotRead,  // in a folder named, holding definition lines in a file the game does not read (a.qova.txt)
};

// The name a file the game passes over is to be renamed to, that the game reads it: "a.qova.txt" and "a.txt"
// become "a.qova".
std::string NameTheGameReads(std::string_view fileName);
// What is said of such a file: that the game does not read it, and {1}, the name to rename it to.
extern const Wording kFileNotRead;
// That, of the file at a path, its new name filled in.
std::string SayFileNotRead(const std::string& path, bool chinese);

// A definition file, read whole and decoded; opened for editing, a document
// of lines whose findings follow its edits.
struct WorkspaceFile {
    std::string path;  // as given or found
    std::string name;  // for people
    std::string bytes;
    DecodedText text;  // views bytes
    FileRole role = FileRole::Given;
    std::unique_ptr<DefinitionDocument> document;  // opened for editing
};

// A path named that could not be read, for the front end to put in words.
struct LoadProblem {
    enum class Kind { Missing, IsDirectory, Unreadable, BadUtf16, FolderUnreadable, NoQovaFiles };
    Kind kind = Kind::Unreadable;
    std::string path;    // as named
    std::string reason;  // the system's words (Unreadable, FolderUnreadable)
    std::size_t row = 0; // BadUtf16: where it breaks
};

// A zip of the game folder that the game could not read, or whose names are not UTF-8.
struct ZipNote {
    enum class Why { NotAZip, Damaged, TooLarge, NamesNotUtf8 };
    std::string label;  // "mods/QOVA.zip"
    Why why = Why::NotAZip;
};

// The player's game folder (.minecraft) and what of it lines name.
struct GameFolder {
    std::string folder;             // empty: none found
    std::vector<std::string> mods;  // the mod's zips used (for people); none: no texture is looked up
    std::string versionJar;         // the game's own textures ("versions/1.7.10/1.7.10.jar"); empty: none
    GameVersions versions = GameVersions::Unknown;  // which game its versions folder starts
    GameNames names;                // the game's Chinese names of its blocks and items
    GameAssets textures, songs;
    GameAssets packsNotEnabled;     // resource packs there that options.txt does not enable
    std::vector<ZipNote> zipNotes;
    // What the checker looks up: nothing without a folder, no texture without the mod's zip.
    GameFiles Files() const;
};

// A page's summary of the file it works on.
struct FileSummary {
    std::size_t lines = 0, shown = 0, errors = 0, warnings = 0, notes = 0;
    std::size_t carriageReturnLines = 0;  // lines that hold a carriage return alone, which SplitAtCarriageReturns splits
    std::string text;  // "NAME: N lines, ENCODING; E errors, W warnings, T notes"
};

class OpenDocuments;

class Workspace {
public:
    explicit Workspace(FileSystem& files);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The files named, read as the game reads them: a folder stands for the
    // .qova files in it in name order (and brings the text files in it that
    // hold definition lines but that the game passes over); a file named alone
    // brings the other .qova files of its folder as siblings. What cannot be
    // read is a problem, and the rest are read. readAs: an encoding told, not
    // found. nameOf: a path as people read it.
    void Load(const std::vector<std::string>& paths, std::optional<Encoding> readAs = std::nullopt,
              const std::function<std::string(const std::string&)>& nameOf = {});
    // The game folder given, else the one above a path named in its qova folder, and what it holds.
    void FindGameFolder(const std::optional<std::string>& given);
    // Every texture and song the lines name looked up, as a check looks them up, and nothing checked:
    // the folders they are in are listed (through the file system, which may keep that as a need).
    void LookUpGameFiles() const;

    const std::vector<std::unique_ptr<WorkspaceFile>>& Files() const { return m_loaded; }
    // The documents an editor works on in this workspace, and their findings.
    OpenDocuments& Documents() { return *m_documents; }
    const OpenDocuments& Documents() const { return *m_documents; }
    const std::vector<LoadProblem>& Problems() const { return m_problems; }
    const GameFolder& Game() const { return m_game; }

    // Every line of every given file, in order, with all that is found in
    // it, across every file the game reads (references, second definitions)
    // and the game folder. A file opened for editing is checked as it would be saved.
    void CheckLines(bool chinese, const std::function<void(const WorkspaceFile& file, FileLine& line)>& use) const;

    // Every line's findings across every file the game reads, kept from now on
    // and following each edit of the working file, built a number of lines at
    // a time: each step reads at most that many lines; true when the findings
    // are in. Once they are, a check is done at once.
    class Checking {
    public:
        Checking(Workspace& workspace, bool chinese);
        ~Checking();
        bool Step(std::size_t lines);

    private:
        Workspace& m_workspace;
        std::unique_ptr<LiveFindings> m_live;  // none: the workspace's are current
    };

    // The page's check, a number of lines at a time, kept here between its steps: begun in a
    // language; each step true when the findings are in (none begun: at once).
    void BeginCheck(bool chinese);
    bool ContinueCheck(std::size_t lines);
    bool CheckChinese() const { return m_checkChinese; }

    // A file given as bytes (the page's open): it replaces the workspace's
    // given files and becomes the working file, with the other .qova files of
    // its folder counting. The working document goes on from file to file, so
    // that opening one (or a new file) is undone as any edit; bytes that are no
    // text change nothing.
    DefinitionDocument::Opened OpenFile(const std::string& path, std::string_view bytes);
    // An empty new file, the working file.
    void NewFile();
    // A file the workspace read (a folder's) becomes the working file: opened for editing from its bytes
    // the first time, else as it was left, with its own undo; the other files keep theirs. False when no
    // file read has that path, or its bytes are no text.
    bool Work(const std::string& path);
    // The files read whose documents differ from what was read or last saved.
    std::vector<const WorkspaceFile*> Changed() const;
    // The working file's name, as people read it in findings ("-": a new file).
    void NameWorking(const std::string& name);
    // The file the page works on, opened for editing; nullptr before any.
    WorkspaceFile* Working() { return m_working; }
    DefinitionDocument& Document();

    // Edits of the working file, its findings following each (an edited line has none until the next check).
    bool Insert(std::size_t at, std::string_view utf8, Unrepresentable& bad);
    bool Replace(std::size_t at, std::string_view utf8, Unrepresentable& bad);
    bool Move(std::size_t from, std::size_t to);
    bool Delete(std::size_t at);
    bool Undo();
    bool Redo();
    // Every file of the folder saved in one encoding (one edit of each, undone file by file), when every one
    // can hold its lines in it; else false with the first file and place that cannot, and nothing changes.
    bool ChangeEveryEncoding(const SaveChoice& choice, SaveProblem& problem, std::string& failedPath);
    // The working file's form changed, as DefinitionDocument::ChangeForm.
    bool ChangeForm(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, SaveProblem& problem,
                    std::optional<bool> byteOrderMark = std::nullopt);
    // The working file's lines split at their carriage returns alone (SplitAtCarriageReturns): how many were split.
    std::size_t SplitAtCarriageReturns();
    // What a line typed (UTF-8) would be found to hold in the working file, in place of a line or
    // (none) after the last: its findings, each with the field it is in (0: the keyword); nothing is
    // changed. False with the character the file cannot hold. The findings of the other lines are
    // as last checked.
    struct ProbeFinding {
        Finding finding;
        std::size_t field = 0;
    };
    bool Probe(std::optional<std::size_t> replacing, std::string_view utf8, bool chinese, std::vector<ProbeFinding>& found,
               Unrepresentable& bad);
    // How many lines the last edit checked again.
    std::size_t Rechecked() const { return m_rechecked; }

    // ---- The page's view of the working file (WorkingView.cpp) ----

    // Each file read (the checker's order) with its findings as last checked: errors, warnings, notes.
    struct FileCounts {
        const WorkspaceFile* file = nullptr;
        std::size_t errors = 0, warnings = 0, notes = 0;
    };
    std::vector<FileCounts> Counts() const;
    // The folder's files named (not those beside them) counted as --check counts them: files, lines read,
    // findings, and a note for each file the game passes over.
    FindingTotals Totals() const;
    // The working file's lines, as shown: those that hold a text (ASCII letters
    // in any case) or have findings; none set, every line.
    void Filter(const std::string& text, bool findingsOnly);
    std::size_t ShownCount() const;
    std::size_t ShownLine(std::size_t place) const;
    // The place of a line in the list shown; none when the filter hides it.
    std::optional<std::size_t> PlaceOf(std::size_t line) const;
    // The line shown after (or before) a line, going through the list shown.
    std::optional<std::size_t> Step(std::size_t line, bool forward) const;
    // The next line after from (or before it), round the end, with a finding; or that holds a text.
    // From beyond the last line (no line chosen): forward from the first, back from the last.
    std::optional<std::size_t> NextFinding(std::size_t from, bool forward) const;
    std::optional<std::size_t> Find(const std::string& text, std::size_t from, bool forward) const;
    // The working file's summary in words, from its findings as last checked.
    FileSummary Summary(bool chinese) const;
    const std::vector<Finding>& FindingsOf(std::size_t line) const;
    // The picture of a working-file line: the first block or item texture it names, where the game
    // folder holds it (none: the line names none, or no texture is looked up).
    struct Picture {
        enum class State { None, Missing, Found };
        State state = State::None;
        GameAssets::Place place;
    };
    Picture PictureOf(std::size_t line) const;

private:
    // Which game the versions folder of a game folder starts.
    GameVersions VersionsIn(const std::string& game);
    std::unique_ptr<WorkspaceFile> ReadQuietly(const std::string& path, FileRole role, std::optional<Encoding> readAs,
                                               const std::function<std::string(const std::string&)>& nameOf);
    bool Decoded(WorkspaceFile& file, const std::string& path, ReadOutcome outcome, const std::string& reason,
                 std::optional<Encoding> readAs);
    bool Known(const std::string& path, const std::vector<std::string>& named) const;
    std::string GameFolderAbove(const std::string& path);
    bool ZipNames(const std::string& path, const std::string& label, std::vector<GameAssets::ZipEntry>& names);
    void Refilter();
    std::unique_ptr<DefinitionDocument> TakeDocument();
    void BecomeWorking(const std::string& path, std::unique_ptr<DefinitionDocument> document);
    template <typename Wanted>
    std::optional<std::size_t> NextWhere(std::size_t from, bool forward, const Wanted& wanted) const;
    // The findings follow the working document's last change.
    bool Follow(bool changed);
    // The read files' lines, as the checker reads them, for findings that follow edits.
    std::unique_ptr<LiveFindings> NewLiveFindings(bool chinese) const;

    FileSystem& m_files;
    std::vector<std::unique_ptr<WorkspaceFile>> m_loaded;
    std::vector<LoadProblem> m_problems;
    std::vector<std::string> m_named;
    GameFolder m_game;
    WorkspaceFile* m_working = nullptr;
    std::string m_filterText;
    bool m_filterFindings = false;
    std::vector<std::size_t> m_shown;
    std::unique_ptr<Checking> m_checking;  // the page's check under way
    bool m_checkChinese = true;
    std::unique_ptr<LiveFindings> m_live;  // none until the first check, and after the files change
    bool m_liveChinese = false;
    std::size_t m_liveWorking = 0;         // the working file's place among the live files
    std::size_t m_rechecked = 0;
    std::unique_ptr<OpenDocuments> m_documents;
};
