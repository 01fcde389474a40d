#pragma once

// The platform's edges of zentavo-line, one file per platform
// (PosixPlatform.cpp, WindowsPlatform.cpp): its arguments, the user's
// language and terminal, the system's files, and the output.
#include <memory>
#include <string>
#include <vector>

#include "LineTool.h"

class Platform {
public:
    Platform(int argc, char** argv);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const std::vector<std::string>& Arguments() const { return m_arguments; }
    const LineToolEdges& Edges() const { return m_edges; }
    // The run's end: its messages to standard error, then, when the run asks, its prompt in the
    // program's own console and a key waited for.
    void Finish(const LineToolResult& result);

private:
    std::vector<std::string> m_arguments;
    std::unique_ptr<FileSystem> m_files;
    LineToolEdges m_edges;
};
