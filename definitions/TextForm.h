#pragma once

// The form that text is written in (encoding, byte-order mark, line ends,
// final line end) and the one rule for writing onto an existing file, shared
// by every front end: a file keeps what it shows, and what it does not show
// comes from the front end's form for a new file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cp936.h"
#include "Encoding.h"
#include "TextDecoding.h"

struct TextForm {
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnds lineEnds = LineEnds::Lf;
    bool endsWithLineEnd = true;
    std::string_view LineEnd() const;
};

// A new file on Windows and in the page: GBK with CR LF, as Notepad on a
// Chinese Windows writes it and the game reads it there.
constexpr TextForm kWindowsNewFile{Encoding::Cp936, false, LineEnds::CrLf, true};
// A new file elsewhere: UTF-8 with LF.
constexpr TextForm kUnixNewFile{Encoding::Utf8, false, LineEnds::Lf, true};

// The name of line ends, as options and the page give them: "lf", "crlf", "cr".
std::string_view LineEndsKey(LineEnds lineEnds);
std::optional<LineEnds> LineEndsNamed(std::string_view name);

// The form to write over an existing text: its mark, its line ends, its final
// line end, and its encoding when it holds more than ASCII; the rest from the
// new file's form. An empty text takes the new file's form whole.
TextForm FormOfExisting(const DecodedText& existing, const TextForm& newFile);
// A form with what the user chose: another encoding drops a mark that was the
// old encoding's; a mark chosen (UTF-8 with one or without) is set.
TextForm WithChoices(TextForm form, std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds,
                     std::optional<bool> byteOrderMark = std::nullopt);

// What a file may be saved in, as a menu offers it: an encoding, and for UTF-8 whether a byte-order mark goes
// first, each a choice of its own ("utf-8", "utf-8-bom"), so that a mark can be dropped in one step. UTF-16
// keeps its mark as it is.
struct SaveChoice {
    Encoding encoding = Encoding::Utf8;
    std::optional<bool> byteOrderMark;
};
// The choices for a file in a form: UTF-8, UTF-8 with a mark, GBK, and its own UTF-16 if it is in one.
std::vector<SaveChoice> SaveChoicesFor(const TextForm& form);
// The choice a form is: "utf-8-bom" for UTF-8 with a mark.
SaveChoice SaveChoiceOf(const TextForm& form);
std::string SaveChoiceKey(const SaveChoice& choice);
std::optional<SaveChoice> SaveChoiceNamed(std::string_view key);
// "UTF-8 with BOM", "UTF-8（带 BOM）"; the encoding's name otherwise.
std::string SaveChoiceName(const SaveChoice& choice, bool chinese);

// The byte-order mark of a form, if it has one.
std::string_view MarkOf(const TextForm& form);
// Appends text in the encoding it is in (UTF-8 or code page 936) to out in a
// form's encoding; false, with the first character the form cannot hold,
// when there is one (nothing of the text is appended then).
bool AppendInForm(std::string_view text, Encoding textEncoding, const TextForm& form, std::string& out,
                  Unrepresentable& bad);
