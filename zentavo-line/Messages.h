#pragma once

// What zentavo-line itself says (its usage and the errors of its edges), in
// English and in Simplified Chinese side by side, listed once in
// Messages.inc. The words of findings in what is read live with the reader,
// in definitions/.
#include <vector>

#include "Wording.h"

namespace words {
#define MESSAGE(name, english, chinese) extern const Wording name;
#include "Messages.inc"
#undef MESSAGE
// Every message, for the test that each has both texts.
const std::vector<const Wording*>& All();
}  // namespace words
