/*
 * Answers whether a path is held by one of a list of zips and folders, where its bytes lie, and
 * which names a folder offers. Sources are searched in the order they were added: a zip through
 * maps filled when it is added, a folder through listings fetched on first use and then kept. Find
 * and NamesIn share those listings and fill them although they are const, so calls from several
 * threads would need a lock. Locate builds on Find.
 */
#include "GameAssets.h"

#include "Cp936.h"

#include <set>

void GameAssets::AddZip(std::string label, std::string file, const std::vector<ZipEntry>& entries) {
    auto source = std::make_unique<Source>();
    source->label = std::move(label);
    source->file = std::move(file);
    source->zip = true;
    for (const ZipEntry& entry : entries) {
        // emplace keeps the first entry of a repeated path, and below it the first spelling of
        // paths that differ only in capitals.
        source->paths.emplace(entry.path, entry.place);
        source->lowered.emplace(AsciiLower(entry.path), entry.path);
    }
    m_sources.push_back(std::move(source));
}

std::optional<GameAssets::Place> GameAssets::Locate(std::string_view path) const {
    const AssetLookup lookup = Find(path);
    // A match in other capitals counts as not found here, since the path as written has no bytes.
    if (lookup.found != AssetFound::Yes) return std::nullopt;
    for (const auto& source : m_sources) {
        // Find reports a source by its label, so the label leads back to the source.
        if (source->label != lookup.where) continue;
        if (!source->zip) return Place{source->root + "/" + std::string(path), false, {}};
        const auto entry = source->paths.find(std::string(path));
        if (entry != source->paths.end()) return Place{source->file, true, entry->second};
    }
    return std::nullopt;
}

void GameAssets::AddFolder(std::string label, std::string root, ListFolder list) {
    auto source = std::make_unique<Source>();
    source->label = std::move(label);
    source->root = std::move(root);
    source->list = std::move(list);
    m_sources.push_back(std::move(source));
}

std::string GameAssets::Where() const {
    std::string where;
    for (const auto& source : m_sources) where += (where.empty() ? "" : ", ") + source->label;
    return where;
}

AssetLookup GameAssets::Find(std::string_view path) const {
    AssetLookup lookup;
    const std::string wanted(path), lower = AsciiLower(path);
    const std::size_t slash = wanted.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : wanted.substr(0, slash);
    const std::string name = wanted.substr(slash == std::string::npos ? 0 : slash + 1);
    for (const auto& source : m_sources) {
        if (source->zip) {
            // An exact match ends the search at once, even when an earlier source had the name in
            // other capitals.
            if (source->paths.count(wanted)) return {AssetFound::Yes, true, wanted, source->label};
            const auto other = source->lowered.find(lower);
            // Only the first near match is kept, and the loop goes on, as a later source may hold
            // the exact path.
            if (other != source->lowered.end() && lookup.found == AssetFound::No)
                lookup = {AssetFound::OtherCase, true, other->second, source->label};
            continue;
        }
        // A folder: its folder of the path, listed once.
        auto listed = source->listed.find(folder);
        // For "a/b/c.png" the key is "a/b"; a path without a slash uses "", the root itself.
        if (listed == source->listed.end()) {
            std::vector<std::string> names;
            const std::string full = source->root + (folder.empty() ? "" : "/" + folder);
            // A failed listing is kept as an empty one, so it is not tried again; clear drops
            // names added before the failure.
            if (!source->list || !source->list(full, names)) names.clear();
            listed = source->listed.emplace(folder, std::move(names)).first;
        }
        for (const std::string& entry : listed->second) {
            if (entry == name) return {AssetFound::Yes, false, wanted, source->label};
            if (lookup.found == AssetFound::No && AsciiLower(entry) == AsciiLower(name))
                lookup = {AssetFound::OtherCase, false, folder.empty() ? entry : folder + "/" + entry, source->label};
        }
    }
    return lookup;
}

std::vector<std::string> GameAssets::NamesIn(std::string_view folder) const {
    std::set<std::string> names;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& source : m_sources) {
        if (source->zip) {
            // For folder "a", "a/x.png" gives "x.png", while "a/b/y.png" is left out for its
            // second slash and the entry "a/" for its length.
            for (const auto& [path, place] : source->paths)
                if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                    path.find('/', prefix.size()) == std::string::npos)
                    names.insert(path.substr(prefix.size()));
            continue;
        }
        auto listed = source->listed.find(std::string(folder));
        if (listed == source->listed.end()) {
            std::vector<std::string> entries;
            if (!source->list || !source->list(source->root + "/" + std::string(folder), entries)) entries.clear();
            listed = source->listed.emplace(std::string(folder), std::move(entries)).first;
        }
        names.insert(listed->second.begin(), listed->second.end());
    }
    // The set has already sorted the names and merged those found in several sources.
    return {names.begin(), names.end()};
}
