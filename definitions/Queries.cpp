/*
 * Answers an editor's questions about a place in a document, working from the lines as they stand
 * at the moment of asking. A line is split at its commas, its keyword gives the kind, and the rule
 * of the field under the place says which link table the value belongs to. That table is then
 * searched in the folder's findings with a key in CP936, while lines and answers are UTF-8. Places
 * found there count lines from 1 and are turned into spans counting from 0, in bytes. Definitions,
 * Uses and Rename share this route; the findings and fixes are instead read line by line.
 */
#include "Queries.h"

#include "GameNames.h"

#include <algorithm>
#include <tuple>

#include "AssetPaths.h"
#include "Cp936.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "GameIds.h"
#include "LinkTables.h"
#include "TextPositions.h"
#include "Workspace.h"
#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kNotInGbk{"\"{1}\" (U+{2}): the file is GBK, which cannot hold this character: saved, it is lost, and the game reads ? for it",
                            "“{1}”（U+{2}）：文件是 GBK 编码，放不下这个字符：保存后它就丢了，游戏读到的是 ?"};
// clang-format on

// Spans in order, each once: a line that names a key twice (a list) is one use.
std::vector<DocumentSpan> EachOnce(std::vector<DocumentSpan> spans) {
    // Sorting by the same four values that are compared below brings equal spans side by side,
    // which unique needs to drop them.
    const auto key = [](const DocumentSpan& s) { return std::tie(s.document, s.line, s.from, s.to); };
    std::stable_sort(spans.begin(), spans.end(), [&](const DocumentSpan& x, const DocumentSpan& y) { return key(x) < key(y); });
    spans.erase(std::unique(spans.begin(), spans.end(), [&](const DocumentSpan& x, const DocumentSpan& y) { return key(x) == key(y); }),
                spans.end());
    return spans;
}

// Which paragraphs of a kind's help text are about which of its values (1-based; paragraphs from 0).
struct HelpOfField {
    // The pairs need not be unique either way: Armor's value 6 has paragraphs 1 and 2, while
    // Furnace's values 6 to 9 share paragraph 2.
    EntryKind kind;
    unsigned char field, paragraph;
};

// clang-format off
constexpr HelpOfField kHelpOfFields[] = {
    {EntryKind::Block, 3, 0}, {EntryKind::Block, 8, 1}, {EntryKind::Block, 7, 2},
    {EntryKind::Item, 3, 0},
    {EntryKind::Tool, 4, 0}, {EntryKind::Tool, 5, 1}, {EntryKind::Tool, 3, 2},
    {EntryKind::Armor, 4, 0}, {EntryKind::Armor, 6, 1}, {EntryKind::Armor, 6, 2}, {EntryKind::Armor, 3, 3},
    {EntryKind::Food, 3, 0},
    {EntryKind::Record, 2, 0}, {EntryKind::Record, 3, 1},
    {EntryKind::Worldgen, 6, 0},
    {EntryKind::Fuel, 2, 0},
    {EntryKind::Crafting, 3, 0},
    {EntryKind::CustomCrafting, 1, 0}, {EntryKind::CustomCrafting, 2, 0},
    {EntryKind::ShapelessCrafting, 1, 0},
    {EntryKind::LootAdd, 2, 0}, {EntryKind::LootAdd, 3, 0}, {EntryKind::LootAdd, 4, 0}, {EntryKind::LootAdd, 5, 0},
    {EntryKind::BlockRename, 1, 0}, {EntryKind::BlockRename, 2, 0},
    {EntryKind::Furnace, 3, 0}, {EntryKind::Furnace, 1, 1}, {EntryKind::Furnace, 6, 2}, {EntryKind::Furnace, 7, 2},
    {EntryKind::Furnace, 8, 2}, {EntryKind::Furnace, 9, 2},
    {EntryKind::FurnaceFuel, 1, 0}, {EntryKind::FurnaceFuel, 3, 1},
    {EntryKind::FurnaceRecipe, 1, 0},
    {EntryKind::ItemRename, 1, 0}, {EntryKind::ItemRename, 2, 0},
    {EntryKind::BlockRetexture, 1, 0}, {EntryKind::BlockRetexture, 2, 0},
    {EntryKind::ItemRetexture, 1, 0}, {EntryKind::ItemRetexture, 2, 0},
};
// clang-format on

std::string ToCp936(std::string_view utf8) {
    // Keywords and link keys are compared in CP936, so what the editor holds in UTF-8 goes through
    // here before a lookup.
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936ForReading(utf8, cp936, bad);
    return cp936;
}

// The rule of a kind's field; none for the keyword or a field beyond the kind's.
const FieldRule* RuleOf(const KindSpec* kind, std::size_t field) {
    // Field 0 is the keyword and has no rule, so field 1 is found at fields[0]. Without the test
    // for 0, field - 1 would wrap round.
    if (!kind || field == 0 || field > static_cast<std::size_t>(kind->slotCount)) return nullptr;
    return &RulesOf(kind->kind).fields[field - 1];
}

// The value at a place that names or defines in a table: a field's whole value, or in a list or a pattern's
// settings the ID under the place. False when the field links nothing.
bool LinkAt(const KindSpec* kind, const std::string& line, const LineFields& fields, std::size_t byte, LinkTable& table,
            bool& defines, std::string& value) {
    const std::size_t field = fields.At(byte);
    const FieldRule* rule = RuleOf(kind, field);
    if (!rule || !LinkTableOf(rule->link, table, defines)) return false;
    std::size_t from = fields.starts[field], to = fields.ends[field];
    // Such a field holds several IDs, and only the one touched is meant. In "10 25" a place
    // anywhere from before the 2 to after the 5 gives "25".
    if (rule->form == FieldForm::IdList || rule->form == FieldForm::PatternSettings) {
        // The digits around the place.
        const auto digit = [&](std::size_t at) { return line[at] >= '0' && line[at] <= '9'; };
        // A place beyond the line is brought back to the field's end. Both walks stop at the
        // field's bounds, so digits of a neighbouring field are not taken in.
        std::size_t start = std::clamp(byte, from, to), end = start;
        while (start > from && digit(start - 1)) --start;
        while (end < to && digit(end)) ++end;
        from = start;
        to = end;
    }
    value = line.substr(from, to - from);
    // Between two separators there are no digits, and an empty field has no text: neither names
    // anything.
    return !value.empty();
}

}  // namespace

// Gives at least one field, even for an empty line. "a,,b" gives 0 to 1, 2 to 2 and 3 to 4: the
// ends are the commas' places, and a field between two commas is empty but counted.
LineFields::LineFields(std::string_view line) {
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1) {
        starts.push_back(start);
        ends.push_back(comma);
    }
    starts.push_back(start);
    ends.push_back(line.size());
}

// A comma counts to the field before it: in "a,b" byte 1 is field 0 and byte 2 is field 1. That
// suits a cursor standing right after a value. A byte past the end gives the last field.
std::size_t LineFields::At(std::size_t byte) const {
    std::size_t field = 0;
    while (field + 1 < starts.size() && byte >= starts[field + 1]) ++field;
    return field;
}

// With no comma the whole line is taken as the keyword, so a line just begun is already
// recognised.
const KindSpec* KindOfLine(std::string_view utf8) { return KindWithKeyword(ToCp936(utf8.substr(0, utf8.find(',')))); }

// Cuts the help text into paragraphs of display lines, numbered as kHelpOfFields counts them.
// Joining or splitting differently here would move the paragraph numbers that table relies on. A
// text that is only a heading gives none.
std::vector<std::vector<std::string>> HelpParagraphs(const KindSpec& kind, bool chinese) {
    const std::string help = chinese ? Cp936ToUtf8(kind.helpText) : std::string(kind.english.help);
    std::vector<std::vector<std::string>> paragraphs;
    std::size_t start = help.find('\n');  // after the heading
    while (start != std::string::npos && start < help.size()) {
        const std::size_t end = std::min(help.find('\n', start + 1), help.size());
        const std::string line = help.substr(start + 1, end - start - 1);
        // Moved on before the test for blank lines, which would otherwise be looked at again
        // without end.
        start = end;
        const std::size_t indent = line.find_first_not_of(' ');
        // A blank line is dropped and does not itself part two paragraphs; the indent of the next
        // line decides that.
        if (indent == std::string::npos) continue;
        // Takes off two spaces at most, so a line indented by four keeps two and still shows as
        // belonging under the one before.
        const std::string text = line.substr(std::min<std::size_t>(indent, 2));
        // A path, a line indented further, and the word that closes a Chinese path sentence go on a paragraph.
        const bool goesOn = indent > 2 || line[indent] == '.' || line.substr(indent) == u8"里面";
        if (goesOn && !paragraphs.empty()) paragraphs.back().push_back(text);
        else paragraphs.push_back({text});
    }
    return paragraphs;
}

// The field must be the keyword's 0 or one of the kind's values, as the labels are read without a
// further check. WhatIs makes sure of it before calling.
FieldFacts FactsOf(const KindSpec& kind, std::size_t field, std::string_view valueCp936, bool chinese, const GameNames* names) {
    FieldFacts facts;
    const std::vector<std::vector<std::string>> paragraphs = HelpParagraphs(kind, chinese);
    if (field == 0) {
        facts.label = chinese ? Cp936ToUtf8(kind.caption) : std::string(kind.english.name);
        // The keyword stands for the whole entry, so it gets the full help and not a selection.
        for (const auto& paragraph : paragraphs) facts.help.insert(facts.help.end(), paragraph.begin(), paragraph.end());
        return facts;
    }
    facts.label = chinese ? Cp936ToUtf8(SlotLabel(kind, static_cast<int>(field))) : std::string(kind.english.labels[field - 1]);
    // The help comes in the order of the table's rows. A row whose paragraph the text does not
    // reach is passed over, which matters as the Chinese and English texts are cut up separately.
    for (const HelpOfField& of : kHelpOfFields)
        if (of.kind == kind.kind && of.field == field && of.paragraph < paragraphs.size())
            facts.help.insert(facts.help.end(), paragraphs[of.paragraph].begin(), paragraphs[of.paragraph].end());
    if (const FieldRule* rule = RuleOf(&kind, field)) facts.gameNames = Cp936ToUtf8(GameNamesIn(*rule, valueCp936, chinese ? names : nullptr));
    return facts;
}

const GameNames* DocumentQueries::ChineseNames() const { return m_documents.OfWorkspace().Game().Files().names; }

// A line with fewer fields than asked for gives its last one, and a line beyond the document the
// empty span 0 to 0, so there is always somewhere to point.
DocumentSpan DocumentQueries::SpanOfField(std::size_t document, std::size_t line, std::size_t field) const {
    const LineFields fields(m_documents.Line(document, line));
    const std::size_t at = std::min(field, fields.Count() - 1);
    return {document, line, fields.starts[at], fields.ends[at]};
}

// place.file is used as the document's index, which works because the folder's documents come
// first, in the order of the files of its findings. place.line counts from 1. If the line is of no
// known kind, the span is that of its first field.
DocumentSpan DocumentQueries::SpanOfLink(const Place& place, LinkTable table, bool defines) const {
    const KindSpec* kind = KindOfLine(m_documents.Line(place.file, place.line - 1));
    return SpanOfField(place.file, place.line - 1, kind ? FieldOfTable(*kind, table, defines) : 0);
}

DocumentSpan DocumentQueries::SpanOfColumns(std::size_t document, std::size_t line, std::size_t column, std::size_t end) const {
    const std::string& text = m_documents.Line(document, line);
    const std::size_t from = ByteOfColumn(text, column);
    // The end is kept from falling before the start, so the worst case is an empty span.
    return {document, line, from, std::max(from, ByteOfColumn(text, end))};
}

// No answer for a place outside the document, a line of no known kind, or a value beyond those the
// kind has. Otherwise it gathers the facts, the findings of this field alone, and where the value
// is defined.
std::optional<ValueAnswer> DocumentQueries::WhatIs(std::size_t document, TextPlace at) const {
    if (document >= m_documents.Count() || at.line >= m_documents.At(document).lines.size()) return std::nullopt;
    const std::string& text = m_documents.Line(document, at.line);
    const LineFields fields(text);
    ValueAnswer answer;
    answer.field = fields.At(at.byte);
    answer.kind = KindOfLine(text);
    if (!answer.kind || answer.field > static_cast<std::size_t>(answer.kind->slotCount)) return std::nullopt;
    answer.span = {document, at.line, fields.starts[answer.field], fields.ends[answer.field]};
    const std::string value = text.substr(answer.span.from, answer.span.to - answer.span.from);
    answer.facts = FactsOf(*answer.kind, answer.field, ToCp936(value), m_documents.Chinese(), ChineseNames());
    // Findings on the same line that concern another value are left out.
    for (const Finding& finding : m_documents.FindingsOf(document, at.line))
        if (finding.field == answer.field) answer.findings.push_back(finding);
    // The line that defines what the value names.
    LinkTable table;
    bool defines = false;
    std::string named;
    // Only a value that names something is followed; on the defining value itself definedAt stays
    // empty.
    if (LinkAt(answer.kind, text, fields, at.byte, table, defines, named) && !defines) {
        const LinkTableSpec& spec = SpecOf(table);
        // The tables are tried in their listed order and the first that holds a definition ends
        // the search. Definitions, by contrast, gathers from all of them.
        for (std::size_t k = 0; k < spec.definitionTables && !answer.definedAt; ++k) {
            const LinkTable in = spec.definitionsIn[k];
            // The key is made anew for the table being searched, as LinkKey depends on the table
            // as well as the value.
            const std::vector<Place> places = m_documents.Findings().Definitions(in, LinkKey(in, ToCp936(named)));
            if (places.empty()) continue;
            // Of several definitions of one value the first is shown.
            answer.definedAt = SpanOfLink(places[0], in, true);
            answer.definingLine = m_documents.Line(places[0].file, places[0].line - 1);
        }
    }
    return answer;
}

CompletionAnswer DocumentQueries::CompletionsAt(std::size_t document, TextPlace at) const {
    CompletionAnswer answer;
    const std::string& text = m_documents.Line(document, at.line);
    const LineFields fields(text);
    const std::size_t byte = std::min(at.byte, text.size());
    const std::size_t field = fields.At(byte);
    const std::size_t start = fields.starts[field];
    // Only the part from the field's start to the cursor is replaced. In "a,bcd" at byte 4 that is
    // bytes 2 to 4, "bc", and the "d" stays.
    answer.replacing = {document, at.line, start, std::max(byte, start)};
    const std::string typed = text.substr(start, answer.replacing.to - start);
    const bool chinese = m_documents.Chinese();
    const auto offer = [&](std::string label, std::string insert, std::string detail, CompletionChoice::What what) {
        answer.choices.push_back({std::move(label), std::move(insert), std::move(detail), what});
    };
    // The choices are given whole, without regard to what is typed; replacing covers the typed
    // part for whichever is taken.
    if (field == 0) {
        // Keywords, and the window's captions leading to their keyword.
        for (const KindSpec& row : KindCatalogue) {
            const std::string keyword = Cp936ToUtf8(row.keyword), caption = Cp936ToUtf8(row.caption);
            offer(keyword, keyword, caption + " / " + std::string(row.english.name), CompletionChoice::What::Keyword);
            offer(caption, keyword, keyword, CompletionChoice::What::Keyword);
        }
        return answer;
    }
    const FieldRule* rule = RuleOf(KindOfLine(text), field);
    if (!rule) return answer;
    // Words to choose from, and numbers (a dimension).
    if (rule->choices)
        for (std::string_view choices = rule->choices; !choices.empty();) {
            // The words stand in one string with a space between them. For the last there is no
            // space to find, so end is the string's length and the removal below empties the view,
            // which ends the loop.
            const std::size_t end = std::min(choices.find(' '), choices.size());
            const std::string choice(choices.substr(0, end));
            offer(choice, choice, "", CompletionChoice::What::Value);
            choices.remove_prefix(std::min(end + 1, choices.size()));
        }
    if (rule->form == FieldForm::TrueFalse)
        for (const char* word : {"true", "false"}) offer(word, word, "", CompletionChoice::What::Value);
    // Names and IDs the files define, narrowed by what is typed: at most a few hundred, asked again as more is typed.
    constexpr std::size_t kMostDefined = 200;
    LinkTable table;
    bool defines = false;
    // A field that defines a name gets no suggestions here, since offering names already taken
    // would lead to a second definition.
    if (LinkTableOf(rule->link, table, defines) && !defines) {
        const LinkTableSpec& spec = SpecOf(table);
        for (std::size_t k = 0; k < spec.definitionTables; ++k) {
            const LinkTable in = spec.definitionsIn[k];
            // A key starts with "#" in a table of IDs and with "$" in one of names, and that mark
            // is cut off again before a key is shown. One more than the limit is asked for, only
            // to learn whether there are more: 201 keys give 200 choices and an answer marked
            // incomplete.
            const std::vector<std::string> keys =
                m_documents.Findings().DefinedKeys(in, (SpecOf(in).ids ? "#" : "$") + ToCp936(typed), kMostDefined + 1);
            answer.incomplete = answer.incomplete || keys.size() > kMostDefined;
            for (std::size_t n = 0; n < keys.size() && n < kMostDefined; ++n) {
                const std::string name = Cp936ToUtf8(std::string_view(keys[n]).substr(1));
                offer(name, name, chinese ? u8"这些文件定义的" : "defined in these files", CompletionChoice::What::Defined);
            }
        }
    }
    // Textures the game folder holds, in the mod's zip and the resource packs, as a value names them.
    const GameFiles game = m_documents.OfWorkspace().Game().Files();
    // Both are needed: a texture listing from the game folder, and a field whose asset has a
    // texture folder.
    if (game.textures && !TextureKindFolder(rule->asset).empty()) {
        const std::string folder = "assets/qova/textures/" + std::string(TextureKindFolder(rule->asset));
        for (const std::string& name : AssetNamesIn(*game.textures, rule->asset)) offer(name, name, folder, CompletionChoice::What::Value);
    }
    // The game's blocks and items, by what is typed.
    if (rule->game != GameTable::None && !typed.empty()) {
        // The ID is what gets inserted, while the detail carries the readable name. Nothing is
        // searched until something is typed, and 50 is the most asked for.
        for (const GameThing* thing : FindGameThings(ToCp936(typed), game.names, 50))
            offer(std::to_string(thing->id), std::to_string(thing->id),
                  Cp936ToUtf8(NameOfThing(*thing, m_documents.Chinese() ? game.names : nullptr)) + " (" + thing->name + ")",
                  CompletionChoice::What::GameThing);
        // Set whatever the number found, because the search depends on the typed text and must be
        // run again when that changes.
        answer.incomplete = true;
    }
    return answer;
}

// A line beyond the document comes back empty and has only field 0, which links nothing, so the
// answer is false.
bool DocumentQueries::LinkAtPlace(std::size_t document, TextPlace at, LinkTable& table, bool& defines, std::string& value) const {
    const std::string& text = m_documents.Line(document, at.line);
    return LinkAt(KindOfLine(text), text, LineFields(text), at.byte, table, defines, value);
}

// Works from a naming and from a defining value alike, as defines is not looked at. A value
// defined more than once gives a span for each place, and one that links nothing an empty list.
std::vector<DocumentSpan> DocumentQueries::Definitions(std::size_t document, TextPlace at) const {
    std::vector<DocumentSpan> spans;
    LinkTable table;
    bool defines = false;
    std::string value;
    if (!LinkAtPlace(document, at, table, defines, value)) return spans;
    const LinkTableSpec& spec = SpecOf(table);
    for (std::size_t k = 0; k < spec.definitionTables; ++k) {
        const LinkTable in = spec.definitionsIn[k];
        for (const Place& place : m_documents.Findings().Definitions(in, LinkKey(in, ToCp936(value))))
            spans.push_back(SpanOfLink(place, in, true));
    }
    return spans;
}

std::vector<DocumentSpan> DocumentQueries::Uses(std::size_t document, TextPlace at) const {
    std::vector<DocumentSpan> spans;
    LinkTable table;
    bool defines = false;
    std::string value;
    if (!LinkAtPlace(document, at, table, defines, value)) return spans;
    // The tables that name it: its own, and those of IDs named that its definitions are among.
    std::vector<LinkTable> naming{table};
    // Adds the tables that have no defining field of their own and list this table among those
    // where their definitions are found. Without them, uses written as such a reference would be
    // missed when asking from the definition.
    for (const LinkTableSpec& spec : kLinkTables)
        for (std::size_t k = 0; k < spec.definitionTables; ++k)
            if (spec.definer == FieldLink::None && spec.definitionsIn[k] == table && spec.table != table) naming.push_back(spec.table);
    for (const LinkTable in : naming)
        for (const Place& place : m_documents.Findings().Namings(in, LinkKey(in, ToCp936(value))))
            spans.push_back(SpanOfLink(place, in, false));
    // SpanOfLink covers a whole field, so one ID named twice in a list gives two equal spans, and
    // so can one line found through two tables.
    return EachOnce(std::move(spans));
}

// Changes nothing itself: it returns the edits for the editor to carry out, with spans in the
// lines as they are now. A comma in the new name would split the value into two fields, and a line
// end would split the line.
std::optional<std::vector<SpanEdit>> DocumentQueries::Rename(std::size_t document, TextPlace at, const std::string& name) const {
    LinkTable table;
    bool defines = false;
    std::string value;
    // A name that the game reads as one value.
    if (name.empty() || name.find_first_of(",\r\n") != std::string::npos) return std::nullopt;
    // No answer says the value cannot be renamed: it links nothing, or its table is marked as not
    // renamed.
    if (!LinkAtPlace(document, at, table, defines, value) || !SpecOf(table).renamed) return std::nullopt;
    std::vector<SpanEdit> edits;
    // Made from the old name, under which the findings still hold both the definitions and the
    // uses.
    const std::string key = LinkKey(table, ToCp936(value));
    for (const bool definer : {true, false})
        for (const Place& place : definer ? m_documents.Findings().Definitions(table, key) : m_documents.Findings().Namings(table, key))
            edits.push_back({SpanOfLink(place, table, definer), name});
    return edits;
}

// Both first and last are included, and a last beyond the document stops at its end. A finding
// with several fixes gives one answer for each, and one without gives none.
std::vector<FixAnswer> DocumentQueries::FixesOn(std::size_t document, std::size_t first, std::size_t last) const {
    std::vector<FixAnswer> fixes;
    for (std::size_t line = first; line <= last && line < m_documents.At(document).lines.size(); ++line)
        for (const Finding& finding : m_documents.FindingsOf(document, line))
            for (const FindingFix& fix : finding.fixes)
                fixes.push_back({fix.Title(m_documents.Chinese()), {SpanOfColumns(document, line, fix.column, fix.end), fix.replacement}});
    return fixes;
}

// Joins two sources: the checker's findings and those about characters GBK cannot hold, which are
// made here. placed holds pointers, into the live findings for the first and into beyondEncoding
// for the second, so the answer should be used before the documents change and not be copied
// about.
DocumentFindings DocumentQueries::FindingsIn(std::size_t document) const {
    DocumentFindings found;
    std::vector<PlacedFinding>& placed = found.placed;
    const OpenDocuments::Document& of = m_documents.At(document);
    // At most one such finding is added per line, so room for as many as there are lines is
    // enough. Were the vector to grow later, the pointers already in placed would be left
    // dangling.
    found.beyondEncoding.reserve(of.disk == Encoding::Cp936 ? of.lines.size() : 0);  // pointed into: never grown past this
    for (std::size_t line = 0; line < of.lines.size(); ++line) {
        for (const Finding& finding : m_documents.FindingsOf(document, line))
            placed.push_back({&finding, SpanOfColumns(document, line, finding.column, finding.end)});
        // A GBK file open in an editor may hold what GBK cannot: the checker reads a stand-in, and a save loses it.
        Unrepresentable bad;
        // Only the first character that does not fit is reported, however many the line holds.
        if (of.disk != Encoding::Cp936 || of.lines[line].empty() || Utf8FitsCp936(of.lines[line], bad)) continue;
        // Converts a byte offset to a count of characters, plus one as columns count from 1. A
        // character after "ab" has offset 2 and so column 3, and the finding runs to column 4,
        // covering just that character.
        const std::size_t column = PositionOf(of.lines[line], bad.offset, PositionUnit::Characters) + 1;
        // Fills {1} and {2} of the wording, in this order: the character itself, then its code
        // point in hexadecimal.
        const std::vector<std::string> words{bad.character, Hex(bad.codePoint, 4)};
        Finding& finding = found.beyondEncoding.emplace_back(Rule::NotInFileEncoding, column, column + 1, FieldAt(of.lines[line], bad.offset),
                                                         FillPattern(kNotInGbk.In(m_documents.Chinese()), words));
        placed.push_back({&finding, SpanOfColumns(document, line, finding.column, finding.end)});
    }
    return found;
}
