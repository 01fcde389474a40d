/*
 * Turns what was found of a game folder into lines for the user, in Chinese or English. Without a
 * folder there is one line of advice and nothing more. Otherwise the first line says where
 * textures and songs are looked up, followed by notes on a version jar that was not found, on zips
 * with trouble and, for Chinese readers, on why the game's names are in English. The lines come
 * back in that order.
 */
#include "GameFolderNotes.h"

#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kFound{"game folder {1}: textures looked up in {2}; songs in {3}", "游戏文件夹 {1}：贴图在 {2} 里找；歌曲在 {3} 里找"};
// Here {2} is the songs' folder, while in kFound it is the textures and songs are {3}; the
// argument lists below must match.
constexpr Wording kWithoutMod{"note: game folder {1}: no mod zip (mods/QOVA*.zip or .jar), so textures are not looked up; songs in {2}",
                              "note: 游戏文件夹 {1}：没有模组的 zip（mods/QOVA*.zip 或 .jar），所以不查找贴图；歌曲在 {2} 里找"};
constexpr Wording kNoVersionJar{"note: no version jar (versions/1.7.10/1.7.10.jar or versions/1.6.4/1.6.4.jar): the game's own textures (minecraft:NAME) are not looked up",
                                "note: 没有游戏版本的 jar（versions/1.7.10/1.7.10.jar 或 versions/1.6.4/1.6.4.jar）：不查找游戏自己的贴图（minecraft:名字）"};
// The Chinese text also says that names are in English, because the notes on names at the end are
// not reached without a folder.
constexpr Wording kNoFolderCommandLine{"note: no game folder: textures and songs are not looked up (give --game with the .minecraft folder, or check the files in .minecraft/qova)",
                                       "note: 没有找到游戏文件夹：不查找贴图和歌曲，游戏里的方块和物品用英文名（用 --game 给出 .minecraft 文件夹，或者检查 .minecraft/qova 里的文件）"};
constexpr Wording kNoFolderPage{"note: no game folder (one with mods in it, above): textures and songs are not looked up, and the game's blocks and items are named in English (open the .minecraft folder to have them looked up)",
                                "note: 没有找到游戏文件夹（文件夹上面要有 mods）：不查找贴图和歌曲，游戏里的方块和物品用英文名（打开 .minecraft 文件夹就能查找）"};
constexpr Wording kNamesNoIndex{"note: no asset index of the game (assets/indexes/1.7.10.json or legacy.json): the game's blocks and items are named in English",
                                "note: 没有游戏的资源索引（assets/indexes/1.7.10.json 或 legacy.json）：游戏里的方块和物品用英文名"};
constexpr Wording kNamesDamagedIndex{"note: {1} is damaged: the game's blocks and items are named in English",
                                     "note: {1} 已损坏：游戏里的方块和物品用英文名"};
constexpr Wording kNamesMissing{"note: no {1}, the game's Chinese names that its asset index names: the game's blocks and items are named in English",
                                "note: 没有 {1}（资源索引里的中文语言文件）：游戏里的方块和物品用英文名"};
// This and the next three have no "note:" of their own: the zip's label and that word are put in
// front where they are used.
constexpr Wording kZipNotAZip{"not read: it is not a zip", "没有读取：这不是 zip 文件"};
constexpr Wording kZipDamaged{"not read past a damaged record: save it again", "在损坏的地方停止读取：请重新保存这个文件"};
constexpr Wording kZipTooLarge{"not read: its list of names is out of reach (too large, or a ZIP64 archive whose end cannot be found)",
                               "没有读取：文件名列表太大，或者是找不到结尾的 ZIP64 文件"};
constexpr Wording kZipNameNotUtf8{"a name inside it is not UTF-8, and the game reads the names in a zip as UTF-8: that file will not be found",
                                  "里面有不是 UTF-8 的文件名，但游戏按 UTF-8 读取 zip 里的文件名：找不到那个文件"};
// clang-format on

const Wording& WhyNotRead(ZipNote::Why why) {
    switch (why) {
        case ZipNote::Why::NotAZip: return kZipNotAZip;
        case ZipNote::Why::Damaged: return kZipDamaged;
        case ZipNote::Why::TooLarge: return kZipTooLarge;
        case ZipNote::Why::NamesNotUtf8: return kZipNameNotUtf8;
    }
    // For a value outside the enumeration, as a reference must be returned.
    return kZipNotAZip;
}

}  // namespace

std::vector<std::string> GameFolderNotes(const GameFolder& game, const std::string& shownFolder, bool chinese,
                                         GameFolderAdvice advice) {
    std::vector<std::string> notes;
    // Picks the language and fills the numbered places in one step; wordings without places leave
    // the arguments out.
    const auto say = [&](const Wording& wording, const std::vector<std::string>& arguments = {}) {
        notes.push_back(FillPattern(wording.In(chinese), arguments));
    };
    // Returns early because the notes below would speak of a folder that was not found.
    if (game.folder.empty()) {
        say(advice == GameFolderAdvice::Page ? kNoFolderPage : kNoFolderCommandLine);
        return notes;
    }
    // Built from the folder as shown to the user, so ".minecraft" gives
    // ".minecraft/assets/records".
    const std::string songs = shownFolder + "/assets/records";
    if (game.mods.empty()) say(kWithoutMod, {shownFolder, songs});
    else say(kFound, {shownFolder, game.textures.Where(), songs});
    // Said only when a mod was found: without one, the line above already says textures are not
    // looked up.
    if (!game.mods.empty() && game.versionJar.empty()) say(kNoVersionJar);
    // One line for each note, led by the zip's label, so several zips can be told apart.
    for (const ZipNote& note : game.zipNotes) notes.push_back(note.label + ": note: " + FillPattern(WhyNotRead(note.why).In(chinese), {}));
    // The game's own names are said in Chinese only where its Chinese names were read: a reader of Chinese
    // is told why they are not.
    if (chinese) switch (game.names.Read()) {
            // Where() fills {1} in the two cases below, but this wording has no place for it.
            // NotLookedFor and Read add no line.
            case GameNames::Outcome::NoFiles: say(kNamesNoIndex); break;
            case GameNames::Outcome::DamagedIndex: say(kNamesDamagedIndex, {game.names.Where()}); break;
            case GameNames::Outcome::MissingObject: say(kNamesMissing, {game.names.Where()}); break;
            case GameNames::Outcome::NotLookedFor:
            case GameNames::Outcome::Read: break;
        }
    return notes;
}
