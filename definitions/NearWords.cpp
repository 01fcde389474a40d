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

// The forms of a text's characters with up to limit of them deleted, each by a hash of its bytes.
void Variants(const std::vector<std::string_view>& characters, std::size_t limit, std::vector<std::uint64_t>& out) {
    const auto hash = [&](std::size_t skipA, std::size_t skipB) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a, a separator after each character
        for (std::size_t k = 0; k < characters.size(); ++k) {
            if (k == skipA || k == skipB) continue;
            for (const char c : characters[k]) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            h = (h ^ 0xFF) * 1099511628211ull;
        }
        return h;
    };
    const std::size_t none = characters.size();
    out.push_back(hash(none, none));
    if (limit < 1) return;
    for (std::size_t a = 0; a < characters.size(); ++a) {
        out.push_back(hash(a, none));
        if (limit < 2) continue;
        for (std::size_t b = a + 1; b < characters.size(); ++b) out.push_back(hash(a, b));
    }
}

// The edit distance of two texts if it is at most limit, else limit + 1: ASCII a byte at a time, in a band
// of the table around its diagonal; other texts as EditDistance counts them.
std::size_t DistanceWithin(std::string_view a, std::string_view b, std::size_t limit) {
    const auto ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (!ascii(a) || !ascii(b)) return std::min(EditDistance(a, b), limit + 1);
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit || a.size() > 64 || b.size() > 64) return limit + 1;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    std::size_t row[65], next[65];
    const std::size_t far = limit + 1;
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = std::min(j, far);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        next[0] = std::min(i, far);
        std::size_t least = next[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = row[j - 1] + (lower(a[i - 1]) != lower(b[j - 1]));
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, cost, far});
            least = std::min(least, next[j]);
        }
        if (least > limit) return far;  // every way through is already too far
        std::copy(next, next + b.size() + 1, row);
    }
    return row[b.size()];
}

// Small sets are searched one by one: an index pays only for many names.
constexpr std::size_t kIndexedFrom = 64;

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

bool NearEnough(std::string_view word, std::string_view candidate) {
    if (word.empty() || word.size() > 64) return false;
    const std::size_t limit = CharacterCount(word) <= 3 ? 1 : 2;
    return DistanceWithin(word, candidate, limit) <= limit;
}

NearNames::NearNames(std::vector<std::string> names) : m_names(std::move(names)) {
    std::sort(m_names.begin(), m_names.end());
    if (m_names.size() < kIndexedFrom) return;
    std::vector<std::uint64_t> variants;
    std::string lowered;
    for (std::size_t k = 0; k < m_names.size(); ++k) {
        if (m_names[k].size() > 64) continue;  // no word that long is looked for
        variants.clear();
        Variants(Characters(m_names[k], lowered), 2, variants);
        for (const std::uint64_t variant : variants) m_variants.emplace_back(variant, static_cast<std::uint32_t>(k));
    }
    std::sort(m_variants.begin(), m_variants.end());
    m_variants.erase(std::unique(m_variants.begin(), m_variants.end()), m_variants.end());
}

std::string_view NearNames::Nearest(std::string_view word) const {
    if (m_names.size() < kIndexedFrom) return NearestWord(word, {m_names.begin(), m_names.end()});
    if (word.empty() || word.size() > 64) return {};
    // The names that share a form with it, the nearest first: those within one edit are found with one
    // character deleted from the word, and are nearer than any found with two.
    std::string lowered;
    const std::vector<std::string_view> characters = Characters(word, lowered);
    const std::size_t limit = characters.size() <= 3 ? 1 : 2;
    std::vector<std::uint64_t> variants;
    std::vector<std::uint32_t> near;
    for (std::size_t deleted = 1; deleted <= limit; ++deleted) {
        variants.clear();
        Variants(characters, deleted, variants);
        for (const std::uint64_t variant : variants)
            for (auto at = std::lower_bound(m_variants.begin(), m_variants.end(), std::make_pair(variant, std::uint32_t{0}));
                 at != m_variants.end() && at->first == variant; ++at)
                near.push_back(at->second);
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        std::string_view nearest;
        std::size_t best = deleted + 1;
        for (const std::uint32_t k : near) {
            const std::string_view name = m_names[k];
            const std::size_t distance = DistanceWithin(word, name, deleted);
            if (distance < best || (distance == best && name < nearest)) {
                best = distance;
                nearest = name;
            }
        }
        // Equal in other capitals comes first, as NearestWord has it.
        if (best == 0) return NearestWord(word, {nearest});
        if (!nearest.empty()) return nearest;
    }
    return {};
}
