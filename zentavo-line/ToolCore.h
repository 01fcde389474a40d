#pragma once

// What every mode of zentavo-line shares: its options, its words, the files
// it reads and the output it writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cp936.h"
#include "DefinitionFile.h"
#include "LineTool.h"
#include "Options.h"
#include "TextForm.h"
#include "TextDecoding.h"
#include "Wording.h"

class ToolCore {
public:
    ToolCore(const LineToolEdges& edges, ToolOptions options) : edges(edges), options(std::move(options)) {}
    ToolCore(const ToolCore&) = delete;
    ToolCore& operator=(const ToolCore&) = delete;

    const LineToolEdges& edges;
    const ToolOptions options;
    LineToolResult result;

    bool Chinese() const { return edges.chinese; }
    // Words for people (UTF-8).
    std::string Say(const Wording& wording, const std::vector<std::string>& arguments = {}) const {
        return FillPattern(wording.In(edges.chinese), arguments);
    }
    // A catalogue text (code page 936) for people.
    static std::string Show(std::string_view cp936);
    // An error (UTF-8): to standard error, and the status is 2.
    void Fail(const std::string& message);
    // A remark (UTF-8) to standard error that changes no status.
    void Note(const std::string& message);
    std::string Quoted(const std::string& path) const;

    // An argument, in the terminal's encoding, as code page 936; nullopt after reporting.
    std::optional<std::string> ArgumentAsCp936(std::size_t index);
    // Whether an argument is text in the terminal's encoding; reports when not.
    bool ArgumentIsText(std::size_t index);
    // An argument as UTF-8, for people.
    std::string ArgumentForPeople(std::string_view argument) const;

    // Reads a file (or "-") whole and decodes it; false after reporting.
    bool ReadText(const std::string& path, std::string& bytes, DecodedText& decoded);
    // The same for a file already read, with the edges' outcome.
    bool DecodeRead(const std::string& path, ReadOutcome outcome, const std::string& reason, std::string& bytes,
                    DecodedText& decoded);
    // The form definition lines are written in: --encoding and --line-ends,
    // else the form of the existing output file, else the platform's.
    TextForm LineForm();

    // The output, opened on first use: standard output or the -o file.
    bool Write(std::string_view bytes, OutputBytes kind);
    bool Finish(OutputBytes kind);
    // Gives the output up: a file leaves its target as it was.
    void Abandon();
    // Text for people (UTF-8), in the terminal's encoding, written and finished.
    bool DeliverText(const std::string& utf8);
    // The same in pieces: each written as it comes, then finished.
    bool WriteText(const std::string& utf8);
    bool FinishText();
    bool OutputIsFile() const { return options.outputPath.has_value(); }

private:
    bool Open(OutputBytes kind);
    bool OutputFailed();
    std::unique_ptr<LineOutput> m_output;
};

// What bytes of a form are, for standard output.
OutputBytes BytesOf(const TextForm& form);
