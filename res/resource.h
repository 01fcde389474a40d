// Resource identifiers of Zentavo. The numbers are fixed: players' notes,
// tests and the kind catalogue's button identifiers rely on them.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ZENTAVO_DIALOG 102
#define IDR_MAINFRAME 128

// Selector buttons, one per kind.
#define IDC_SELECT_BLOCK 1000
#define IDC_SELECT_ITEM 1001
#define IDC_SELECT_TOOL 1002
#define IDC_SELECT_ARMOR 1003
#define IDC_SELECT_FOOD 1004
#define IDC_SELECT_FURNACE_FUEL 1005
#define IDC_SELECT_FUEL 1006
#define IDC_SELECT_FURNACE_RECIPE 1007
#define IDC_SELECT_SMELTING 1008
#define IDC_SELECT_FURNACE 1009
#define IDC_SELECT_CRAFTING 1031
#define IDC_SELECT_CUSTOM_CRAFTING 1032
#define IDC_SELECT_TOOL_MATERIAL 1033
#define IDC_SELECT_ARMOR_MATERIAL 1034
#define IDC_SELECT_SHAPELESS_CRAFTING 1035
#define IDC_SELECT_WORLDGEN 1036
#define IDC_SELECT_LOOT_ADD 1037
#define IDC_SELECT_RECORD 1038
#define IDC_SELECT_BLOCK_RENAME 1040
#define IDC_SELECT_ITEM_RENAME 1053
#define IDC_SELECT_BLOCK_RETEXTURE 1054
#define IDC_SELECT_ITEM_RETEXTURE 1055

// Input slot k is the edit box IDC_SLOT1 + k - 1; slot 10 is the remark box.
#define IDC_SLOT1 1010
#define IDC_SLOT2 1011
#define IDC_SLOT3 1012
#define IDC_SLOT4 1013
#define IDC_SLOT5 1014
#define IDC_SLOT6 1015
#define IDC_SLOT7 1016
#define IDC_SLOT8 1017
#define IDC_SLOT9 1018
#define IDC_REMARK 1019
#define IDC_OUTPUT 1020

// Labels of the input slots; their numbers do not follow slot order.
#define IDC_SLOT1_LABEL 1052
#define IDC_SLOT2_LABEL 1041
#define IDC_SLOT3_LABEL 1042
#define IDC_SLOT4_LABEL 1043
#define IDC_SLOT5_LABEL 1050
#define IDC_SLOT6_LABEL 1044
#define IDC_SLOT7_LABEL 1045
#define IDC_SLOT8_LABEL 1046
#define IDC_SLOT9_LABEL 1047
#define IDC_REMARK_LABEL 1051

#define IDC_OUTPUT_LABEL 1048
#define IDC_HELP_TEXT 1049
#define IDC_GENERATE 1039
#define IDC_INSTRUCTIONS 1056

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
