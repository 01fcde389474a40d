// Fills a man page's option list from zentavo-line's one table of options:
//   make_man_page en|zh TEMPLATE OUTPUT
// writes TEMPLATE with its line "@OPTIONS@" replaced by the options in roff.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Options.h"

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "en" && std::string(argv[1]) != "zh")) {
        std::cerr << "usage: make_man_page en|zh TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    const std::string mark = "@OPTIONS@\n";
    const std::size_t at = text.find(mark);
    if (!in || at == std::string::npos) {
        std::cerr << "make_man_page: " << argv[2] << " has no line @OPTIONS@\n";
        return 2;
    }
    text.replace(at, mark.size(), ManPageOptions(std::string(argv[1]) == "zh"));
    std::ofstream out(argv[3], std::ios::binary);
    out << text;
    return out.flush() ? 0 : 2;
}
