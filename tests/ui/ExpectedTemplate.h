/*
 * Holds the expected layout of the generator window as plain data for tests to compare with. A
 * control's entry gives its identifier, class, text and place, StyleOf derives its style from the
 * class alone, and the two arrays at the end map slot numbers to the identifiers in that table. A
 * change to the window's layout therefore has to be repeated here, in the same order.
 */
#pragma once

// The generator window's template as the window must be built: every control
// in template order, with its class atom, text and place in dialog units.
#include <string>
#include <vector>

#include "resource.h"

// The values are the ordinals by which dialog templates name the predefined window classes.
enum ControlClass : unsigned short { Button = 0x80, Edit = 0x81, Static = 0x82 };

// The table below fills these fields by position, so their order must not change.
struct ExpectedControl {
    int id;
    ControlClass cls;
    std::string text;  // code page 936
    short x, y, cx, cy;
};

// All three share WS_CHILD and WS_VISIBLE, 0x50000000. Buttons add WS_TABSTOP, 0x00010000; edits
// add to that WS_BORDER, 0x00800000, and ES_AUTOHSCROLL, 0x80; statics add WS_GROUP, 0x00020000,
// instead.
inline unsigned long StyleOf(ControlClass cls) {
    switch (cls) {
        case Button: return 0x50010000;
        case Edit: return 0x50810080;
        default: return 0x50020000;
    }
}

inline const std::vector<ExpectedControl>& GeneratorControls() {
    // Built once, on the first call; callers share it by reference for the rest of the run. The
    // order is that of the template, not of the identifiers: 1052 comes before 1041.
    static const std::vector<ExpectedControl> controls = {
        {1000, Button, "方块", 13, 13, 34, 21},
        {1001, Button, "物品", 56, 13, 34, 21},
        {1002, Button, "工具", 99, 13, 33, 21},
        {1003, Button, "装备", 141, 13, 33, 21},
        {1004, Button, "食品", 183, 13, 38, 21},
        {1005, Button, "自定义熔炉燃料", 345, 13, 59, 20},
        {1006, Button, "普通燃料", 244, 39, 43, 24},
        {1007, Button, "自定义熔炉配方", 415, 13, 59, 20},
        {1008, Button, "普通熔炉配方", 181, 39, 52, 24},
        {1009, Button, "自定义熔炉", 289, 13, 46, 21},
        {1010, Edit, "", 15, 139, 65, 12},
        {1011, Edit, "", 108, 137, 65, 12},
        {1012, Edit, "", 189, 135, 65, 12},
        {1013, Edit, "", 273, 133, 65, 12},
        {1014, Edit, "", 360, 132, 65, 12},
        {1015, Edit, "", 15, 183, 65, 12},
        {1016, Edit, "", 108, 183, 65, 12},
        {1017, Edit, "", 191, 184, 65, 12},
        {1018, Edit, "", 275, 183, 65, 12},
        {1019, Edit, "", 361, 182, 65, 12},
        {1020, Edit, "", 15, 225, 478, 32},
        {1052, Static, "待输入", 16, 114, 67, 23},
        {1041, Static, "待输入", 107, 110, 64, 20},
        {1042, Static, "待输入", 195, 107, 50, 21},
        {1043, Static, "待输入", 270, 106, 68, 22},
        {1050, Static, "待输入", 359, 107, 63, 23},
        {1051, Static, "备注（可选）", 361, 151, 67, 24},
        {1047, Static, "待输入", 273, 153, 67, 24},
        {1046, Static, "待输入", 188, 152, 69, 26},
        {1045, Static, "待输入", 105, 153, 70, 25},
        {1044, Static, "待输入", 14, 155, 73, 25},
        {1048, Static, "帮助：", 17, 207, 50, 12},
        {1049, Static, "Static", 17, 259, 483, 78},
        {1031, Button, "新工具合成公式", 14, 74, 59, 24},
        {1032, Button, "新合成公式", 83, 74, 59, 24},
        {1033, Button, "工具材料", 77, 40, 37, 24},
        {1034, Button, "装备材料", 124, 40, 46, 24},
        {1035, Button, "模糊新合成公式", 153, 74, 59, 24},
        {1036, Button, "自然形成方块", 14, 40, 53, 24},
        {1037, Button, "地图战利品添加", 223, 73, 59, 24},
        {1038, Button, "唱片", 231, 13, 41, 21},
        {1039, Button, "生成代码", 421, 53, 72, 53},
        {1040, Button, "方块名字重定义", 294, 44, 58, 22},
        {1053, Button, "物品名字重定义", 294, 73, 58, 22},
        {1054, Button, "方块贴图重定义", 357, 44, 58, 22},
        {1055, Button, "物品贴图重定义", 357, 73, 58, 22},
        {1056, Static,
         "请先选择上面的一个项目后，填写相应的参数，然后点击生成代码。生成的代码复制到.minecraft\\qova里的  .qova格式的文件内(用记事本打开)",
         431, 125, 63, 94},
    };
    return controls;
}

// Slot k's edit box and label, slot 1 first.
constexpr int kSlotEdits[10] = {1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019};
// Not in numeric order, so a label cannot be computed from its slot: slot 5 has 1050, slot 6 has
// 1044 and slot 10 has 1051. The places in the table bear out the pairs: edit 1015 at 15,183 lies
// just below label 1044 at 14,155.
constexpr int kSlotLabels[10] = {1052, 1041, 1042, 1043, 1050, 1044, 1045, 1046, 1047, 1051};
