#pragma once

// What every value of a definition line should be (FieldRules), and what
// lines say of each other across a whole set of files: a tool's material and
// a furnace's fuels and recipes name what another line defines, and nothing
// is defined twice. Each finding follows a rule, whose severity says what the
// game does with the line (FindingRules.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionFile.h"
#include "FieldRules.h"
#include "FlatTables.h"
#include "GameAssets.h"
#include "AssetPaths.h"
#include "LinkTables.h"

// Which of the game's versions the game folder holds (its versions folder), for its own IDs:
// both or neither (or no folder) leave it unknown.
enum class GameVersions { Unknown, Only17, Only16 };

// What the game would find of the files lines name: textures (the mod's zip
// and resource packs) and songs (the records folder). None: nothing is looked up.
class GameNames;
class NearNames;

struct GameFiles {
    const GameAssets* textures = nullptr;
    const GameAssets* songs = nullptr;
    // Resource packs that options.txt does not enable: a texture found only there is named with its pack.
    const GameAssets* packsNotEnabled = nullptr;
    // Whether the game's own textures (minecraft:NAME, in its version jar) are among textures.
    bool gameTextures = false;
    GameVersions versions = GameVersions::Unknown;
    // The game's names of its blocks and items in Chinese, where the game folder holds them.
    const GameNames* names = nullptr;
};


// A file as the files in two encodings see it: its encoding as found, its first line (1-based; 0: none, and
// then it holds no text to garble) and column that the other encoding garbles, and whether it holds
// characters GBK cannot.
struct GarbledFile {
    std::optional<Encoding> encoding;
    std::size_t line = 0, column = 0;
    bool beyondGbk = false;
};

// What the other encoding garbles of a line, read in the encoding its bytes say.
GarbledText GarbledLine(std::string_view bytes);

// One thing a line defines or names: its table and key (an ID as its number, a name as its bytes).
struct LineLink {
    LinkTable table = LinkTable::BlockIds;
    bool defines = false;
    std::string key;
    bool operator==(const LineLink& other) const { return table == other.table && defines == other.defines && key == other.key; }
};


// What lines say of each other, for the checker to ask: kept by the checker itself as a check
// goes through the files in order, or by the findings that follow edits, which know every line.
// Values are as lines hold them (code page 936).
class DefinitionLinks {
public:
    virtual ~DefinitionLinks() = default;
    // The first line that defines a value of a table; here, the line checked, which defines it too,
    // when no line before it does.
    virtual Place First(LinkTable table, std::string_view value, Place here) = 0;
    // Whether any line defines a value of a table.
    virtual bool Defined(LinkTable table, std::string_view value) const = 0;
    // The names a table of names holds definitions of.
    virtual std::vector<std::string> DefinedNames(LinkTable table) const = 0;
    // A number that changes whenever a table's names do: what was made of them (the nearest names) is
    // made again only then.
    virtual std::uint64_t NamesVersion(LinkTable table) const = 0;
};

class DefinitionChecker {
public:
    // Findings in Chinese or in English; the files are named as given.
    DefinitionChecker(bool chinese, std::vector<std::string> fileNames);
    ~DefinitionChecker();
    DefinitionChecker(const DefinitionChecker&) = delete;
    DefinitionChecker& operator=(const DefinitionChecker&) = delete;

    // First every line of every file: what it defines for others to name.
    void Learn(std::size_t file, const FileLine& line);
    // Also every line's bytes: the block and item IDs it defines, which other
    // lines may name (a light look: IDs are ASCII digits, and commas never
    // hide inside a character).
    // The line's kind, if any: whether it defines names is told by it.
    const KindSpec* LearnDefinedIds(std::string_view row);
    // Then every line again, in order: its findings are added to the line's.
    void Check(std::size_t file, FileLine& line);
    // Look up the files lines name, from now on.
    void UseGameFiles(GameFiles files) { m_gameFiles = files; }
    // What is found in a file as a whole, put before its first line's findings: UTF-16,
    // which the game cannot read, and a byte-order mark, which it reads as part of the first keyword.
    void FileFindings(std::size_t file, const DecodedText& text, std::vector<Finding>& findings) const;
    // A file's encoding as found and its first line that the other encoding garbles, for the
    // files in two encodings.
    void SetGarbledOf(std::size_t file, GarbledFile garbled);
    // Where the files in two encodings are said: each file of the fewer encoding, at its first
    // garbled line; none when they are not in two.
    const std::vector<Place>& MixedEncodingsPlaces() const { return m_mixedPlaces; }
    // From now on, what lines say of each other comes from links, not from Learn and earlier
    // lines' checks: any line may then be checked alone, in any order.
    void UseLinks(DefinitionLinks* links);
    // One more file, named after the others.
    void AddFileName(std::string name) { m_fileNames.push_back(std::move(name)); }
    // Everything a line (read, with its bytes) defines and names for the others.
    static void LinksOf(const FileLine& line, std::vector<LineLink>& links);

    // Whether lines of a kind define names that other lines name.
    static bool DefinesNames(EntryKind kind);

    class Value;

private:
    void CheckLink(Value& value, std::size_t file, std::size_t lineNumber);
    // A name that no line defines: what was meant, of what the lines define.
    void SayUndefined(Value& value, Rule rule, const struct Wording& wording, LinkTable table);
    void CheckBlockSlot(Value& value);
    void CheckAsset(Value& value);
    void CheckSettings(Value& value, const struct CraftingPattern& pattern, std::size_t patternField);
    void CheckIdsNamed(Value& value);
    bool GameHolds(bool block, std::uint64_t id) const;
    std::string PlaceText(const Place& place) const;
    void SayMixedEncodings(std::size_t file, FileLine& line) const;

    struct NearestNames {
        std::unique_ptr<NearNames> names;
        std::uint64_t version = 0;
    };
    NearestNames m_nearest[kLinkTableCount];  // by table: its names as last searched
    bool m_chinese;
    GameFiles m_gameFiles;
    std::vector<std::string> m_fileNames;
    class LearnedLinks;
    // What the checker learns of the files itself (Learn, LearnDefinedIds, and the lines checked), unless
    // told otherwise.
    std::unique_ptr<LearnedLinks> m_learned;
    DefinitionLinks* m_links = nullptr;
    std::vector<GarbledFile> m_garbled;  // by file
    std::vector<Place> m_mixedPlaces;
};

// Every line of every text, in order, with all that is found in it: its
// encoding and shape, its values, and what it says of the other lines across
// all the texts (references, second definitions). The texts are named for
// people as given.
void CheckDefinitionTexts(const std::vector<const DecodedText*>& texts, const std::vector<std::string>& names,
                          bool chinese, const std::function<void(std::size_t text, FileLine& line)>& use,
                          GameFiles gameFiles = {});
