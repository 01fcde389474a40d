/*
 * Works out the form a text is saved in (encoding, mark, line ends) and turns text into that
 * encoding. FormOfExisting lays what an existing text shows over a new file's form, and
 * WithChoices lays the user's choices over the result. AppendInForm then converts the text, while
 * MarkOf only hands over the mark's bytes: neither does the other's part, so whoever writes a file
 * puts the mark first. Save choices are pairs of encoding and mark that fit WithChoices'
 * arguments, where an absent mark means leave it as it is.
 */
#include "TextForm.h"

#include "Wording.h"

namespace {

// Each code point becomes one unit or a surrogate pair, and each unit two bytes in the order asked
// for: U+4E2D is 2D 4E in little endian and 4E 2D in big endian. No mark is written.
void AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    const auto unit = [&](std::uint32_t value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        // Length 0 means that no character begins here. One byte is passed over and U+FFFD written
        // for it, so the loop moves on through broken text.
        at += length ? length : 1;
        if (!length) codePoint = 0xFFFD;
        if (codePoint >= 0x10000) {
            // The 20 bits left after taking off 0x10000 are split ten and ten: U+1F600 leaves
            // 0xF600, which gives 0xD83D and then 0xDE00.
            unit(0xD800 + ((codePoint - 0x10000) >> 10));
            unit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            unit(codePoint);
        }
    }
}

}  // namespace

std::string_view TextForm::LineEnd() const {
    switch (lineEnds) {
        case LineEnds::Lf: return "\n";
        case LineEnds::CrLf: return "\r\n";
        case LineEnds::Cr: return "\r";
    }
    return "\n";
}

std::string_view LineEndsKey(LineEnds lineEnds) {
    switch (lineEnds) {
        case LineEnds::Lf: return "lf";
        case LineEnds::CrLf: return "crlf";
        case LineEnds::Cr: return "cr";
    }
    return {};
}

std::optional<LineEnds> LineEndsNamed(std::string_view name) {
    for (const LineEnds lineEnds : {LineEnds::Lf, LineEnds::CrLf, LineEnds::Cr}) {
        const std::string_view key = LineEndsKey(lineEnds);
        if (name.size() != key.size()) continue;
        bool same = true;
        // Setting bit 0x20 lowers an ASCII capital, so "CRLF" matches "crlf". The keys are letters
        // alone, so nothing but a letter's two cases can match.
        for (std::size_t i = 0; i < key.size(); ++i) same = same && (name[i] | 0x20) == key[i];
        if (same) return lineEnds;
    }
    return std::nullopt;
}

TextForm FormOfExisting(const DecodedText& existing, const TextForm& newFile) {
    TextForm form = newFile;
    // The text starts after the mark, so a file that holds a mark and nothing else counts as empty
    // too and does not keep that mark.
    if (existing.text.empty()) return form;
    // ASCII alone has no encoding and a single unended line has no line end, so both come from
    // newFile: "abc" over kWindowsNewFile gives GBK with CR LF, but no final line end.
    if (existing.encoding) form.encoding = *existing.encoding;
    form.byteOrderMark = existing.byteOrderMark;
    if (existing.lineEnds) form.lineEnds = *existing.lineEnds;
    form.endsWithLineEnd = existing.endsWithLineEnd;
    return form;
}

TextForm WithChoices(TextForm form, std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds,
                     std::optional<bool> byteOrderMark) {
    if (encoding) {
        // This comes before the mark choice below, so that a mark chosen together with a new
        // encoding survives. Choosing the encoding the form already has keeps its mark.
        if (*encoding != form.encoding) form.byteOrderMark = false;
        form.encoding = *encoding;
    }
    // Tested against the new encoding: a mark chosen for GBK is ignored, as code page 936 has
    // none.
    if (byteOrderMark && form.encoding != Encoding::Cp936) form.byteOrderMark = *byteOrderMark;
    if (lineEnds) form.lineEnds = *lineEnds;
    return form;
}

namespace {
constexpr std::string_view kMarkedUtf8 = "utf-8-bom";
constexpr Wording kWithMark{"{1} with BOM", "{1}（带 BOM）"};
}  // namespace

std::vector<SaveChoice> SaveChoicesFor(const TextForm& form) {
    std::vector<SaveChoice> choices = {{Encoding::Utf8, false}, {Encoding::Utf8, true}, {Encoding::Cp936, false}};
    if (IsUtf16(form.encoding)) choices.push_back({form.encoding, std::nullopt});
    return choices;
}

SaveChoice SaveChoiceOf(const TextForm& form) {
    if (IsUtf16(form.encoding)) return {form.encoding, std::nullopt};
    // GBK gives false rather than no value, so the result equals the matching entry of
    // SaveChoicesFor in both fields.
    return {form.encoding, form.encoding == Encoding::Utf8 && form.byteOrderMark};
}

std::string SaveChoiceKey(const SaveChoice& choice) {
    if (choice.encoding == Encoding::Utf8 && choice.byteOrderMark.value_or(false)) return std::string(kMarkedUtf8);
    return std::string(EncodingKey(choice.encoding));
}

std::optional<SaveChoice> SaveChoiceNamed(std::string_view key) {
    if (key == kMarkedUtf8) return SaveChoice{Encoding::Utf8, true};
    const std::optional<Encoding> encoding = EncodingNamed(key);
    if (!encoding) return std::nullopt;
    if (IsUtf16(*encoding)) return SaveChoice{*encoding, std::nullopt};
    // False, not absent: handed to WithChoices, "utf-8" takes an existing mark away.
    return SaveChoice{*encoding, false};
}

std::string SaveChoiceName(const SaveChoice& choice, bool chinese) {
    const std::string name = EncodingName(choice.encoding, chinese);
    if (choice.encoding != Encoding::Utf8 || !choice.byteOrderMark.value_or(false)) return name;
    return FillPattern(kWithMark.In(chinese), {name});
}

std::string_view MarkOf(const TextForm& form) {
    if (!form.byteOrderMark) return {};
    switch (form.encoding) {
        case Encoding::Utf8: return "\xEF\xBB\xBF";
        case Encoding::Cp936: return {};
        case Encoding::Utf16LE: return "\xFF\xFE";
        case Encoding::Utf16BE: return "\xFE\xFF";
    }
    return {};
}

bool AppendInForm(std::string_view text, Encoding textEncoding, const TextForm& form, std::string& out,
                  Unrepresentable& bad) {
    // The bytes are copied unread, so any that are broken in this encoding reach out unchanged and
    // bad is not set.
    if (textEncoding == form.encoding) {
        out.append(text);
        return true;
    }
    switch (form.encoding) {
        case Encoding::Cp936: {
            // The conversion writes straight into out, so on failure whatever it had added is cut
            // off again and earlier content stays.
            const std::size_t before = out.size();
            if (Utf8ToCp936(text, out, bad)) return true;
            out.resize(before);
            return false;
        }
        case Encoding::Utf8:
            if (textEncoding == Encoding::Cp936) AppendCp936AsUtf8(text, out);
            else out.append(text);
            return true;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE:
            // AppendUtf16 reads UTF-8 alone, so code page 936 text is converted to that first.
            AppendUtf16(textEncoding == Encoding::Cp936 ? Cp936ToUtf8(text) : std::string(text),
                        form.encoding == Encoding::Utf16BE, out);
            return true;
    }
    return false;
}
