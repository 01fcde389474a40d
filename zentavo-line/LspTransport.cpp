/*
 * Cuts an incoming byte stream into message bodies by their Content-Length headers, and puts such
 * headers on outgoing ones. Bytes may arrive split anywhere: Receive appends them to m_input,
 * takes off what is complete and keeps the rest for the next call. Two states also last between
 * calls, m_resyncing after a header without a usable length and m_skipping while an oversized body
 * is dropped.
 */
#include "LspTransport.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kLongestHeader = 65536;

// The value of a header's Content-Length field, in any case; false without one (or a number too long).
bool ContentLength(std::string_view header, std::size_t& length) {
    bool found = false;
    for (std::size_t at = 0; at < header.size();) {
        // The last field has no line end after it, so npos becomes the header's size and the step
        // past it ends the loop.
        const std::size_t end = std::min(header.find("\r\n", at), header.size());
        const std::string_view field = header.substr(at, end - at);
        constexpr std::string_view kName = "content-length:";
        std::string lower(field.substr(0, kName.size()));
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == kName) {
            const std::string_view value = field.substr(kName.size());
            const std::size_t digits = value.find_first_of("0123456789");
            // Counts everything from the first digit on; 18 digits stay below 2^64, so stoull
            // cannot throw out of range. When the field is repeated, the last one decides.
            found = digits != std::string_view::npos && value.size() - digits <= 18;
            length = found ? std::stoull(std::string(value.substr(digits))) : 0;
        }
        at = end + 2;
    }
    return found;
}

}  // namespace

std::vector<LspTransport::Received> LspTransport::Receive(std::string_view bytes) {
    std::vector<Received> received;
    m_input.append(bytes);
    for (;;) {
        if (m_resyncing) {
            // After a header that frames nothing: on at the next header that names its length.
            std::string lower(m_input);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::size_t next = lower.find("content-length:");
            if (next == std::string::npos) {
                // sizeof counts the closing NUL, so this is 16 - 2 = 14, one byte short of the
                // whole name.
                constexpr std::size_t kKept = sizeof "content-length:" - 2;  // a start of the name, still coming
                if (m_input.size() > kKept) m_input.erase(0, m_input.size() - kKept);
                break;
            }
            // Lowering keeps the length, so an offset in the copy holds in m_input too.
            m_input.erase(0, next);
            m_resyncing = false;
        }
        if (m_skipping) {
            const std::size_t skipped = std::min(m_skipping, m_input.size());
            m_input.erase(0, skipped);
            m_skipping -= skipped;
            // The rest of the body is still to come; the next call goes on counting down.
            if (m_skipping) break;
        }
        const std::size_t headerEnd = m_input.find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            // A header never ends: what came is no message.
            if (m_input.size() > kLongestHeader) {
                m_input.clear();
                received.push_back({"", "a message header without its end"});
            }
            break;
        }
        std::size_t length = 0;
        if (!ContentLength(std::string_view(m_input).substr(0, headerEnd), length)) {
            m_input.erase(0, headerEnd + 4);
            received.push_back({"", "a message without its Content-Length"});
            m_resyncing = true;
            continue;
        }
        if (length > kLargestMessage) {
            m_input.erase(0, headerEnd + 4);
            received.push_back({"", "a message over 64 MiB"});
            m_skipping = length;
            continue;
        }
        // Not whole yet: the header stays until the body is in.
        if (m_input.size() < headerEnd + 4 + length) break;
        // A body comes with an empty second string, an error with an empty first.
        received.push_back({m_input.substr(headerEnd + 4, length), ""});
        m_input.erase(0, headerEnd + 4 + length);
    }
    return received;
}

std::string LspTransport::Frame(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Frames a body given in pieces without joining them first: "ab" and "cde" go out under length 5.
std::string LspTransport::Frame(std::initializer_list<std::string_view> body) {
    std::size_t length = 0;
    for (const std::string_view part : body) length += part.size();
    const std::string header = "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    std::string framed;
    framed.reserve(header.size() + length);
    framed += header;
    for (const std::string_view part : body) framed += part;
    return framed;
}
