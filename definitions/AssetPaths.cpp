/*
 * Turns a value that names a texture or a song into the asset paths to look up, and in the other
 * direction turns texture files found into the values that would name them. AssetPaths does the
 * first job and appends to two lists its caller owns; AssetPathsOf wraps it for callers that want
 * only the paths. AssetNamesIn does the second. Both take the folder from TextureKindFolder, so a
 * new kind of texture needs its folder there before either can handle it.
 */
#include "AssetPaths.h"

#include "Cp936.h"
#include "DefinitionReader.h"
#include "GameAssets.h"
#include "NumberForms.h"

// Empty for None and Song, which AssetNamesIn takes as having no textures to list.
std::string_view TextureKindFolder(FieldAsset asset) {
    switch (asset) {
        case FieldAsset::BlockTexture: return "blocks";
        case FieldAsset::ItemTexture: return "items";
        case FieldAsset::GuiTexture: return "gui";
        case FieldAsset::ArmorTexture: return "armor";
        case FieldAsset::None:
        case FieldAsset::Song: break;
    }
    return {};
}

void AssetPaths(FieldAsset asset, const std::string& value, std::string_view piece, std::vector<std::string>& paths,
                std::vector<MeantAsset>& meant) {
    // Only the first colon splits: "minecraft:stone" gives domain "minecraft" and name "stone",
    // while "ruby" stays in "qova".
    std::string domain = "qova", name = value;
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        domain = value.substr(0, colon);
        name = value.substr(colon + 1);
    }
    const std::string textures = "assets/" + domain + "/textures/";
    const auto ends = [](const std::string& text, std::string_view end) {
        // Strictly longer, so a name that is nothing but ".png" does not count as having the
        // ending and withoutPng stays empty.
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    // Lowered only for the comparison: "Ruby.PNG" becomes "Ruby", its own capitals kept.
    const std::string withoutPng = ends(AsciiLower(name), ".png") ? name.substr(0, name.size() - 4) : std::string();
    switch (asset) {
        case FieldAsset::None: return;
        case FieldAsset::BlockTexture:
        case FieldAsset::ItemTexture:
        case FieldAsset::GuiTexture: {
            const std::string folder = textures + std::string(TextureKindFolder(asset)) + "/";
            paths.push_back(folder + name + ".png");
            // The suggested value is cut from value, not name, so a typed domain survives:
            // "minecraft:stone.png" suggests "minecraft:stone".
            if (!withoutPng.empty()) meant.push_back({folder + withoutPng + ".png", value.substr(0, value.size() - 4)});
            return;
        }
        case FieldAsset::ArmorTexture:
            // Leggings wear the _2 layer, every other piece the _1; a piece not known, either.
            for (const char* layer : {"_1", "_2"}) {
                const bool legs = piece == "legs";
                // For "legs" the _1 layer is skipped and _2 kept; for "helm" it is the other way
                // round.
                if ((legs || IsOneOf(piece, "helm chest boots")) && (layer[1] == '2') != legs) continue;
                paths.push_back(textures + std::string(TextureKindFolder(asset)) + "/" + name + layer + ".png");
                // "ruby_1" is looked up as "ruby_1_1.png" and the like, so the name without its
                // suffix is offered too. This runs once for each layer kept, so the same suggested
                // value can be appended twice.
                if (ends(name, "_1") || ends(name, "_2"))
                    meant.push_back({textures + "armor/" + name.substr(0, name.size() - 2) + layer + ".png", value.substr(0, value.size() - 2)});
            }
            return;
        case FieldAsset::Song: paths.push_back(value + ".ogg"); return;
    }
}

std::vector<std::string> AssetPathsOf(FieldAsset asset, const std::string& value, std::string_view armorPiece) {
    std::vector<std::string> paths;
    std::vector<MeantAsset> meant;
    AssetPaths(asset, value, armorPiece, paths, meant);
    return paths;
}

std::string_view ArmorPieceOf(const ParsedLine& line) {
    constexpr std::size_t kArmorType = 3;  // name, ID, icon, type
    // A line that stops before its fourth field also gives an empty piece.
    if (!line.kind || line.kind->kind != EntryKind::Armor || line.fields.size() <= kArmorType) return {};
    return line.fields[kArmorType];
}

std::vector<std::string> AssetNamesIn(const GameAssets& textures, FieldAsset asset) {
    std::vector<std::string> names;
    const std::string_view kind = TextureKindFolder(asset);
    if (kind.empty()) return names;
    for (std::string name : textures.NamesIn("assets/qova/textures/" + std::string(kind))) {
        // The length test comes first because size() - 4 would wrap round on a shorter name.
        if (name.size() < 5 || AsciiLower(name.substr(name.size() - 4)) != ".png") continue;
        name.resize(name.size() - 4);
        // Worn armour is one name for its layers' files.
        if (asset == FieldAsset::ArmorTexture && name.size() > 2 && (name.substr(name.size() - 2) == "_1" || name.substr(name.size() - 2) == "_2"))
            name.resize(name.size() - 2);
        // Compares only with the last name added, so "ruby_1" and "ruby_2" become one "ruby" when
        // NamesIn lists them side by side.
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
}
