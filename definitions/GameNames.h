#pragma once

// The game's own names of its blocks and items in Chinese, as the player's
// game folder holds them: its asset index (assets/indexes/1.7.10.json, or
// legacy.json for 1.6.4) names the object that is the game's zh_CN.lang,
// kept under assets/objects by its hash. Each of the game's IDs leads there
// by the translation keys of its name (GameIds.inc). Read through the
// file system, once per game folder; what cannot be read leaves the English
// names the game data gives.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GameIds.h"

class FileSystem;

class GameNames {
public:
    // What reading them came to: where a reader would look to mend it.
    enum class Outcome { NotLookedFor, Read, NoFiles, DamagedIndex, MissingObject };

    // The names from the game folder: its asset index and the lang file it names (or, as older launchers
    // keep it, the lang file alone).
    void ReadFrom(FileSystem& files, const std::string& gameFolder);
    // The names from a lang file's text (key=value lines, UTF-8; a byte-order mark and lines without = are
    // passed over).
    void ReadLang(std::string_view text);

    // A thing's Chinese name, in code page 936; none where its keys lead to no name, to names that differ,
    // or to one code page 936 cannot hold.
    std::optional<std::string> Of(const GameThing& thing) const;
    bool Empty() const { return m_byKey.empty(); }
    Outcome Read() const { return m_outcome; }
    // The file that could not be read (a game folder's relative path), for a note.
    const std::string& Where() const { return m_where; }

private:
    std::unordered_map<std::string, std::string> m_byKey;  // key → name, UTF-8
    Outcome m_outcome = Outcome::NotLookedFor;
    std::string m_where;
};

// A thing's name for a reader: its Chinese name where names are given and hold it, else the name the game
// shows in English ("Packed Ice"). Code page 936.
std::string NameOfThing(const GameThing& thing, const GameNames* chinese);
