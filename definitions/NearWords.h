#pragma once

// What a player most likely meant by a word that is not known: the same word
// in other capitals, or one a typo or two away.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

// The edit distance between two texts in code page 936, counted in characters.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate a word was meant to be: one equal in other ASCII capitals,
// else the nearest within two edits (one for words of up to three characters),
// the least in byte order of the nearest (so that no order of candidates
// changes it); empty when none is near.
std::string_view NearestWord(std::string_view word, const std::vector<std::string_view>& candidates);

// Whether a candidate is near enough to a word to be what it was meant to
// be: equal in other ASCII capitals, or within NearestWord's limit of it.
bool NearEnough(std::string_view word, std::string_view candidate);

// The same over a set of names asked many times (of names equal in other
// capitals, the least in byte order), which may be large (a
// modpack defines thousands of materials): each word meets only the names
// that share with it what is left after two characters deleted from each
// (an edit of each kind deletes one character on one side or both).
class NearNames {
public:
    explicit NearNames(std::vector<std::string> names);
    std::string_view Nearest(std::string_view word) const;
    // The names, in byte order.
    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::vector<std::string> m_names;
    // By the hash of each form left after up to two characters deleted (ASCII lowered): the name's index.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_variants;
};
