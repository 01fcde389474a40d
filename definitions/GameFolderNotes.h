#pragma once

// What a check says of the game folder before any finding, line by line, in the words every front end uses:
// where textures and songs are looked up (the mod's zip and the packs enabled), or why they are not; a missing
// version jar; each zip that could not be read; why the game's blocks and items are named in English.
#include <string>
#include <vector>

#include "Workspace.h"

// How the player names a game folder to a front end, for the note that finds none.
enum class GameFolderAdvice {
    CommandLine,  // --game, or the files in .minecraft/qova
    Page,         // open the .minecraft folder
};

// Paths are given as the front end shows them (UTF-8).
std::vector<std::string> GameFolderNotes(const GameFolder& game, const std::string& shownFolder, bool chinese,
                                         GameFolderAdvice advice);
