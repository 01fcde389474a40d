// What ends the program when an exception is never caught: the C runtime's
// abort. The library's default handler would write the exception's name to a
// console that a window program does not have, and would bring a name
// demangler of about 45 KB into the program for it. As an object of the
// program's own, this definition takes the place of the library's.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
