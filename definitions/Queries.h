#pragma once

// What people ask of the lines, answered from the core and knowing no front
// end: what a value is, what may be typed at a place, where a name is defined
// and used, what a rename changes, and what mends a finding. Places are lines
// and bytes of the lines' UTF-8 (TextPositions.h converts other units); texts
// are UTF-8, in the documents' language. Hover, --explain and the page ask
// the same questions, so they say the same.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DefinitionFile.h"
#include "KindCatalogue.h"
#include "LinkTables.h"
#include "OpenDocuments.h"

// Where each value of a line (UTF-8, or code page 936: commas are ASCII in both) starts and ends, in bytes;
// the keyword is field 0.
struct LineFields {
    std::vector<std::size_t> starts, ends;
    explicit LineFields(std::string_view line);
    // The field a byte stands in.
    std::size_t At(std::size_t byte) const;
    std::size_t Count() const { return starts.size(); }
};

// The kind a line's keyword names (the line in UTF-8); none.
const KindSpec* KindOfLine(std::string_view utf8);

// What a field of a kind is, by itself: its label (the keyword: the kind's caption and English name),
// its own paragraphs of the kind's help text (the keyword: all of them), and the game's names of the IDs
// a value there names (pattern settings and lists too).
struct FieldFacts {
    std::string label;
    std::vector<std::string> help;  // lines
    std::string gameNames;          // "Stick, String" or "木棍, 线" (UTF-8); empty: none
};
// names: the game's Chinese names of its things, where the game folder holds them (said in Chinese only).
FieldFacts FactsOf(const KindSpec& kind, std::size_t field, std::string_view valueCp936, bool chinese, const GameNames* names);

// The paragraphs of a kind's help text, each its lines (UTF-8) without the heading and the indent.
std::vector<std::vector<std::string>> HelpParagraphs(const KindSpec& kind, bool chinese);

// A span of a document's line, in bytes.
struct DocumentSpan {
    std::size_t document = 0, line = 0, from = 0, to = 0;
};

// A text written in place of a span.
struct SpanEdit {
    DocumentSpan span;
    std::string text;
};

// What a value in a document is.
struct ValueAnswer {
    const KindSpec* kind = nullptr;
    std::size_t field = 0;  // 0: the keyword
    DocumentSpan span;      // the value
    FieldFacts facts;
    std::vector<Finding> findings;  // those about the value
    // The value of the line that defines what it names, and that line.
    std::optional<DocumentSpan> definedAt;
    std::string definingLine;
};

// Something to type at a place.
struct CompletionChoice {
    enum class What { Keyword, Value, Defined, GameThing };
    std::string label, text, detail;
    What what = What::Value;
};
struct CompletionAnswer {
    DocumentSpan replacing;  // what is typed of the value so far
    std::vector<CompletionChoice> choices;
    bool incomplete = false;  // more would come as more is typed
};

// A fix of a finding as an edit, titled in the documents' language.
struct FixAnswer {
    std::string title;
    SpanEdit edit;
};

// A finding of a document with its span in bytes.
struct PlacedFinding {
    const Finding* finding = nullptr;
    DocumentSpan span;
};
// A document's findings: the checker's, and those of characters its encoding on disk cannot hold (which
// the checker, reading what would be saved, cannot see), which the answer holds itself.
struct DocumentFindings {
    DocumentFindings() = default;
    DocumentFindings(const DocumentFindings&) = delete;
    DocumentFindings(DocumentFindings&&) = default;  // the placed ones point into beyondEncoding, which moves whole
    std::vector<Finding> beyondEncoding;
    std::vector<PlacedFinding> placed;
};

class DocumentQueries {
public:
    explicit DocumentQueries(const OpenDocuments& documents) : m_documents(documents) {}

    std::optional<ValueAnswer> WhatIs(std::size_t document, TextPlace at) const;
    CompletionAnswer CompletionsAt(std::size_t document, TextPlace at) const;
    // The values that define what the value at a place names (or defines), and those that name it.
    std::vector<DocumentSpan> Definitions(std::size_t document, TextPlace at) const;
    std::vector<DocumentSpan> Uses(std::size_t document, TextPlace at) const;
    // Every definition and naming of a name renamed; none when the value is not a name that a rename changes.
    std::optional<std::vector<SpanEdit>> Rename(std::size_t document, TextPlace at, const std::string& name) const;
    // The fixes of the findings on lines first to last.
    std::vector<FixAnswer> FixesOn(std::size_t document, std::size_t first, std::size_t last) const;
    // Every finding of a document, in line order.
    DocumentFindings FindingsIn(std::size_t document) const;

private:
    DocumentSpan SpanOfField(std::size_t document, std::size_t line, std::size_t field) const;
    // The value of the line at a place's own field of a table (the one that defines, or that names, in it).
    DocumentSpan SpanOfLink(const Place& place, LinkTable table, bool defines) const;
    // What the value at a place names or defines; false when it links nothing.
    bool LinkAtPlace(std::size_t document, TextPlace at, LinkTable& table, bool& defines, std::string& value) const;
    DocumentSpan SpanOfColumns(std::size_t document, std::size_t line, std::size_t column, std::size_t end) const;

    // The game folder's Chinese names of the game's things, if it holds them.
    const GameNames* ChineseNames() const;
    const OpenDocuments& m_documents;
};
