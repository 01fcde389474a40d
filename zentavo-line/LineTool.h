#pragma once

// zentavo-line: definition lines from a terminal, one at a time or by the batch.
// This is the whole program but for the platform's edges (arguments, files,
// standard streams), so that it runs the same everywhere and in tests.
#include <functional>
#include <string>
#include <vector>

struct LineToolEdges {
    // Windows hands arguments over as Unicode; they arrive here as UTF-8 in
    // every mode. Elsewhere they are the terminal's bytes (UTF-8), or raw
    // code page 936 bytes under --encoding gbk.
    bool argumentsAlwaysUtf8 = false;
    // Reads a whole file, or standard input for "-"; false when it cannot.
    std::function<bool(const std::string& path, std::string& bytes)> readFile;
};

struct LineToolResult {
    int status = 0;          // 0, or 2 after an error
    std::string out;         // for standard output
    std::string err;         // for standard error
    bool outputIsCp936 = false;  // --encoding gbk: raw code page 936; else UTF-8
};

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges);
