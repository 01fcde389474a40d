#pragma once

// The page's working file: every line keeps its own bytes and line end, the
// file its form (encoding, mark, final line end), so that what was not edited
// is saved as it was read; edits can be undone and done again. Code page 936
// is only the checker's view of a line.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cp936.h"
#include "DefinitionFile.h"
#include "TextForm.h"

// Why bytes cannot be saved in a form: a character the encoding cannot hold
// (as the player typed it), or a byte of the file that is no text.
struct SaveProblem {
    std::size_t line = 0;        // from 1
    std::size_t column = 0;      // from 1, in characters
    std::string character;       // UTF-8; empty for a byte that is no text
    std::uint32_t codePoint = 0;
    unsigned char byte = 0;      // the byte that is no text
    // Line ends of a carriage return alone, asked for: every line would read back as one.
    bool loneCarriageReturns = false;
};

class DefinitionDocument {
public:
    enum class Opened { Text, NotText, BadUtf16 };

    DefinitionDocument();
    // A file's bytes become the document; an edit that can be undone. Bytes
    // that are no text (NUL bytes that are not UTF-16, mostly control bytes)
    // change nothing.
    Opened Open(std::string_view bytes);
    // An empty new file, in the page's new-file form; also undoable.
    void New();

    std::size_t Size() const { return m_lines.size(); }
    // A line for people (UTF-8): converted from the file's encoding, each byte that is no text as U+FFFD.
    std::string Text(std::size_t index) const;
    // The form the document is saved in unless another is chosen.
    const TextForm& Form() const { return m_form; }
    // The encoding found when it was opened (none: ASCII alone).
    std::optional<Encoding> FoundEncoding() const { return m_found; }

    // Edits of lines given as UTF-8, stored in the file's encoding: false,
    // with the first character that encoding cannot hold, and nothing changes.
    bool Insert(std::size_t at, std::string_view utf8, Unrepresentable& bad);
    bool Replace(std::size_t at, std::string_view utf8, Unrepresentable& bad);
    bool Move(std::size_t from, std::size_t to);
    // The file's form changed: an edit; false, with what the new form cannot
    // hold, and nothing changes. Where every line converts there and back to
    // its own bytes, the lines stay as they are and the form alone changes.
    bool ChangeForm(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, SaveProblem& problem,
                    std::optional<bool> byteOrderMark = std::nullopt);
    // Lines that hold carriage returns alone (a file saved with them as line ends) split there, the
    // pieces ending as the file's lines do (a carriage return that ended a line, its end): one edit;
    // how many lines were split.
    std::size_t SplitAtCarriageReturns();
    // A line given as UTF-8 as the checker would read it in this file; false with the first character
    // the file's encoding cannot hold.
    bool CheckedBytesOf(std::string_view utf8, std::string& bytes, Unrepresentable& bad) const;
    bool Delete(std::size_t at);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_done > 0; }
    // How many edits are in effect (an open counts as one).
    std::size_t Done() const { return m_done; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // Whether the lines differ from what was opened or last saved.
    bool Changed() const { return m_done != m_savedAt; }
    void Saved() { m_savedAt = m_done; }

    // The bytes of the document in a form: its own bytes when nothing was
    // edited and the form is its own; false with the problem when the form cannot hold a line.
    bool Save(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, std::string& out,
              SaveProblem& problem, std::optional<bool> byteOrderMark = std::nullopt) const;
    // A line's bytes as the checker reads the bytes Save would write: in the file's form
    // (UTF-16 as UTF-8), without its line end.
    std::string CheckedLine(std::size_t index) const;
    // Whether Save writes a line end after the last line: a last blank line without one is no row to read.
    bool LastLineEnds() const;
    // What the last edit, undo or redo changed: lines at to at+removed replaced by added others, or the whole file.
    struct Change {
        std::size_t at = 0, removed = 0, added = 0;
        bool wholeFile = false;
    };
    const Change& LastChange() const { return m_change; }

    // Every line's findings, as zentavo-line --check gives them for the bytes Save would write.
    std::vector<std::vector<Finding>> Check(bool chinese, const std::string& name) const;

private:
    enum class End : unsigned char { None, Lf, CrLf };
    // A line: its bytes (without its line end) inside a text shared with the
    // file it came from, its step and every other line of it, and the
    // encoding of that text (UTF-16 is kept as UTF-8), in which it is read.
    struct Line {
        std::shared_ptr<const std::string> text;
        std::size_t at = 0, size = 0;
        End end = End::None;
        Encoding in = Encoding::Cp936;
        std::string_view Bytes() const { return std::string_view(*text).substr(at, size); }
    };
    // One edit. While it is done, the document holds `held` lines from `at`
    // that it put there, and `other` holds what they replaced; undone, the
    // two change places. A line is thus kept once, in the document or in a step.
    struct Step {
        std::size_t at = 0;
        std::size_t held = 0;
        std::vector<Line> other;
        bool wholeFile = false;  // an open or a change of form: the file's form changes places too
        bool opens = false;      // an open (or a new file): its own bytes are saved as they are until the next edit
        bool formAlone = false;  // a change of form that keeps every line as it is
        TextForm form;
        std::optional<Encoding> found;
        std::shared_ptr<const std::string> original;
    };
    // The lines of a text, each with its own end, from `from` in it.
    static std::vector<Line> LinesOf(const std::shared_ptr<const std::string>& text, std::size_t from, Encoding in);
    Step WholeFile(const TextForm& form, std::optional<Encoding> found, std::shared_ptr<const std::string> original,
                   std::vector<Line> lines) const;
    bool Stored(std::string_view utf8, Line& line, Unrepresentable& bad) const;
    // A line's bytes in a form (without its end); false with the problem when the form cannot hold it.
    bool AppendLine(std::size_t index, const TextForm& form, std::string& out, SaveProblem& problem) const;
    // The line end written after a line in a form.
    std::string_view EndOf(std::size_t index, const TextForm& form) const;
    void Apply(Step step);
    void Put(Step& step);
    static std::string_view EndBytes(End end);

    TextForm m_form;
    std::optional<Encoding> m_found;
    std::vector<Line> m_lines;
    std::shared_ptr<const std::string> m_original;  // the bytes opened, saved as they are while nothing changes
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    std::size_t m_savedAt = 0;  // the step of the last open or save
    Change m_change;
};
