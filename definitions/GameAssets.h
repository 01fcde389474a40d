#pragma once

// The files the game would find: the entries of zips (the mod's zip, resource
// packs) and folders (resource packs, the songs' folder), looked up by path
// as the game looks them up. Folders are listed through a function the front
// end gives, when first asked; the core opens nothing itself.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZipDirectory.h"

enum class AssetFound {
    Yes,
    OtherCase,  // only in other capitals: a zip's names are read as they are; a folder's may not be
    No,
};

struct AssetLookup {
    AssetFound found = AssetFound::No;
    bool inZip = false;   // OtherCase: where the name in other capitals is
    std::string actual;   // OtherCase: that name's path
    std::string where;    // Yes, OtherCase: the zip or folder that holds it
};

class GameAssets {
public:
    // The names of a folder's entries, or false when it cannot be listed.
    using ListFolder = std::function<bool(const std::string& path, std::vector<std::string>& names)>;

    // A zip (its file, and the label people read) and its entries (UTF-8 paths, "/" between folders).
    struct ZipEntry {
        std::string path;
        ZipEntryPlace place;
    };
    void AddZip(std::string label, std::string file, const std::vector<ZipEntry>& entries);
    // A folder on disk, whose entries' paths are found from root.
    void AddFolder(std::string label, std::string root, ListFolder list);
    bool Empty() const { return m_sources.empty(); }
    // Where lookups look, in words: "mods/QOVA.zip, resourcepacks/Pack".
    std::string Where() const;

    // A path (UTF-8, "/" between folders) as the game looks it up.
    AssetLookup Find(std::string_view path) const;
    // Where the bytes of a path as written lie: an entry of a zip, or a file of a folder; none when
    // no zip or folder holds it.
    struct Place {
        std::string file;     // the zip, or the file in its folder
        bool zip = false;
        ZipEntryPlace entry;  // zip: where in it
    };
    std::optional<Place> Locate(std::string_view path) const;
    // The names of the files right in a folder (UTF-8, "/" between folders), in every zip and
    // folder, each once, in order: what a value may name.
    std::vector<std::string> NamesIn(std::string_view folder) const;

private:
    struct Source {
        std::string label;
        bool zip = false;
        std::string file;                                       // zip: its file
        std::unordered_map<std::string, ZipEntryPlace> paths;   // zip: every entry
        std::unordered_map<std::string, std::string> lowered;   // zip: lower case to the path
        std::string root;                                       // folder
        ListFolder list;
        mutable std::map<std::string, std::vector<std::string>> listed;  // folder: the folders listed so far
    };
    std::vector<std::unique_ptr<Source>> m_sources;
};
