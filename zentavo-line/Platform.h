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
    // Text for people (UTF-8 or the terminal's bytes, as the tool made it) to standard error.
    void WriteError(const std::string& text);

private:
    std::vector<std::string> m_arguments;
    std::unique_ptr<FileSystem> m_files;
    LineToolEdges m_edges;
};
