#pragma once

// What a player most likely meant by a word that is not known: the same word
// in other capitals, or one a typo or two away.
#include <cstddef>
#include <string_view>
#include <vector>

// The edit distance between two texts in code page 936, counted in characters.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate a word was meant to be: one equal in other ASCII capitals,
// else the nearest within two edits (one for words of up to three characters),
// the least in byte order of the nearest (so that no order of candidates
// changes it); empty when none is near.
std::string_view NearestWord(std::string_view word, const std::vector<std::string_view>& candidates);
