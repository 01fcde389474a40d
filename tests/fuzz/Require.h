#pragma once

// A property of a fuzz target: when it does not hold, the run stops there,
// and libFuzzer keeps the input that broke it.
#include <cstdlib>

#define REQUIRE(condition)              \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)
