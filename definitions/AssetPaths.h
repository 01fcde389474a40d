#pragma once

// Where the game looks for the files values name: a texture under
// assets/DOMAIN/textures/KIND/NAME.png (in the mod's zip, resource packs, or
// the game's jar for minecraft:NAME), a worn armour texture's layers, a
// song's .ogg; and what a player may have meant instead.
#include <string>
#include <string_view>
#include <vector>

#include "FieldRules.h"

class GameAssets;
struct ParsedLine;

// The folder under textures/ that a kind of texture is in ("blocks"); empty for none.
std::string_view TextureKindFolder(FieldAsset asset);

// A path looked up for what the player may have meant (a name written with .png, a worn texture's _1
// typed in), and the value that names it (UTF-8).
struct MeantAsset {
    std::string path, value;
};
// The paths the game looks a value naming a file up at (UTF-8, "/" between folders): a texture's
// under assets/DOMAIN/textures, a worn texture's layer (_2 for leggings, _1 for the other pieces;
// both for a piece not known), a song's .ogg; and those of what may have been meant.
void AssetPaths(FieldAsset asset, const std::string& value, std::string_view piece, std::vector<std::string>& paths,
                std::vector<MeantAsset>& meant);
std::vector<std::string> AssetPathsOf(FieldAsset asset, const std::string& value, std::string_view armorPiece = {});
// The armour piece a line's worn texture is for: its armour type ("legs"); empty for other kinds.
std::string_view ArmorPieceOf(const ParsedLine& line);
// The values that name the mod's textures of a kind found among textures, in order (worn armour once for its layers).
std::vector<std::string> AssetNamesIn(const GameAssets& textures, FieldAsset asset);
