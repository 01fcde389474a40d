#pragma once

// What the framework makes of the executable's path.
#include <string>
#include <string_view>

#include "CodePage.h"

struct ModuleNames {
    std::string appName;  // the file name without its extension (code page 936)
    WideText helpFile;    // the path with ".HLP" for its extension (added when it has none)
};

ModuleNames NamesOfModule(std::wstring_view modulePath);
