/*
 * Loads the game's Chinese names into a map from translation key to name, and looks up a block's
 * or item's name there. ReadFrom finds the lang file through an asset index or as a loose copy and
 * hands its bytes to ReadLang, which fills the map that Of reads. Names stay in UTF-8 in the map
 * and are converted to code page 936 at each lookup. NameOfThing falls back to the English name
 * when Of gives none.
 */
#include "GameNames.h"

#include <nlohmann/json.hpp>

#include "Cp936.h"
#include "FileSystem.h"

namespace {

// Where each game keeps its lang files: the index, and the name the index gives zh_CN.lang.
struct AssetIndex {
    const char* index;
    const char* lang;
};
// Tried in this order; the first index that leads to a readable lang file ends the search.
constexpr AssetIndex kIndexes[] = {
    {"assets/indexes/1.7.10.json", "minecraft/lang/zh_CN.lang"},
    {"assets/indexes/legacy.json", "lang/zh_CN.lang"},
};
// Where launchers also keep the 1.6.4 files whole (legacy's "virtual" copy, and the older launcher's folder).
constexpr const char* kLooseLangFiles[] = {"assets/virtual/legacy/lang/zh_CN.lang", "assets/lang/zh_CN.lang"};

}  // namespace

void GameNames::ReadFrom(FileSystem& files, const std::string& game) {
    // Clearing first means a failed read leaves no names from an earlier folder. The outcome and
    // path set here stand if no file is found.
    m_byKey.clear();
    m_outcome = Outcome::NoFiles;
    m_where = kIndexes[0].index;
    std::string bytes, reason;
    for (const AssetIndex& at : kIndexes) {
        if (files.ReadFile(game + "/" + at.index, bytes, reason) != ReadOutcome::Read) continue;
        // With false as the last argument, bad JSON gives a discarded value instead of an
        // exception.
        const nlohmann::json index = nlohmann::json::parse(bytes, nullptr, false);
        const nlohmann::json* object = nullptr;
        if (!index.is_discarded() && index.is_object() && index.contains("objects") && index["objects"].is_object() &&
            index["objects"].contains(at.lang))
            object = &index["objects"][at.lang];
        // The hash needs more than two characters because its first two name the folder: ab12 is
        // looked for at assets/objects/ab/ab12.
        const bool readable = object && object->is_object() && object->contains("hash") && (*object)["hash"].is_string() &&
                              (*object)["hash"].get_ref<const std::string&>().size() > 2;
        if (!readable) {
            // A damaged index is said once; one without the lang file leaves the next place to look.
            if (index.is_discarded() || !index.is_object()) {
                m_outcome = Outcome::DamagedIndex;
                m_where = at.index;
                return;
            }
            continue;
        }
        const std::string hash = (*object)["hash"].get<std::string>();
        const std::string path = "assets/objects/" + hash.substr(0, 2) + "/" + hash;
        if (files.ReadFile(game + "/" + path, bytes, reason) != ReadOutcome::Read) {
            // Not final: a later index or a loose copy may still succeed. That changes the outcome
            // but not m_where, so the path has meaning only while the outcome is not Read.
            m_outcome = Outcome::MissingObject;
            m_where = path;
            continue;
        }
        ReadLang(bytes);
        return;
    }
    for (const char* loose : kLooseLangFiles)
        if (files.ReadFile(game + "/" + loose, bytes, reason) == ReadOutcome::Read) {
            ReadLang(bytes);
            return;
        }
}

// Adds to the map without clearing it; a key met again takes the later name.
void GameNames::ReadLang(std::string_view text) {
    m_outcome = Outcome::Read;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        // Finding an equals sign also proves the line is not empty, so line[0] can be read.
        if (equals == std::string_view::npos || equals == 0 || line[0] == '#') continue;
        // Only the first equals sign splits: a=b=c gives key a and name b=c.
        m_byKey[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
}

std::optional<std::string> GameNames::Of(const GameThing& thing) const {
    std::optional<std::string> name;
    for (std::string_view keys = thing.keys; !keys.empty();) {
        const std::size_t bar = keys.find('|');
        const std::string key(keys.substr(0, bar));
        keys = bar == std::string_view::npos ? std::string_view() : keys.substr(bar + 1);
        const auto found = m_byKey.find(key);
        // A key with no name, or an empty one, is passed over and does not count as disagreement.
        if (found == m_byKey.end() || found->second.empty()) continue;
        if (name && *name != found->second) return std::nullopt;  // keys that name it differently: which is meant is unknown
        name = found->second;
    }
    if (!name) return std::nullopt;
    std::string cp936;
    Unrepresentable bad;
    // One character that code page 936 lacks rejects the whole name, so no partly converted name
    // is returned.
    if (!Utf8ToCp936(*name, cp936, bad)) return std::nullopt;
    return cp936;
}

std::string NameOfThing(const GameThing& thing, const GameNames* chinese) {
    if (chinese)
        if (std::optional<std::string> name = chinese->Of(thing)) return *name;
    return thing.shown;
}
