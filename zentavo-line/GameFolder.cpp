// The player's game folder (.minecraft), for --check: given with --game, or
// found above a checked file in its qova folder; the mod's zip and the
// resource packs in it, whose textures lines name, and its songs.
#include "GameFolder.h"

#include <algorithm>

#include "Cp936.h"
#include "Messages.h"
#include "ZipDirectory.h"

namespace {

// A path's folder and name, at its last / or \.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The game folder above a checked file or folder: DIR when it lies in DIR/qova and DIR/mods exists.
std::string GameFolderAbove(ToolCore& tool, const std::string& operand) {
    if (operand == "-" || !tool.edges.fullPath || !tool.edges.listSubfolders) return {};
    std::vector<std::string> names;
    std::string reason;
    const std::string full = tool.edges.fullPath(operand);
    std::string qova = full;
    if (!tool.edges.listFolder || !tool.edges.listFolder(full, names, reason)) qova = FolderOf(full);  // a file
    if (AsciiLower(NameOf(qova)) != "qova") return {};
    const std::string game = FolderOf(qova);
    std::vector<std::string> folders;
    if (game.empty() || !tool.edges.listSubfolders(game, folders)) return {};
    return std::find(folders.begin(), folders.end(), "mods") != folders.end() ? game : std::string();
}

// The names in a zip, or a note that says why there are none.
bool ZipNames(ToolCore& tool, const std::string& path, const std::string& label, std::vector<std::string>& paths,
              std::vector<std::string>& notes) {
    std::string tail, directory;
    std::uint64_t size = 0, unused = 0;
    ZipDirectoryPlace place;
    ZipRefusal refusal = ZipRefusal::NotAZip;
    if (tool.edges.readPart && tool.edges.readPart(path, 0, 0, tail, size)) {
        const std::uint64_t start = size > kZipTailSize ? size - kZipTailSize : 0;
        if (tool.edges.readPart(path, start, kZipTailSize, tail, size)) refusal = FindZipDirectory(tail, size, place);
    }
    std::vector<ZipName> names;
    if (refusal == ZipRefusal::None) {
        if (place.size > (std::uint64_t{1} << 30) || !tool.edges.readPart(path, place.offset, place.size, directory, unused))
            refusal = ZipRefusal::TooLarge;
        else
            refusal = ReadZipNames(directory, place.entries, names);
    }
    const Wording* why = nullptr;
    switch (refusal) {
        case ZipRefusal::None: break;
        case ZipRefusal::NotAZip: why = &words::ZipNotAZip; break;
        case ZipRefusal::Damaged: why = &words::ZipDamaged; break;
        case ZipRefusal::TooLarge: why = &words::ZipTooLarge; break;
    }
    if (why) {
        notes.push_back(label + ": note: " + tool.Say(*why));
        if (names.empty()) return false;
    }
    bool notUtf8 = false;
    for (const ZipName& name : names) {
        std::size_t badAt = 0;
        if (!IsWellFormedUtf8(name.name, badAt)) notUtf8 = true;
        paths.emplace_back(name.name);
    }
    if (notUtf8) notes.push_back(label + ": note: " + tool.Say(words::ZipNameNotUtf8));
    return true;
}

}  // namespace

void FindGameFolder(ToolCore& tool, GameFolderFiles& found) {
    std::string game = tool.options.gameFolder.value_or("");
    for (std::size_t k = 0; game.empty() && k < tool.options.operands.size(); ++k)
        game = GameFolderAbove(tool, tool.options.operands[k]);
    if (game.empty()) return;
    found.folder = game;
    const auto list = [&tool](const std::string& path, std::vector<std::string>& names) {
        std::string reason;
        return tool.edges.listFolder && tool.edges.listFolder(path, names, reason);
    };

    // The mod's zip (or jar): mods/QOVA*.
    std::vector<std::string> mods;
    list(game + "/mods", mods);
    std::sort(mods.begin(), mods.end());
    for (const std::string& name : mods) {
        const std::string lower = AsciiLower(name);
        if (lower.rfind("qova", 0) != 0 || (lower.size() < 4 || (lower.substr(lower.size() - 4) != ".zip" &&
                                                                  lower.substr(lower.size() - 4) != ".jar")))
            continue;
        std::vector<std::string> paths;
        const std::string label = "mods/" + name;
        if (ZipNames(tool, game + "/mods/" + name, label, paths, found.notes)) {
            found.textures.AddZip(label, paths);
            found.mods.push_back(label);
        }
    }
    found.songs.AddFolder("assets/records", game + "/assets/records", list);
    if (found.mods.empty()) return;  // no texture is looked up without the mod's own

    // Every resource pack, a zip or a folder.
    std::vector<std::string> packs, packFolders;
    list(game + "/resourcepacks", packs);
    if (tool.edges.listSubfolders) tool.edges.listSubfolders(game + "/resourcepacks", packFolders);
    std::sort(packs.begin(), packs.end());
    std::sort(packFolders.begin(), packFolders.end());
    for (const std::string& name : packs) {
        if (AsciiLower(name).size() < 4 || AsciiLower(name).substr(name.size() - 4) != ".zip") continue;
        std::vector<std::string> paths;
        const std::string label = "resourcepacks/" + name;
        if (ZipNames(tool, game + "/resourcepacks/" + name, label, paths, found.notes)) found.textures.AddZip(label, paths);
    }
    for (const std::string& name : packFolders)
        found.textures.AddFolder("resourcepacks/" + name, game + "/resourcepacks/" + name, list);
}
