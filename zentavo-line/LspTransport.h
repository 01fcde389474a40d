#pragma once

// The language server protocol's framing: messages as "Content-Length: N"
// headers and N bytes of JSON, in and out. Bytes come as they come; whole
// bodies go on, and what is no message is said as the protocol's error.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class LspTransport {
public:
    // What the bytes so far hold, in order: a message's body, or a framing fault in words (the
    // server answers it with an error of its own).
    struct Received {
        std::string body;
        std::string fault;  // empty: body is a message
    };

    // Bytes from the client, as they come; the whole messages they complete.
    std::vector<Received> Receive(std::string_view bytes);
    // A message's body framed to send.
    static std::string Frame(const std::string& body);
    // A message whose body is these parts one after another, framed in one string: a body of megabytes is
    // copied once.
    static std::string Frame(std::initializer_list<std::string_view> body);

    // Messages over this size are refused, and their bodies passed over.
    static constexpr std::size_t kLargestMessage = std::size_t{64} << 20;

private:
    std::string m_input;         // bytes received and not yet a whole message
    std::size_t m_skipping = 0;  // body bytes of a refused message still to pass over
    bool m_resyncing = false;    // after a header without its length: looking for the next that has one
};
