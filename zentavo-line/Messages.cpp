/*
 * Messages.inc is expanded twice, first to define each message as a constant, then to list their
 * addresses for All.
 */
#include "Messages.h"

namespace words {

#define MESSAGE(name, english, chinese) const Wording name{english, chinese};
#include "Messages.inc"
#undef MESSAGE

const std::vector<const Wording*>& All() {
    static const std::vector<const Wording*> all = {
#define MESSAGE(name, english, chinese) &name,
#include "Messages.inc"
#undef MESSAGE
    };
    return all;
}

}  // namespace words
