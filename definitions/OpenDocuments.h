#pragma once

// The documents an editor works on, kept by the workspace: every definition
// file of the folder it opened (and any file it opens from elsewhere), each
// as lines of UTF-8. A document the editor has open holds the editor's lines,
// edit by edit; the others hold what is on disk. Their findings follow every
// edit, and are always those a whole check of the files as they would be
// saved gives. Positions here are lines and bytes of those lines; a front end
// converts its own units with TextPositions.h.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LiveFindings.h"
#include "TextDecoding.h"

class FileSystem;
class Workspace;

// A place in a document: its line (from 0) and a byte of that line.
struct TextPlace {
    std::size_t line = 0, byte = 0;
};

class OpenDocuments {
public:
    struct Document {
        std::string path;                 // made whole by the file system
        Encoding disk = Encoding::Utf8;   // what its bytes are in: what the editor's text would be saved in
        LiveFindings::FileForm form;
        // Its lines as the editor has them: a text that ends in a line end has an empty last line.
        std::vector<std::string> lines;
        bool open = false;
        bool ofFolder = false;  // one of the folder's files, not one opened from elsewhere
        // A file the game passes over (what Notepad makes of a.qova: a.qova.txt): nothing of it is checked,
        // and the editor is told to rename it.
        bool passedOver = false;
        // Open in the editor as another encoding than its bytes are in (the editor guessed wrong).
        std::optional<Encoding> misread;
    };

    OpenDocuments(Workspace& workspace, FileSystem& files) : m_workspace(workspace), m_files(files) {}
    OpenDocuments(const OpenDocuments&) = delete;
    OpenDocuments& operator=(const OpenDocuments&) = delete;

    // The folder an editor opened (none: the one before, or the first file opened brings its own) read anew:
    // its .qova files, or a game folder's qova/; with the game folder named (none: the one above it),
    // findings in a language. Documents open keep the editor's lines.
    void OpenFolder(const std::optional<std::string>& folder, const std::optional<std::string>& gameFolder, bool chinese);
    bool Started() const { return m_live != nullptr; }

    // A document opened with the editor's text (UTF-8); a file not of the folder is checked with the files of
    // its own folder, as the game would read them there, and the folder's findings stay as they were.
    std::size_t Open(const std::string& path, std::string_view text);
    // The text from one place to another replaced; false (nothing changed) when the places are not in order.
    // A place beyond a line's end or the last line is taken as that end.
    bool Edit(std::size_t document, TextPlace from, TextPlace to, std::string_view text);
    // The whole text replaced (an editor that reopens a file in another encoding replaces it so).
    void ReplaceAll(std::size_t document, std::string_view text);
    // Saved by the editor: a document misread may be read right now (its bytes are what the editor has).
    void Saved(std::size_t document);
    // Closed in the editor: what is on disk counts again (read through the file system); a file from
    // elsewhere is forgotten.
    void Close(std::size_t document);

    // Whether the folder's .qova files on disk are others than its documents (files came or went).
    bool FolderChanged() const;
    // A document by its path (as the file system makes it whole); none.
    std::optional<std::size_t> Find(const std::string& path) const;
    std::size_t Count() const { return m_documents.size(); }
    const Document& At(std::size_t document) const { return m_documents[document]; }
    // A line of a document; empty beyond its last.
    const std::string& Line(std::size_t document, std::size_t line) const;
    // The folder's findings (its documents first, in the same order as the files of these; a file from
    // elsewhere is checked apart, and is none of these).
    const LiveFindings& Findings() const { return *m_live; }
    // The findings of a line, none beyond those the checker reads.
    const std::vector<Finding>& FindingsOf(std::size_t document, std::size_t line) const;
    // The documents whose findings may have changed since the last call.
    std::vector<std::size_t> TakeTouched();
    bool Chinese() const { return m_chinese; }
    Workspace& OfWorkspace() const { return m_workspace; }

private:
    // A file's name as findings name it: within the folder, as the editor shows it.
    std::string NameInFolder(const std::string& path, const std::string& folder) const;
    // A line's bytes as the checker reads them: an open document as its encoding on disk would save it.
    std::string CheckedBytes(const Document& document, std::string_view line) const;
    std::vector<std::string> CheckedLines(const Document& document) const;
    // A GBK document's lines from to to (of lines) hold what GBK cannot: the document is said anew.
    void NoteBeyondEncoding(std::size_t document, const std::vector<std::string>& lines, std::size_t from, std::size_t to);
    // The folder of definition files a folder opened stands for: itself, or a game folder's qova/.
    std::string DefinitionsFolder(const std::string& folder) const;
    // Whether the editor read a document's bytes in another encoding than they are in.
    std::optional<Encoding> Misread(const Document& document) const;
    // A document misread looked at again (after the editor replaced its text, or saved it).
    void ReadAgain(std::size_t document);

    // The findings that hold a document's lines, and its file there.
    LiveFindings& LiveOf(std::size_t document, std::size_t& file) const;
    // A file from elsewhere checked with the .qova files beside it, as the game would read that folder.
    void CheckApart(std::size_t document);

    Workspace& m_workspace;
    FileSystem& m_files;
    bool m_chinese = false;
    std::optional<std::string> m_folder, m_gameFolder;  // as last opened
    std::vector<Document> m_documents;
    std::unique_ptr<LiveFindings> m_live;
    // By document: a file from elsewhere's own findings (itself first, then the files beside it); none for the
    // folder's files, which are m_live's, and for a file forgotten on close.
    std::vector<std::unique_ptr<LiveFindings>> m_apart;
    std::vector<std::size_t> m_forgotten;  // files from elsewhere closed since the last TakeTouched
    // Documents to be said anew though their findings are the same: lines beyond their encoding edited, or
    // read right after being misread.
    std::vector<std::size_t> m_saidAnew;
};

// The lines of a text as an editor has them: at LF, a CR before it belonging to the line end. A text that
// ends in a line end has an empty last line, where the editor's next keystroke may land.
std::vector<std::string> EditorLines(std::string_view text);
