// Tables from other players' spreadsheets, tab- or comma-separated: every mix
// of line ends, quotes, NUL and huge rows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Require.h"

#include "TableReader.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                          std::count(text.begin(), text.end(), '\r'));
    // Tab-separated or comma-separated, by the first byte.
    TableReader reader(text, 11, size > 0 && (data[0] & 1) ? ',' : '\t');
    TableRow row;
    std::size_t rows = 0, lastNumber = 0, at = 0;
    while (reader.Next(row)) {
        ++rows;
        REQUIRE(row.number > lastNumber && row.number <= lineEnds + 1);
        lastNumber = row.number;
        // The row lies inside the text, after the previous one.
        REQUIRE(row.text.data() >= text.data() + at && row.text.data() + row.text.size() <= text.data() + text.size());
        at = static_cast<std::size_t>(row.text.data() - text.data()) + row.text.size();
        REQUIRE(row.cells.size() == std::min<std::size_t>(row.cellCount, 11));
        if (row.cellCount) REQUIRE(!row.cells.empty());
        for (const std::string_view cell : row.cells) REQUIRE(cell.size() <= text.size());
    }
    REQUIRE(rows <= lineEnds + 1);
    return 0;
}
