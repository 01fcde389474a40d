#pragma once

// What each platform's own converter provides.
#include <string>
#include <string_view>

// Appends the code page 936 form of one UTF-8 character; false when it has none.
bool CharacterToCp936(std::string_view utf8Character, std::string& cp936);
