#pragma once

// The player's game folder and the files in it that definition lines name.
#include <string>
#include <vector>

#include "GameAssets.h"
#include "ToolCore.h"

struct GameFolderFiles {
    std::string folder;               // empty: none found
    std::vector<std::string> mods;    // the mod's zips used (for people); none: no texture is looked up
    GameAssets textures, songs;
    std::vector<std::string> notes;   // "LABEL: note: ..." of zips that could not be read
};

// The game folder of --game, or the one above a checked file or folder in its qova folder, and what it holds.
void FindGameFolder(ToolCore& tool, GameFolderFiles& found);
