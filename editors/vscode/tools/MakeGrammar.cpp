// The VS Code extension's TextMate grammar, made from the catalogue and the
// field rules, so that no keyword or field is written twice:
//   make_vscode_grammar OUTPUT
// Each kind's line is matched field by field: its keyword, and each value
// scoped by what it is (numbers, names a line defines, references to them,
// texture and song names, words, true or false).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Cp936.h"
#include "FieldRules.h"
#include "KindCatalogue.h"
#include "LinkTables.h"

namespace {

std::string ScopeOf(const FieldRule& rule) {
    // Names (not IDs) that lines define, and the references to them.
    LinkTable table;
    bool defines = false;
    if (LinkTableOf(rule.link, table, defines) && !SpecOf(table).ids)
        return defines ? "entity.name.type.qova" : "variable.other.reference.qova";
    if (rule.asset != FieldAsset::None) return "string.other.texture.qova";
    switch (rule.form) {
        case FieldForm::WholeNumber:
        case FieldForm::Decimal:
        case FieldForm::DropCount: return "constant.numeric.qova";
        case FieldForm::TrueFalse: return "constant.language.boolean.qova";
        case FieldForm::OneOf:
        case FieldForm::ChestName: return "support.constant.qova";
        case FieldForm::SongName:
        case FieldForm::WornTexture: return "string.other.texture.qova";
        case FieldForm::Text:
        case FieldForm::CraftingPattern:
        case FieldForm::PatternSettings:
        case FieldForm::IdList: break;
    }
    return "string.unquoted.qova";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_vscode_grammar OUTPUT\n";
        return 2;
    }
    using Json = nlohmann::json;
    Json patterns = Json::array();
    // Longer keywords first: "tool material" before "tool".
    std::vector<const KindSpec*> kinds;
    for (const KindSpec& row : KindCatalogue) kinds.push_back(&row);
    std::stable_sort(kinds.begin(), kinds.end(), [](const KindSpec* a, const KindSpec* b) {
        return std::string_view(a->keyword).size() > std::string_view(b->keyword).size();
    });
    for (const KindSpec* row : kinds) {
        const std::string keyword = Cp936ToUtf8(row->keyword);
        std::string match = "^(" + keyword + ")";
        Json captures = {{"1", {{"name", "keyword.control.kind.qova"}}}};
        for (int field = 1; field <= row->slotCount; ++field) {
            match += u8"(,)([^,，\\r\\n]*)";
            captures[std::to_string(2 * field)] = {{"name", "punctuation.separator.qova"}};
            captures[std::to_string(2 * field + 1)] = {{"name", ScopeOf(RulesOf(row->kind).fields[field - 1])}};
        }
        match += "(?=$|,|\\r)";
        patterns.push_back({{"match", match}, {"captures", captures}});
    }
    // Lines that match no kind's shape: their keyword, numbers and commas still.
    std::string keywords;
    for (const KindSpec* row : kinds) keywords += (keywords.empty() ? "" : "|") + Cp936ToUtf8(row->keyword);
    patterns.push_back({{"match", "^(" + keywords + ")(?=,)"}, {"name", "keyword.control.kind.qova"}});
    patterns.push_back({{"match", u8"，"}, {"name", "invalid.illegal.full-width-comma.qova"}});
    patterns.push_back({{"match", ","}, {"name", "punctuation.separator.qova"}});
    patterns.push_back({{"match", "(?<=,)-?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?(?=,|$|\\r)"}, {"name", "constant.numeric.qova"}});
    const Json grammar = {{"$schema", "https://raw.githubusercontent.com/martinring/tmlanguage/master/tmlanguage.json"},
                          {"name", "QOVA"},
                          {"scopeName", "source.qova"},
                          {"patterns", patterns}};
    std::ofstream out(argv[1], std::ios::binary);
    out << grammar.dump(2) << "\n";
    return out.flush() ? 0 : 2;
}
