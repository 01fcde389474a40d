#pragma once

// zentavo-line: definition lines from a terminal, one at a time or by the
// batch, and definition files read back. This is the whole program but for
// the platform's edges (arguments, files, standard streams), so that it runs
// the same everywhere and in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
#include "FileSystem.h"
#include "TextForm.h"

// Where the output goes: standard output, or a file that appears whole or not at all.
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

// What the bytes sent to standard output are: definition lines or a table in
// UTF-8, code page 936 or another encoding, written as they are (a console
// shows them as their characters); or text for people in UTF-8, which the
// edges put into the terminal's encoding.
enum class OutputBytes { Utf8, Cp936, Other, TextForPeople };

// What the program knows of its console, for whether it waits for a key
// before it ends: a console of its own (started from Explorer, by a drop or a
// double-click) closes with the program, taking its words with it.
struct ConsoleFacts {
    bool ownConsole = false;       // no other program shares the console: none started it from a terminal
    bool outputIsConsole = false;  // standard output is the console, not a file or a pipe
    bool inputIsConsole = false;   // a key can be read
    bool underCi = false;          // a CI run, which no one watches
};

// Whether the program waits for a key before it ends: only in a console of
// its own that shows its output and can read a key, never in CI.
bool WaitsForAKey(const ConsoleFacts& console);

struct LineToolEdges {
    // The terminal's encoding, in which arguments arrive and messages, help
    // and other text for people are written: UTF-8 (Windows hands arguments
    // over as Unicode, which arrive as UTF-8), or code page 936 under a GBK locale.
    Encoding terminal = Encoding::Utf8;
    // Messages and help in Simplified Chinese; else in English.
    bool chinese = false;
    // The form of a new definition file: on Windows GBK with CR LF line ends,
    // as the game reads them on a Chinese Windows; else UTF-8 with LF.
    TextForm newFile = kUnixNewFile;
    // The files read: the system's, or files held in memory.
    FileSystem* files = nullptr;
    ConsoleFacts console;
    // Standard input as it comes: what is there (waiting for at least a byte) appended; false at its end.
    std::function<bool(std::string& bytes)> readSome;
    // Bytes to standard output, flushed at once; false when they could not be written.
    std::function<bool(std::string_view bytes)> writeNow;
    // Opens standard output (no path) or a new file that will replace path
    // (through a symbolic link, its target); nullptr, with the system's words
    // in reason, when it cannot.
    std::function<std::unique_ptr<LineOutput>(const std::string* path, OutputBytes bytes, std::string& reason)>
        openOutput;
};

struct LineToolResult {
    int status = 0;  // 0; 1 after findings in what was read; 2 after an error
    std::string err; // for standard error, in the terminal's encoding
    // Words (UTF-8) for the program's own console before it waits for a key; empty: it does not wait.
    std::string prompt;
};

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges);
