#include "KindCatalogue.h"

namespace {

// Labels that more than one kind shows.
constexpr char kBlockId[] = "方块ID";
constexpr char kItemId[] = "物品ID";
constexpr char kItemOrBlockId[] = "物品/方块ID";
constexpr char kToolName[] = "工具名称";
constexpr char kToolType[] = "工具类型";
constexpr char kEnchantability[] = "迷住能力";
constexpr char kProductId[] = "产品ID";
constexpr char kProductCount[] = "产品数量";
constexpr char kExperience[] = "经验值 X.X";
constexpr char kBurnTime[] = "燃烧时间";
constexpr char kFurnaceName[] = "熔炉名称";
constexpr char kNewName[] = "新的名字";
constexpr char kNewTextureName[] = "新的贴图名字";

// Help-text pieces that more than one kind shows. Adjacent literals join at
// compile time, so every help text stays one constant byte string.
#define HELP_HEADING "帮助：\n"
#define TEXTURE_FOLDER(folder) "  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > " folder " > .png"
#define TEXTURES_GO_IN(what, folder) "  " what "文件放在\n" TEXTURE_FOLDER(folder) "\n  里面"
#define TOOL_TYPES "  工具类型包括pickaxe,hatchet/axe,hoe,shovel/spade,sword"
#define BURN_TIME_SUM                  \
    "燃烧时间计算:\n"                  \
    "      一次燃烧 = 10秒\n"          \
    "      10秒 = 200 TIC\n"           \
    "      煤炭 = 8个燃烧 = 80秒 = 1600 TIC , 燃烧时间 = 1600"

// The same pieces in English.
#define EN_HELP "Help:\n"
#define EN_TEXTURES(what, folder) \
    "  " what " go in\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > " folder " > .png"
#define EN_TOOL_TYPES "  Tool types: pickaxe, hatchet/axe, hoe, shovel/spade, sword"
#define EN_BURN_TIME                          \
    "  Working out a burn time:\n"            \
    "      one burning = 10 seconds\n"        \
    "      10 seconds = 200 ticks\n"          \
    "      coal = 8 burnings = 80 seconds = 1600 ticks, burn time = 1600"

// Tool material, armour material and smelting have nothing to explain.
constexpr char kHeadingOnlyHelp[] = HELP_HEADING "  ";

}  // namespace

const CatalogueText kUnusedSlotLabel = "不用填";
const CatalogueText kRemarkSlotLabel = "备注（可选）";
const CatalogueText kOutputLabel = "产生的代码";
const CatalogueText kUnusedSlotLabelEnglish = "Not used";
const CatalogueText kRemarkSlotLabelEnglish = "Remark (optional)";
const CatalogueText kOutputLabelEnglish = "The line made";

// clang-format off
const std::array<KindSpec, kKindCount> KindCatalogue = {{
    // kind, button (its identifier in the window's template), caption, keyword, slot count,
    //   {slot labels},
    //   help text
    {EntryKind::Block, 1000, "方块", "block", 9,
        {"方块名字", kBlockId, "方块材质", "硬度 X.X", "爆炸抗性 X.X", "光强 X.X（0到1之间）", "材质文件名", "破坏掉落数量（可选）", "掉落的id（可选）"},
        HELP_HEADING
        "  可用的材质rock,cloth/wool,dirt/ground,iron/metal,glass,leaves\n"
        "  掉落数量有两种定义方式，给定一个数量，或者用#r#随机数量，例如1r3掉落一到三\n"
        TEXTURES_GO_IN("方块", "blocks"),
        // In English: the name, the labels and the help
        {"Block", {"Block name", "Block ID", "Block material", "Hardness X.X", "Explosion resistance X.X", "Light X.X (0 to 1)", "Texture file name", "Drop count (optional)", "ID dropped (optional)"},
         EN_HELP "  Materials: rock, cloth/wool, dirt/ground, iron/metal, glass, leaves\n  A drop count is a number, or a random count #r#: 1r3 drops one to three\n" EN_TEXTURES("Block textures", "blocks")}},
    {EntryKind::Item, 1001, "物品", "item", 3,
        {"物品名称", kItemId, "贴图文件名"},
        HELP_HEADING
        TEXTURES_GO_IN("物品贴图", "items"),
        // In English: the name, the labels and the help
        {"Item", {"Item name", "Item ID", "Texture file name"},
         EN_HELP EN_TEXTURES("Item textures", "items")}},
    {EntryKind::Tool, 1002, "工具", "tool", 5,
        {kToolName, "工具ID", "工具贴图(图标)文件名", kToolType, "工具材质"},
        HELP_HEADING
        TOOL_TYPES "\n"
        "  工具材质输入自定义的工具材质类型\n"
        TEXTURES_GO_IN("工具贴图(图标)", "items"),
        // In English: the name, the labels and the help
        {"Tool", {"Tool name", "Tool ID", "Icon texture file name", "Tool type", "Tool material"},
         EN_HELP EN_TOOL_TYPES "\n  Tool material: the name of a tool material of your own\n" EN_TEXTURES("Tool icons", "items")}},
    {EntryKind::Armor, 1003, "装备", "armor", 6,
        {"装备名称", "装备ID", "装备贴图(图标)文件名", "装备类型", "装备材质", "装备贴图(穿上)文件名"},
        HELP_HEADING
        "  装备类型包括helm,chest,legs,boots\n"
        TEXTURES_GO_IN("装备贴图(穿上)", "armor") "\n"
        "  在编辑装备贴图(穿上)文件名时,裤子和其他类型分成两个文件,裤子贴图文件用装备贴图文件名后面加_2,另一个文件名后面加_1\n"
        TEXTURES_GO_IN("装备贴图(图标)", "items"),
        // In English: the name, the labels and the help
        {"Armour", {"Armour name", "Armour ID", "Icon texture file name", "Armour type", "Armour material", "Worn texture file name"},
         EN_HELP "  Armour types: helm, chest, legs, boots\n" EN_TEXTURES("Worn textures", "armor") "\n  The worn texture is two files: the game adds _2 to the name for leggings and _1 for the rest\n" EN_TEXTURES("Icons", "items")}},
    {EntryKind::Food, 1004, "食品", "food", 6,
        {"食物名称", "食物ID", "食物贴图文件名", "生命值", "饱和值 x.x", "能不能喂狗(true或false)"},
        HELP_HEADING
        TEXTURES_GO_IN("食物贴图", "items"),
        // In English: the name, the labels and the help
        {"Food", {"Food name", "Food ID", "Texture file name", "Health", "Saturation x.x", "Dogs may eat it (true or false)"},
         EN_HELP EN_TEXTURES("Food textures", "items")}},
    {EntryKind::Record, 1038, "唱片", "record", 3,
        {"唱片ID", "歌曲名称", "唱片贴图文件名"},
        HELP_HEADING
        "  歌曲文件是 歌曲名.ogg 类型的(放入.minecraft/assets/records文件夹内)\n"
        TEXTURES_GO_IN("唱片贴图", "items"),
        // In English: the name, the labels and the help
        {"Music disc", {"Disc ID", "Song name", "Disc texture file name"},
         EN_HELP "  The song is the file SONG.ogg (in the folder .minecraft/assets/records)\n" EN_TEXTURES("Disc textures", "items")}},
    {EntryKind::Worldgen, 1036, "自然形成方块", "worldgen", 6,
        {kBlockId, "最低层数", "最高层数", "稀有度", "矿脉规模数", "维度"},
        HELP_HEADING
        "  维度包括-1(末影界),0(自然界),1(地狱)",
        // In English: the name, the labels and the help
        {"World generation", {"Block ID", "Lowest layer", "Highest layer", "Rarity", "Vein size", "Dimension"},
         EN_HELP "  Dimensions: -1 (the End), 0 (the Overworld), 1 (the Nether)"}},
    {EntryKind::ToolMaterial, 1033, "工具材料", "tool material", 6,
        {"工具材料名称", "收获水平", "最大使用值", "效率 X.X", "损害", kEnchantability},
        kHeadingOnlyHelp,
        // In English: the name, the labels and the help
        {"Tool material", {"Material name", "Harvest level", "Maximum uses", "Efficiency X.X", "Damage", "Enchantability"},
         EN_HELP "  "}},
    {EntryKind::ArmorMaterial, 1034, "装备材料", "armor material", 7,
        {"装备材料名称", "耐久度", "头盔防御力", "胸甲防御力", "裤腿防御力", "鞋子防御力", kEnchantability},
        kHeadingOnlyHelp,
        // In English: the name, the labels and the help
        {"Armour material", {"Material name", "Durability", "Helmet defence", "Chestplate defence", "Leggings defence", "Boots defence", "Enchantability"},
         EN_HELP "  "}},
    {EntryKind::Smelting, 1008, "普通熔炉配方", "smelting", 4,
        {"燃烧的物品ID", kProductId, kProductCount, kExperience},
        kHeadingOnlyHelp,
        // In English: the name, the labels and the help
        {"Furnace recipe", {"ID of what is smelted", "Product ID", "Product count", "Experience X.X"},
         EN_HELP "  "}},
    {EntryKind::Fuel, 1006, "普通燃料", "fuel", 2,
        {kItemOrBlockId, kBurnTime},
        HELP_HEADING
        "  " BURN_TIME_SUM,
        // In English: the name, the labels and the help
        {"Fuel", {"Item/block ID", "Burn time"},
         EN_HELP EN_BURN_TIME}},
    {EntryKind::Crafting, 1031, "新工具合成公式", "crafting", 3,
        {kToolName, "合成材料ID", kToolType},
        HELP_HEADING
        TOOL_TYPES,
        // In English: the name, the labels and the help
        {"Tool crafting recipe", {"Tool name", "Material ID", "Tool type"},
         EN_HELP EN_TOOL_TYPES}},
    {EntryKind::CustomCrafting, 1032, "新合成公式", "custom crafting", 4,
        {"公式列表", "列表里的变量值(物品ID,空格隔开)", kProductId, kProductCount},
        HELP_HEADING
        "  合成公式列表范例:' ws'-'w s'-' ws' 公式列表里的变量设置w=280 s=287",
        // In English: the name, the labels and the help
        {"Crafting recipe by pattern", {"Pattern", "The pattern's letters (item IDs, spaces between)", "Product ID", "Product count"},
         EN_HELP "  Example pattern: ' ws'-'w s'-' ws' with its letters set as w=280 s=287"}},
    {EntryKind::ShapelessCrafting, 1035, "模糊新合成公式", "shapeless crafting", 3,
        {"公式列表(直接用物品ID来写)", kProductId, kProductCount},
        HELP_HEADING
        "  公式列表用-连接,范例 书\n"
        "    334-339-339-339",
        // In English: the name, the labels and the help
        {"Shapeless crafting recipe", {"Ingredients (item IDs)", "Product ID", "Product count"},
         EN_HELP "  Join the ingredients with -, as for a book:\n    334-339-339-339"}},
    {EntryKind::LootAdd, 1037, "地图战利品添加", "loot add", 5,
        {"箱子名称", kItemOrBlockId, "最低数量", "最高数量", "出现率"},
        HELP_HEADING
        "  现有的物品里面选,钻石的值为1到3出现率3",
        // In English: the name, the labels and the help
        {"Chest loot", {"Chest name", "Item/block ID", "Lowest count", "Highest count", "Rate"},
         EN_HELP "  Choose among the game's items: diamonds from 1 to 3 at a rate of 3"}},
    {EntryKind::BlockRename, 1040, "方块名字重定义", "bno", 2,
        {kBlockId, kNewName},
        HELP_HEADING
        "  修改在游戏中已存在的方块名字",
        // In English: the name, the labels and the help
        {"Block rename", {"Block ID", "New name"},
         EN_HELP "  Renames a block the game already has"}},
    {EntryKind::Furnace, 1009, "自定义熔炉", "furnace", 9,
        {kFurnaceName, "熔炉ID", "一次生产时间 X.X", "是否用独立的配方(true或false)", "是否能加普通燃料(true或false)",
         "边面材质文件名", "上下材质文件名", "前面材质文件名", "前面工作时的材质文件名"},
        HELP_HEADING
        "  普通熔炉的生产时间为10.0\n"
        "  自定义熔炉的界面材质文件必须用 熔炉名称.png 并且放在 \n"   // ends in a space
        "  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/gui/furnacename.png \n"  // ends in a space
        "  里面\n"
        "  熔炉外面材质放在\n"
        "  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/blocks/\n"
        "  里面",
        // In English: the name, the labels and the help
        {"Custom furnace", {"Furnace name", "Furnace ID", "Time of one run X.X", "Recipes of its own (true or false)", "Takes ordinary fuel (true or false)", "Side texture file name", "Top and bottom texture file name", "Front texture file name", "Front texture file name while working"},
         EN_HELP "  An ordinary furnace takes 10.0\n  The furnace's window is the texture FURNACE-NAME.png in\n  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/gui/\n  Its outside textures go in\n  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/blocks/"}},
    {EntryKind::FurnaceFuel, 1005, "自定义熔炉燃料", "furnace fuel", 3,
        {kFurnaceName, "方块/物品ID", kBurnTime},
        HELP_HEADING
        "  这个燃料只能用在自定义熔炉里面\n"
        BURN_TIME_SUM,
        // In English: the name, the labels and the help
        {"Custom furnace fuel", {"Furnace name", "Block/item ID", "Burn time"},
         EN_HELP "  This fuel works in custom furnaces only\n" EN_BURN_TIME}},
    {EntryKind::FurnaceRecipe, 1007, "自定义熔炉配方", "furnace recipe", 5,
        {kFurnaceName, "输入物品/方块ID", "输出物品/方块ID", "输出数量", kExperience},
        HELP_HEADING
        "  这个配方只能用在自定义熔炉里面",
        // In English: the name, the labels and the help
        {"Custom furnace recipe", {"Furnace name", "Input item/block ID", "Output item/block ID", "Output count", "Experience X.X"},
         EN_HELP "  This recipe works in custom furnaces only"}},
    {EntryKind::ItemRename, 1053, "物品名字重定义", "ino", 2,
        {kItemId, kNewName},
        HELP_HEADING
        "  修改在游戏中已存在的物品名字",
        // In English: the name, the labels and the help
        {"Item rename", {"Item ID", "New name"},
         EN_HELP "  Renames an item the game already has"}},
    {EntryKind::BlockRetexture, 1054, "方块贴图重定义", "bto", 2,
        {kBlockId, kNewTextureName},
        HELP_HEADING
        "  修改在游戏中已存在的方块贴图,放在\n"
        TEXTURE_FOLDER("blocks") " files",
        // In English: the name, the labels and the help
        {"Block retexture", {"Block ID", "New texture name"},
         EN_HELP "  Gives a block the game already has a new texture, in\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > blocks > .png files"}},
    {EntryKind::ItemRetexture, 1055, "物品贴图重定义", "ito", 2,
        {kItemId, kNewTextureName},
        HELP_HEADING
        "  修改在游戏中已存在的物品贴图,放在\n"
        TEXTURE_FOLDER("items") " files",
        // In English: the name, the labels and the help
        {"Item retexture", {"Item ID", "New texture name"},
         EN_HELP "  Gives an item the game already has a new texture, in\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png files"}},
}};
// clang-format on

const KindSpec* FindKind(int kind) {
    if (kind < 1 || kind > kKindCount) return nullptr;
    return &KindCatalogue[kind - 1];
}

const KindSpec* FindKindByButton(int buttonId) {
    for (const KindSpec& row : KindCatalogue)
        if (row.buttonId == buttonId) return &row;
    return nullptr;
}

CatalogueText SlotLabel(const KindSpec& row, int slot) {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    if (slot == kSlotCount) return kRemarkSlotLabel;
    if (slot > row.slotCount) return kUnusedSlotLabel;
    return row.slotLabels[slot - 1];
}
