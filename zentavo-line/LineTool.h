#pragma once

// zentavo-line: definition lines from a terminal, one at a time or by the batch.
// This is the whole program but for the platform's edges (arguments, files,
// standard streams), so that it runs the same everywhere and in tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where the lines go: standard output, or a file that appears whole or not at all.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    // False when the bytes could not be written; Reason() then says why.
    virtual bool Write(std::string_view bytes) = 0;
    // Makes everything written final: flushed, and a file put in place of its
    // target. False when that failed; the target is then as it was.
    virtual bool Finish() = 0;
    // Gives up after a failure: a file leaves its target as it was.
    virtual void Abandon() = 0;
    // The system's words for the last failure.
    virtual std::string Reason() const = 0;
    // Whether the last failure was a reader that went away (a closed pipe),
    // which ends a filter quietly.
    virtual bool ReaderWentAway() const { return false; }
};

enum class ReadOutcome { Read, Missing, IsDirectory, Unreadable };

struct LineToolEdges {
    // Windows hands arguments over as Unicode; they arrive here as UTF-8 in
    // every mode. Elsewhere they are the terminal's bytes (UTF-8), or raw
    // code page 936 bytes under --encoding gbk.
    bool argumentsAlwaysUtf8 = false;
    // Messages and help in Simplified Chinese; else in English.
    bool chinese = false;
    // Reads a whole file, or standard input for "-"; reason holds the
    // system's words when it is Unreadable.
    std::function<ReadOutcome(const std::string& path, std::string& bytes, std::string& reason)> readFile;
    // Opens standard output (no path) or a new file that will replace path;
    // nullptr, with the system's words in reason, when it cannot. Output in
    // UTF-8 unless outputIsCp936.
    std::function<std::unique_ptr<LineOutput>(const std::string* path, bool outputIsCp936, std::string& reason)>
        openOutput;
};

struct LineToolResult {
    int status = 0;              // 0, or 2 after an error
    std::string err;             // for standard error
    bool outputIsCp936 = false;  // --encoding gbk: raw code page 936; else UTF-8
};

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges);
