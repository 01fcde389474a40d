/*
 * Keeps the set of definition files the game would read together, checks them, and edits one of
 * them as the working file. Load or BecomeWorking fills m_loaded in name order within a folder,
 * since what is read first is defined first. FindGameFolder then uses the paths kept in m_named to
 * collect textures, songs, names and versions for the checks. BeginCheck and ContinueCheck build
 * the kept findings m_live in steps. Each later edit goes through the working document and then
 * Follow, which brings m_live up to date and calls Refilter. m_liveWorking ties the two together:
 * it counts the files before the working one, leaving out those with role NotRead.
 */
#include "Workspace.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Cp936.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "OpenDocuments.h"
#include "ZipDirectory.h"

namespace {

// The name's tail is lowered but end is not, so end must be given in lower case: "A.QOVA" ends
// with ".qova", while an end of ".QOVA" would match nothing.
bool EndsWith(const std::string& name, std::string_view end) {
    if (name.size() < end.size()) return false;
    return AsciiLower(std::string_view(name).substr(name.size() - end.size())) == end;
}

bool IsQova(const std::string& name) { return EndsWith(name, ".qova"); }

}  // namespace

// Drops a last ".txt" before adding ".qova" where it is still needed: "a.qova.txt" and "a.txt"
// both give "a.qova", and "a.qova" stays as it is.
std::string NameTheGameReads(std::string_view fileName) {
    std::string name(fileName);
    if (EndsWith(name, ".txt")) name.resize(name.size() - 4);
    if (!IsQova(name)) name += ".qova";
    return name;
}

namespace {

// Where a path's file name starts (after its last / or \).
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// A path's folder and name, at its last / or \.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // A slash at the very start is kept, so the folder of "/a" is "/" and not empty; "x/y/a" gives
    // "x/y", and a bare "a" gives an empty folder.
    return slash == std::string::npos ? std::string() : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
std::string NameOf(const std::string& path) { return path.substr(NameStart(path)); }

// Whether a text holds a definition line: a line that starts with a kind's keyword and a comma.
bool HoldsDefinitionLines(const DecodedText& text) {
    RowReader rows(text.text, RowEnds::Lf);
    for (std::string_view row; rows.Next(row);) {
        const std::size_t comma = row.find(',');
        // The whole text before the first comma is looked up, so a keyword further along the row
        // does not count, and neither does a row without a comma.
        if (comma != std::string_view::npos && KindWithKeyword(row.substr(0, comma))) return true;
    }
    return false;
}

// The default for nameOf: a file is shown under its own path.
std::string Same(const std::string& path) { return path; }

// The game a launcher's version file starts: what it builds on, else its own id; empty when it is not such a file.
std::string GameVersionOf(const std::string& json) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value,
    // caught on the next line, instead of a throw.
    const nlohmann::json read = nlohmann::json::parse(json, nullptr, false);
    if (read.is_discarded() || !read.is_object()) return {};
    // The order matters: a folder with id "1.7.10-Forge" and inheritsFrom "1.7.10" must give
    // "1.7.10", so the folder's own id is the last resort.
    for (const char* key : {"inheritsFrom", "jar", "id"}) {
        const auto found = read.find(key);
        // The type is tested before get_ref, which throws when the value is not a string.
        if (found != read.end() && found->is_string() && !found->get_ref<const std::string&>().empty())
            return found->get<std::string>();
    }
    return {};
}

// The folder of a path as it is listed ("." for a bare name), and as it is put before its names (with its separator).
std::string FolderListed(const std::string& path, std::string& prefix) {
    // For "qova/a.qova" the prefix is "qova/" and "qova" is returned; for "/a" both are "/"; for
    // "a" the prefix is empty and "." is returned, so prefix + name is spelled as the caller
    // spelled the path.
    prefix = path.substr(0, NameStart(path));
    return prefix.size() > 1 ? prefix.substr(0, prefix.size() - 1) : prefix.empty() ? "." : prefix;
}

// The text a file is checked as: a file opened for editing as it would be saved (into saved and decoded).
const DecodedText* CheckedText(const WorkspaceFile& file, std::string& saved, DecodedText& decoded) {
    // The result points into decoded or into file, so both must outlive its use. When the document
    // cannot be saved or its bytes cannot be decoded, the text as first read stands in.
    SaveProblem problem;
    if (file.document && file.document->Save(std::nullopt, std::nullopt, saved, problem) &&
        DecodeText(saved, std::nullopt, decoded))
        return &decoded;
    return &file.text;
}

}  // namespace

const Wording kFileNotRead{"this file holds definition lines, but the game reads only .qova files: rename it {1}",
                           "这个文件里有定义代码，但游戏只读取 .qova 文件：请把它改名为 {1}"};

// Cuts the folder off first, as the message proposes a new file name and not a new path.
std::string SayFileNotRead(const std::string& path, bool chinese) {
    return FillPattern(kFileNotRead.In(chinese), {NameTheGameReads(path.substr(NameStart(path)))});
}

// The result holds pointers into this GameFolder and must not outlive it. A pointer left unset
// means that kind of thing is not looked up at all, which differs from looking it up and finding
// nothing.
GameFiles GameFolder::Files() const {
    GameFiles files;
    if (!mods.empty()) {
        files.textures = &textures;
        files.packsNotEnabled = &packsNotEnabled;
        files.gameTextures = !versionJar.empty();
    }
    if (!folder.empty()) files.songs = &songs;
    files.versions = versions;
    if (!names.Empty()) files.names = &names;
    return files;
}

// Turns file.bytes into file.text. On false, exactly one problem has been noted and the caller
// must drop the file.
bool Workspace::Decoded(WorkspaceFile& file, const std::string& path, ReadOutcome outcome, const std::string& reason,
                        std::optional<Encoding> readAs) {
    switch (outcome) {
        case ReadOutcome::Read: break;
        case ReadOutcome::Missing: m_problems.push_back({LoadProblem::Kind::Missing, path, {}, 0}); return false;
        case ReadOutcome::IsDirectory: m_problems.push_back({LoadProblem::Kind::IsDirectory, path, {}, 0}); return false;
        case ReadOutcome::Unreadable: m_problems.push_back({LoadProblem::Kind::Unreadable, path, reason, 0}); return false;
    }
    if (DecodeText(file.bytes, readAs, file.text)) return true;
    // The row where decoding failed goes along, so that the message can point at it.
    m_problems.push_back({LoadProblem::Kind::BadUtf16, path, {}, file.text.badRow});
    return false;
}

// For files the caller did not name: one that cannot be read or decoded gives null and leaves no
// entry in m_problems.
std::unique_ptr<WorkspaceFile> Workspace::ReadQuietly(const std::string& path, FileRole role,
                                                      std::optional<Encoding> readAs,
                                                      const std::function<std::string(const std::string&)>& nameOf) {
    auto file = std::make_unique<WorkspaceFile>();
    std::string reason;
    if (m_files.ReadFile(path, file->bytes, reason) != ReadOutcome::Read || !DecodeText(file->bytes, readAs, file->text))
        return nullptr;
    file->path = path;
    file->name = nameOf(path);
    file->role = role;
    return file;
}

// Paths are compared as spelled. The named ones count even before their turn, so that a file named
// later is loaded as a given file and not earlier as a sibling.
bool Workspace::Known(const std::string& path, const std::vector<std::string>& named) const {
    for (const auto& file : m_loaded)
        if (file->path == path) return true;
    return std::find(named.begin(), named.end(), path) != named.end();
}

Workspace::Workspace(FileSystem& files) : m_files(files), m_documents(std::make_unique<OpenDocuments>(*this, files)) {}

// Defined here because deleting through the unique_ptr members needs complete types, and
// OpenDocuments.h is included here.
Workspace::~Workspace() = default;

void Workspace::Load(const std::vector<std::string>& paths, std::optional<Encoding> readAs,
                     const std::function<std::string(const std::string&)>& givenNameOf) {
    const std::function<std::string(const std::string&)> nameOf = givenNameOf ? givenNameOf : Same;
    // Everything that refers to the old files goes with them: m_working points into m_loaded, and
    // m_live numbers its files by their place there. m_game is left alone, so a new set of paths
    // needs FindGameFolder again.
    m_checking.reset();
    m_loaded.clear();
    m_problems.clear();
    m_working = nullptr;
    m_live.reset();
    m_named = paths;
    // Used for named files and for the .qova files of a named folder: unlike ReadQuietly, it
    // reports a failure in m_problems.
    const auto given = [&](const std::string& path, ReadOutcome outcome, const std::string& reason,
                           std::unique_ptr<WorkspaceFile> file) {
        file->path = path;
        file->name = nameOf(path);
        if (Decoded(*file, path, outcome, reason, readAs)) m_loaded.push_back(std::move(file));
    };
    for (const std::string& path : paths) {
        auto file = std::make_unique<WorkspaceFile>();
        std::string reason;
        const ReadOutcome outcome = m_files.ReadFile(path, file->bytes, reason);
        if (outcome != ReadOutcome::IsDirectory) {
            // The other .qova files of its folder, in name order around it: the game reads them all.
            std::vector<std::string> names;
            std::string folder;
            const std::string listed = FolderListed(path, folder);
            // "-" has no folder to list. When the folder cannot be listed, the file is still
            // loaded, just without siblings.
            if (outcome == ReadOutcome::Read && path != "-" && m_files.ListFolder(listed, names, reason)) {
                std::sort(names.begin(), names.end());
                const std::string own = NameOf(path);
                const auto sibling = [&](const std::string& name) {
                    // Keeps each file to one entry. With d/b.qova and d/c.qova named and d/a.qova
                    // beside them, the first pass loads a and b and leaves c to its own turn; the
                    // second finds a and b known and loads c.
                    if (name == own || !IsQova(name) || Known(folder + name, paths)) return;
                    if (auto read = ReadQuietly(folder + name, FileRole::Sibling, readAs, nameOf))
                        m_loaded.push_back(std::move(read));
                };
                // Splits the sorted names at the file's own place: with a, b, c and own b, a is
                // loaded before it and c after it. The second half begins with b itself, which
                // sibling skips.
                const auto ownAt = std::lower_bound(names.begin(), names.end(), own);
                std::for_each(names.begin(), ownAt, sibling);
                given(path, outcome, reason, std::move(file));
                std::for_each(ownAt, names.end(), sibling);
                continue;
            }
            given(path, outcome, reason, std::move(file));
            continue;
        }
        std::vector<std::string> names;
        // From here on the path is a folder. A folder that cannot be listed is noted, and the next
        // path goes on.
        if (!m_files.ListFolder(path, names, reason)) {
            m_problems.push_back({LoadProblem::Kind::FolderUnreadable, path, reason, 0});
            continue;
        }
        std::sort(names.begin(), names.end());
        // No slash is added after one that is there already, nor after an empty path, where it
        // would turn a relative name into one at the root.
        const std::string separator = path.empty() || path.back() == '/' || path.back() == '\\' ? "" : "/";
        std::size_t qova = 0;
        for (const std::string& name : names) {
            const std::string full = path + separator + name;
            if (!IsQova(name)) {
                // What Notepad makes of "a.qova": a.qova.txt, which the game passes over.
                if (EndsWith(name, ".txt"))
                    if (auto text = ReadQuietly(full, FileRole::NotRead, readAs, nameOf);
                        text && HoldsDefinitionLines(text->text))
                        m_loaded.push_back(std::move(text));
                continue;
            }
            // Counted before the file is read, so a folder whose .qova files all fail to read is
            // reported for those failures and not as having none.
            ++qova;
            auto inside = std::make_unique<WorkspaceFile>();
            const ReadOutcome read = m_files.ReadFile(full, inside->bytes, reason);
            given(full, read, reason, std::move(inside));
        }
        if (qova == 0) m_problems.push_back({LoadProblem::Kind::NoQovaFiles, path, {}, 0});
    }
}

// The game folder above a path: DIR when the path lies in DIR/qova and DIR/mods exists.
std::string Workspace::GameFolderAbove(const std::string& path) {
    if (path == "-") return {};
    std::vector<std::string> names;
    std::string reason;
    // The full path is needed because a bare "a.qova" shows no parent folder to look at.
    const std::string full = m_files.FullPath(path);
    std::string qova = full;
    // A path that can be listed is taken as the qova folder itself; otherwise its parent is tried.
    // So DIR/qova and DIR/qova/a.qova both lead to DIR.
    if (!m_files.ListFolder(full, names, reason)) qova = FolderOf(full);  // a file
    if (AsciiLower(NameOf(qova)) != "qova") return {};
    const std::string game = FolderOf(qova);
    std::vector<std::string> folders;
    if (game.empty() || !m_files.ListSubfolders(game, folders)) return {};
    return std::find(folders.begin(), folders.end(), "mods") != folders.end() ? game : std::string();
}

// The names in a zip; false, with a note that says why, when there are none.
bool Workspace::ZipNames(const std::string& path, const std::string& label, std::vector<GameAssets::ZipEntry>& paths) {
    std::string tail, directory;
    std::uint64_t size = 0, unused = 0;
    ZipDirectoryPlace place;
    ZipRefusal refusal = ZipRefusal::NotAZip;
    // This read of no bytes serves to learn the file's size, which places the tail read next. A
    // file shorter than kZipTailSize is read from 0, as the unsigned subtraction would wrap.
    if (m_files.ReadPart(path, 0, 0, tail, size)) {
        const std::uint64_t start = size > kZipTailSize ? size - kZipTailSize : 0;
        if (m_files.ReadPart(path, start, kZipTailSize, tail, size)) refusal = FindZipDirectory(tail, size, place);
    }
    std::vector<ZipName> names;
    if (refusal == ZipRefusal::None) {
        // The size comes from the zip itself, so it is held to 1 GiB before that much is read into
        // memory.
        if (place.size > (std::uint64_t{1} << 30) || !m_files.ReadPart(path, place.offset, place.size, directory, unused))
            refusal = ZipRefusal::TooLarge;
        else
            refusal = ReadZipNames(directory, place.entries, names);
    }
    switch (refusal) {
        case ZipRefusal::None: break;
        case ZipRefusal::NotAZip: m_game.zipNotes.push_back({label, ZipNote::Why::NotAZip}); break;
        case ZipRefusal::Damaged: m_game.zipNotes.push_back({label, ZipNote::Why::Damaged}); break;
        case ZipRefusal::TooLarge: m_game.zipNotes.push_back({label, ZipNote::Why::TooLarge}); break;
    }
    // A directory that was refused but still gave some names is used, with its note kept. A sound
    // zip with no entries returns true and adds nothing.
    if (refusal != ZipRefusal::None && names.empty()) return false;
    bool notUtf8 = false;
    for (const ZipName& name : names) {
        std::size_t badAt = 0;
        // Such a name is still added; the zip gets one note for all of them, after the loop.
        if (!IsWellFormedUtf8(name.name, badAt)) notUtf8 = true;
        paths.push_back({std::string(name.name), name.place});
    }
    if (notUtf8) m_game.zipNotes.push_back({label, ZipNote::Why::NamesNotUtf8});
    return true;
}

namespace {

// The resource packs options.txt enables, in its order: its line resourcePacks:["Pack.zip","Folder"].
std::vector<std::string> EnabledPacks(std::string_view options) {
    std::vector<std::string> packs;
    // Goes line by line; a last line without a line feed ends at the text's end, and end + 1 then
    // stops the loop.
    for (std::size_t at = 0; at < options.size();) {
        std::size_t end = options.find('\n', at);
        if (end == std::string_view::npos) end = options.size();
        std::string_view line = options.substr(at, end - at);
        at = end + 1;
        // A file with CR LF line ends leaves a carriage return here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        constexpr std::string_view key = "resourcePacks:";
        if (line.substr(0, key.size()) != key) continue;
        // A list of quoted names, with \" and \\ inside them.
        std::string name;
        bool quoted = false;
        // Brackets, commas and blanks outside quotes are passed over. A name is added at its
        // closing quote, so one left open at the line's end is dropped, and an empty list gives no
        // packs.
        for (std::size_t k = key.size(); k < line.size(); ++k) {
            const char c = line[k];
            if (!quoted) {
                if (c == '"') quoted = true, name.clear();
            } else if (c == '\\' && k + 1 < line.size()) {
                // Takes the character after a backslash as it is, so an escaped quote does not end
                // the name: "A\"B" gives A"B.
                name += line[++k];
            } else if (c == '"') {
                quoted = false;
                packs.push_back(name);
            } else {
                name += c;
            }
        }
    }
    return packs;
}

}  // namespace

GameVersions Workspace::VersionsIn(const std::string& game) {
    // Each folder of versions/ is a version the launcher starts: its NAME.json names the game it is
    // (its id), or, for Forge's and other launchers' folders, the game it builds on (inheritsFrom, jar).
    std::vector<std::string> folders;
    // The result is not looked at: without a versions folder the list stays empty, and the answer
    // is Unknown.
    m_files.ListSubfolders(game + "/versions", folders);
    std::sort(folders.begin(), folders.end());
    bool seen17 = false, seen16 = false;
    for (const std::string& name : folders) {
        std::string json, reason;
        // A folder without a readable NAME.json says nothing about the version and is skipped.
        if (m_files.ReadFile(game + "/versions/" + name + "/" + name + ".json", json, reason) != ReadOutcome::Read) continue;
        const std::string version = GameVersionOf(json);
        seen17 = seen17 || version.rfind("1.7", 0) == 0;
        seen16 = seen16 || version.rfind("1.6", 0) == 0;
    }
    // Equal means both were seen or neither was; in both cases the folder does not settle on one
    // game version.
    if (seen17 == seen16) return GameVersions::Unknown;
    return seen17 ? GameVersions::Only17 : GameVersions::Only16;
}

// Takes the given folder, or else the first that GameFolderAbove finds for a path in m_named, so
// it belongs after the files are loaded. The old m_game is cleared first: when no folder is found,
// nothing of the last one stays.
void Workspace::FindGameFolder(const std::optional<std::string>& given) {
    m_game = GameFolder();
    std::string game = given.value_or("");
    for (std::size_t k = 0; game.empty() && k < m_named.size(); ++k) game = GameFolderAbove(m_named[k]);
    if (game.empty()) return;
    m_game.folder = game;
    FileSystem& files = m_files;
    // Captures the FileSystem and nothing else of this call, as it is handed on to AddFolder.
    const auto list = [&files](const std::string& path, std::vector<std::string>& names) {
        std::string reason;
        return files.ListFolder(path, names, reason);
    };

    // The mod's zip (or jar): mods/QOVA*.
    std::vector<std::string> mods;
    list(game + "/mods", mods);
    std::sort(mods.begin(), mods.end());
    for (const std::string& name : mods) {
        // The lowered name is for comparing; the label and the path keep the name as listed, which
        // a file system that minds case needs.
        const std::string lower = AsciiLower(name);
        if (lower.rfind("qova", 0) != 0 || !(EndsWith(lower, ".zip") || EndsWith(lower, ".jar"))) continue;
        std::vector<GameAssets::ZipEntry> paths;
        const std::string label = "mods/" + name;
        // A zip that gives no names does not count as the mod, so a damaged one alone leaves mods
        // empty and textures unchecked.
        if (ZipNames(game + "/mods/" + name, label, paths)) {
            m_game.textures.AddZip(label, game + "/mods/" + name, paths);
            m_game.mods.push_back(label);
        }
    }
    m_game.songs.AddFolder("assets/records", game + "/assets/records", list);
    m_game.versions = VersionsIn(game);
    m_game.names.ReadFrom(m_files, game);
    if (m_game.mods.empty()) return;  // no texture is looked up without the mod's own

    // The resource packs, zips and folders: those options.txt enables, in its order, are searched;
    // the others only to name them when a texture is in none but them.
    std::string options, reason;
    std::vector<std::string> enabled;
    // Without a readable options.txt no pack is enabled, and all packs found go to packsNotEnabled
    // below.
    if (m_files.ReadFile(game + "/options.txt", options, reason) == ReadOutcome::Read) enabled = EnabledPacks(options);
    std::vector<std::string> packs, packFolders;
    list(game + "/resourcepacks", packs);
    m_files.ListSubfolders(game + "/resourcepacks", packFolders);
    std::sort(packs.begin(), packs.end());
    std::sort(packFolders.begin(), packFolders.end());
    // Adds one pack under its label, to the enabled or the other set. A zip whose names cannot be
    // read leaves its note and is not added.
    const auto add = [&](const std::string& name, bool folder, GameAssets& into) {
        const std::string label = "resourcepacks/" + name;
        std::vector<GameAssets::ZipEntry> paths;
        if (folder) into.AddFolder(label, game + "/" + label, list);
        else if (ZipNames(game + "/" + label, label, paths)) into.AddZip(label, game + "/" + label, paths);
    };
    const auto isZip = [&](const std::string& name) {
        return EndsWith(name, ".zip") && std::find(packs.begin(), packs.end(), name) != packs.end();
    };
    const auto isFolder = [&](const std::string& name) {
        return std::find(packFolders.begin(), packFolders.end(), name) != packFolders.end();
    };
    // Follows the order of enabled, not the sorted folder listing, and skips names that are no
    // longer in the folder.
    for (const std::string& name : enabled) {
        if (isZip(name)) add(name, false, m_game.textures);
        else if (isFolder(name)) add(name, true, m_game.textures);
    }
    const auto isEnabled = [&](const std::string& name) {
        return std::find(enabled.begin(), enabled.end(), name) != enabled.end();
    };
    for (const std::string& name : packs)
        if (EndsWith(name, ".zip") && !isEnabled(name)) add(name, false, m_game.packsNotEnabled);
    for (const std::string& name : packFolders)
        if (!isEnabled(name)) add(name, true, m_game.packsNotEnabled);

    // The game's own textures, after every pack, as the game falls back on them: its version jar.
    for (const char* version : {"1.7.10", "1.6.4"}) {
        const std::string label = std::string("versions/") + version + "/" + version + ".jar";
        std::vector<GameAssets::ZipEntry> paths;
        // Exists is asked first so that a version that is not installed leaves no zip note.
        if (m_files.Exists(game + "/" + label) && ZipNames(game + "/" + label, label, paths)) {
            m_game.textures.AddZip(label, game + "/" + label, paths);
            // Files() reads this label: once it is set, gameTextures is true.
            m_game.versionJar = label;
            break;
        }
    }
}

// Asks for the assets the loaded definitions name, and keeps none of the answers itself: it is run
// for what Find does in the GameAssets.
void Workspace::LookUpGameFiles() const {
    const GameFiles game = m_game.Files();
    if (!game.textures && !game.songs) return;
    for (const auto& file : m_loaded) {
        if (file->role == FileRole::NotRead) continue;
        RowReader rows(file->text.text, RowEnds::Lf);
        const DefinitionFileReader reader(file->text, false, false);
        FileLine line;
        for (std::string_view row; rows.Next(row);) {
            reader.Read(row, rows.Number(), line);
            const ParsedLine& parsed = line.parsed;
            // The rules are indexed by slot, so a row must have exactly its kind's number of
            // fields before field k may be matched with rules.fields[k].
            if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) continue;
            const KindRules& rules = RulesOf(parsed.kind->kind);
            for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
                const FieldAsset asset = rules.fields[k].asset;
                // Songs are looked up apart from textures; either set may be missing, and its
                // fields are then skipped.
                const GameAssets* where = asset == FieldAsset::Song ? game.songs : game.textures;
                if (asset == FieldAsset::None || !where || parsed.fields[k].empty()) continue;
                // The field's bytes are turned from code page 936 into UTF-8 first, and one field
                // may stand for several paths, each looked up.
                for (const std::string& path : AssetPathsOf(asset, Cp936ToUtf8(parsed.fields[k]), ArmorPieceOf(parsed)))
                    // Not where the game looks: the packs options.txt does not enable are looked in too.
                    if (where->Find(path).found != AssetFound::Yes && where == game.textures && game.packsNotEnabled)
                        game.packsNotEnabled->Find(path);
            }
        }
    }
}

// ---- Checking ----

namespace {

// A document's lines as the checker reads what Save writes, and its form. UTF-16 without a mark is
// found to be UTF-16 by its bytes as a whole, or not: such a file is read from its saved bytes.
LiveFindings::FileForm CheckedLines(const DefinitionDocument& document, std::vector<std::string>& lines) {
    const TextForm& form = document.Form();
    lines.clear();
    if (IsUtf16(form.encoding) && !form.byteOrderMark) {
        std::string saved;
        SaveProblem problem;
        DecodedText decoded;
        if (document.Save(std::nullopt, std::nullopt, saved, problem) && DecodeText(saved, std::nullopt, decoded)) {
            RowReader rows(decoded.text, RowEnds::Lf);
            for (std::string_view row; rows.Next(row);) lines.emplace_back(row);
            lines.resize(document.Size());  // a last blank line has no row
            // The encoding is the one found in the saved bytes, which need not be the document's
            // own: without a mark it is a guess from the content.
            return {IsUtf16(decoded.encoding), decoded.byteOrderMark, !document.LastLineEnds()};
        }
    }
    // Also reached when the save or the decoding above failed; lines is still empty then, as it is
    // filled after both succeed.
    for (std::size_t k = 0; k < document.Size(); ++k) lines.push_back(document.CheckedLine(k));
    return {IsUtf16(form.encoding), form.byteOrderMark, !document.LastLineEnds()};
}

}  // namespace

std::unique_ptr<LiveFindings> Workspace::NewLiveFindings(bool chinese) const {
    auto live = std::make_unique<LiveFindings>(chinese, m_game.Files());
    for (const auto& file : m_loaded) {
        // Leaving these files out makes a file's index in the findings its count among the files
        // read, which Step and Work reckon in the same way for m_liveWorking.
        if (file->role == FileRole::NotRead) continue;
        std::vector<std::string> lines;
        LiveFindings::FileForm form;
        if (file->document) {
            form = CheckedLines(*file->document, lines);
        } else {
            RowReader rows(file->text.text, RowEnds::Lf);
            for (std::string_view row; rows.Next(row);) lines.emplace_back(row);
            form.utf16 = IsUtf16(file->text.encoding);
            form.mark = file->text.byteOrderMark;
        }
        live->AddFile(file->name, form, std::move(lines));
    }
    return live;
}

Workspace::Checking::Checking(Workspace& workspace, bool chinese) : m_workspace(workspace) {
    // When findings in this language are already kept, m_live stays null, and the first Step
    // reports the check as done.
    if (workspace.m_live && workspace.m_liveChinese == chinese) return;
    m_live = workspace.NewLiveFindings(chinese);
    workspace.m_liveChinese = chinese;
}

Workspace::Checking::~Checking() = default;

// The language is remembered so that Follow and NameWorking can begin the same check again when an
// edit or a new name overtakes it.
void Workspace::BeginCheck(bool chinese) {
    m_checkChinese = chinese;
    m_checking.reset();
    m_checking = std::make_unique<Checking>(*this, chinese);
}

// Returns true when nothing is left to do, also when no check was begun, so a caller can loop
// until true. The argument bounds the work of one call.
bool Workspace::ContinueCheck(std::size_t lines) {
    if (!m_checking) return true;
    if (!m_checking->Step(lines)) return false;
    m_checking.reset();
    return true;
}

bool Workspace::Checking::Step(std::size_t lines) {
    if (!m_live) return true;
    if (!m_live->Continue(lines)) return false;
    // Handed over once complete: until then the workspace goes on with whatever findings it had.
    m_workspace.m_live = std::move(m_live);
    // The working file's place among the files read (those the game passes over are not).
    m_workspace.m_liveWorking = 0;
    for (const auto& file : m_workspace.m_loaded) {
        if (file.get() == m_workspace.m_working) break;
        // With a.qova, b.qova.txt and a working c.qova loaded in that order, the text file is not
        // counted and c.qova gets 1.
        if (file->role != FileRole::NotRead) ++m_workspace.m_liveWorking;
    }
    m_workspace.Refilter();
    return true;
}

void Workspace::CheckLines(bool chinese, const std::function<void(const WorkspaceFile&, FileLine&)>& use) const {
    std::vector<std::string> names;
    std::vector<const DecodedText*> texts;
    std::vector<const WorkspaceFile*> read;
    // Both are sized before the loop because CheckedText returns pointers into them; growing them
    // later would leave those pointers dangling.
    std::vector<std::string> saved(m_loaded.size());
    std::vector<DecodedText> decoded(m_loaded.size());
    for (std::size_t k = 0; k < m_loaded.size(); ++k) {
        const WorkspaceFile& file = *m_loaded[k];
        if (file.role == FileRole::NotRead) continue;
        names.push_back(file.name);
        texts.push_back(CheckedText(file, saved[k], decoded[k]));
        read.push_back(&file);
    }
    CheckDefinitionTexts(texts, names, chinese, [&](std::size_t index, FileLine& line) {
        // The index counts the texts handed over, not m_loaded, so it is looked up in read.
        // Siblings take part in the check, but their lines are not passed on.
        if (read[index]->role == FileRole::Given) use(*read[index], line);
    }, m_game.Files());
}

// ---- The working file ----

// The working document goes on from file to file, so that an open or a new file is undone as any edit.
std::unique_ptr<DefinitionDocument> Workspace::TakeDocument() {
    // Leaves the working file without a document, so the caller must give it back or make another
    // file the working one before Document() is used.
    if (m_working && m_working->document) return std::move(m_working->document);
    return std::make_unique<DefinitionDocument>();
}

void Workspace::BecomeWorking(const std::string& path, std::unique_ptr<DefinitionDocument> document) {
    auto file = std::make_unique<WorkspaceFile>();
    file->path = file->name = path;
    file->document = std::move(document);
    // Clears the old files, findings and working file. It also empties m_named, so the next line
    // has to come after it.
    Load({}, std::nullopt);
    m_named = {path};
    // The other .qova files of its folder count, as the game reads the folder.
    std::vector<std::string> names;
    std::string reason;
    std::string folder;
    const std::string listed = FolderListed(path, folder);
    // In name order, the working file among them, as the game reads them: what comes first is defined first.
    if (path != "-" && m_files.ListFolder(listed, names, reason)) {
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (IsQova(name) && folder + name != path)
                if (auto read = ReadQuietly(folder + name, FileRole::Sibling, std::nullopt, Same))
                    m_loaded.push_back(std::move(read));
    }
    const std::string own = NameOf(path);
    // The number of siblings with a smaller name is the insertion place: with a.qova and c.qova
    // loaded, b.qova goes in at 1. With no siblings it is 0.
    const auto place = std::count_if(m_loaded.begin(), m_loaded.end(), [&](const auto& other) { return NameOf(other->path) < own; });
    // Taken before the move; the file itself stays at the same address when its unique_ptr moves
    // into the list.
    m_working = file.get();
    m_loaded.insert(m_loaded.begin() + place, std::move(file));
    Refilter();
}

DefinitionDocument::Opened Workspace::OpenFile(const std::string& path, std::string_view bytes) {
    std::unique_ptr<DefinitionDocument> document = TakeDocument();
    const DefinitionDocument::Opened opened = document->Open(bytes);
    // Bytes that are not text leave the former working file in place and give it its document
    // back. Without one, the next line makes the new path the working file anyway.
    if (opened != DefinitionDocument::Opened::Text && m_working) m_working->document = std::move(document);
    if (opened == DefinitionDocument::Opened::Text || !m_working) BecomeWorking(path, std::move(document));
    return opened;
}

void Workspace::NewFile() {
    std::unique_ptr<DefinitionDocument> document = TakeDocument();
    document->New();
    // "-" stands for a file with no place on disk yet, so no siblings are loaded around it.
    BecomeWorking("-", std::move(document));
}

void Workspace::NameWorking(const std::string& name) {
    // Called for its effect: it makes an empty working file when there is none, so m_working can
    // be used below.
    Document();
    // Findings name the file: they are made again under its new name.
    const bool renamed = m_working->name != name;
    m_working->name = name;
    if (renamed) {
        m_live.reset();
        if (m_checking) BeginCheck(m_checkChinese);
    }
}

// Makes a loaded file the working one, opening its document the first time and keeping it after,
// so edits survive a switch to another file. On false the working file is unchanged.
bool Workspace::Work(const std::string& path) {
    std::size_t read = 0;  // its place among the files the checker reads
    for (auto& file : m_loaded) {
        if (file->path != path || file->role == FileRole::NotRead) {
            read += file->role != FileRole::NotRead;
            continue;
        }
        const bool opening = !file->document;
        if (opening) {
            // From the bytes as they are on disk: a UTF-16 file's were turned into UTF-8 when read.
            std::string bytes, reason;
            // A file that has gone or cannot be read since loading is opened from the bytes kept
            // then.
            if (m_files.ReadFile(path, bytes, reason) != ReadOutcome::Read) bytes = file->bytes;
            auto document = std::make_unique<DefinitionDocument>();
            if (document->Open(bytes) != DefinitionDocument::Opened::Text) return false;
            file->document = std::move(document);
        }
        m_working = file.get();
        m_liveWorking = read;
        // The findings kept read the file's text; its lines are now the document's.
        if (opening && m_live && read < m_live->Files()) {
            std::vector<std::string> lines;
            const LiveFindings::FileForm form = CheckedLines(*file->document, lines);
            m_live->Replace(read, form, std::move(lines));
        }
        Refilter();
        return true;
    }
    return false;
}

// The pointers are good until the next call that reloads or clears m_loaded.
std::vector<const WorkspaceFile*> Workspace::Changed() const {
    std::vector<const WorkspaceFile*> changed;
    for (const auto& file : m_loaded)
        if (file->document && file->document->Changed()) changed.push_back(file.get());
    return changed;
}

// Gives a document in every case, making an unnamed empty one at need, so the edit methods need no
// test for a working file.
DefinitionDocument& Workspace::Document() {
    if (!m_working) BecomeWorking("-", std::make_unique<DefinitionDocument>());
    return *m_working->document;
}

// Every edit passes its result through here, and false means the document did not change. The kept
// findings must match the document line for line, so an edit that skipped this would shift all
// later ones.
bool Workspace::Follow(bool changed) {
    if (!changed) return false;
    // A check under way read the lines as they were: it begins again.
    if (m_checking) BeginCheck(m_checkChinese);
    if (m_live) {
        const DefinitionDocument& document = *m_working->document;
        const DefinitionDocument::Change& change = document.LastChange();
        const std::size_t file = m_liveWorking;
        // UTF-16 without a mark is read as such by the saved bytes as a whole: the whole file follows.
        if (change.wholeFile || (IsUtf16(document.Form().encoding) && !document.Form().byteOrderMark)) {
            std::vector<std::string> lines;
            const LiveFindings::FileForm form = CheckedLines(document, lines);
            m_live->Replace(file, form, std::move(lines));
            m_rechecked = m_live->Rechecked();
        } else {
            std::vector<std::string> added;
            for (std::size_t k = change.at; k < change.at + change.added; ++k) added.push_back(document.CheckedLine(k));
            m_live->Splice(file, change.at, change.removed, std::move(added));
            m_rechecked = m_live->Rechecked();
            // The last line is read with the file's final line end (or, as opened, its own): it may read
            // otherwise once it is last, or once the file is no longer as opened.
            const std::size_t last = document.Size() - 1;
            if (document.Size() > 0 && !(last >= change.at && last < change.at + change.added)) {
                std::string bytes = document.CheckedLine(last);
                // The bytes are compared first so that a last line that reads as before is not
                // checked again.
                if (bytes != m_live->LineBytes(file, last)) {
                    m_live->Splice(file, last, 1, {std::move(bytes)});
                    m_rechecked += m_live->Rechecked();
                }
            }
            m_live->LastUnread(file, !document.LastLineEnds());
        }
    }
    // Runs even without kept findings, so what is shown follows the document either way.
    Refilter();
    return true;
}

bool Workspace::Insert(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    return Follow(Document().Insert(at, utf8, bad));
}

bool Workspace::Replace(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    return Follow(Document().Replace(at, utf8, bad));
}

bool Workspace::Move(std::size_t from, std::size_t to) { return Follow(Document().Move(from, to)); }

std::size_t Workspace::SplitAtCarriageReturns() {
    const std::size_t split = Document().SplitAtCarriageReturns();
    // Splitting nothing counts as no change, so the findings stay as they are.
    Follow(split > 0);
    return split;
}

// Tells what the checker would find in a line before it is put in; the document's lines are not
// changed. False means the text cannot be held in the file's encoding, and bad says where.
bool Workspace::Probe(std::optional<std::size_t> replacing, std::string_view utf8, bool chinese,
                      std::vector<ProbeFinding>& found, Unrepresentable& bad) {
    found.clear();
    DefinitionDocument& document = Document();
    std::string bytes;
    if (!document.CheckedBytesOf(utf8, bytes, bad)) return false;
    // Without a line to replace, or with one past the end, the text is tried as a new last line.
    const std::size_t index = replacing && *replacing < document.Size() ? *replacing : document.Size();
    std::vector<Finding> findings;
    // Findings carry their wording, so those kept in the other language are no use here.
    if (m_live && m_liveChinese == chinese) {
        findings = m_live->Probe(m_liveWorking, index, bytes);
    } else {
        // No findings kept yet: the line alone, as the file's only line there.
        DecodedText text;
        text.encoding = document.Form().encoding;
        text.text = bytes;
        CheckDefinitionTexts({&text}, {m_working ? m_working->name : "-"}, chinese,
                             [&](std::size_t, FileLine& line) { findings = line.findings; });
    }
    for (Finding& finding : findings) {
        // Copied out first, because the next line moves the finding away before its second value
        // is read.
        const std::size_t field = finding.field;
        found.push_back({std::move(finding), field});
    }
    return true;
}
bool Workspace::Delete(std::size_t at) { return Follow(Document().Delete(at)); }
bool Workspace::Undo() { return Follow(Document().Undo()); }
bool Workspace::Redo() { return Follow(Document().Redo()); }

// Goes through the given files twice, trying and then changing, with each made the working file in
// turn. Siblings keep their encoding.
bool Workspace::ChangeEveryEncoding(const SaveChoice& choice, SaveProblem& problem, std::string& failedPath) {
    // Kept as a path and not a pointer, since m_working changes with each Work call below.
    const std::string working = m_working ? m_working->path : std::string();
    std::vector<std::string> paths;
    for (const auto& file : m_loaded)
        if (file->role == FileRole::Given) paths.push_back(file->path);
    const auto back = [&] { if (!working.empty()) Work(working); };
    // Each file tried first: a file that cannot hold its lines changes nothing of any.
    for (const std::string& path : paths) {
        std::string bytes;
        // The saved bytes are thrown away; the save is made to learn whether every line fits the
        // new encoding, and problem tells the caller why not.
        if (!Work(path) || !Document().Save(choice.encoding, std::nullopt, bytes, problem, choice.byteOrderMark)) {
            failedPath = path;
            back();
            return false;
        }
    }
    for (const std::string& path : paths)
        if (Work(path)) ChangeForm(choice.encoding, std::nullopt, problem, choice.byteOrderMark);
    back();
    return true;
}

bool Workspace::ChangeForm(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, SaveProblem& problem,
                           std::optional<bool> byteOrderMark) {
    // Asking for the form the document already has succeeds without adding an edit. Done() then
    // stays the same, and Follow is told that nothing changed, which spares a recheck of the whole
    // file.
    const std::size_t done = Document().Done();
    if (!Document().ChangeForm(encoding, lineEnds, problem, byteOrderMark)) return false;
    Follow(Document().Done() != done);
    return true;
}
