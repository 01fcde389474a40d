#pragma once

// A zip of whole files, each stored as it is (no compression), with its CRC-32: what the page
// downloads when several files changed. Names are UTF-8, and marked so.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The CRC-32 of bytes (the zip's and PNG's, polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes);

// The zip's bytes: each (name, bytes) in order.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files);
