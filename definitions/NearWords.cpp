#include "NearWords.h"

#include <algorithm>
#include <string>

#include "Cp936.h"

namespace {

// The characters of a code page 936 text, each as its bytes, ASCII letters lowered.
std::vector<std::string_view> Characters(std::string_view text, std::string& lowered) {
    lowered = AsciiLower(text);
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < lowered.size();) {
        const std::size_t length = Cp936CharacterLength(lowered, at);
        characters.push_back(std::string_view(lowered).substr(at, length));
        at += length;
    }
    return characters;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Cp936CharacterLength(text, at)) ++count;
    return count;
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::string lowerA, lowerB;
    const std::vector<std::string_view> x = Characters(a, lowerA), y = Characters(b, lowerB);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::string_view NearestWord(std::string_view word, const std::vector<std::string_view>& candidates) {
    if (word.empty() || word.size() > 64) return {};
    const std::string lower = AsciiLower(word);
    for (const std::string_view candidate : candidates)
        if (AsciiLower(candidate) == lower) return candidate;
    const std::size_t limit = CharacterCount(word) <= 3 ? 1 : 2;
    std::string_view nearest;
    std::size_t best = limit + 1;
    for (const std::string_view candidate : candidates) {
        // Lengths further apart than the limit cannot be near: no table of distances for them.
        const std::size_t a = CharacterCount(candidate), b = CharacterCount(word);
        if ((a > b ? a - b : b - a) > limit) continue;
        const std::size_t distance = EditDistance(word, candidate);
        if (distance < best || (distance == best && candidate < nearest)) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}
