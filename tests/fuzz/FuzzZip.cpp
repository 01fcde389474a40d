// The zip directory reader on any bytes, as the last bytes of a file and as a
// central directory: it never reads outside them, every name it returns lies
// inside them, and the place it finds lies inside the file.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Require.h"

#include "ZipDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as a whole file, and as the tail of a larger one.
    for (const std::uint64_t fileSize : {std::uint64_t{size}, std::uint64_t{size} + 100000}) {
        ZipDirectoryPlace place;
        if (FindZipDirectory(bytes, fileSize, place) != ZipRefusal::None) continue;
        REQUIRE(place.offset <= fileSize && place.size <= fileSize - place.offset);
        if (fileSize != size) continue;
        const std::string_view directory = bytes.substr(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size));
        std::vector<ZipName> names;
        ReadZipNames(directory, place.entries, names);
        for (const ZipName& name : names)
            REQUIRE(name.name.data() >= directory.data() &&
                    name.name.data() + name.name.size() <= directory.data() + directory.size());
    }
    // The bytes as a directory of many entries.
    std::vector<ZipName> names;
    ReadZipNames(bytes, ~std::uint64_t{0}, names);
    for (const ZipName& name : names)
        REQUIRE(name.name.data() >= bytes.data() && name.name.data() + name.name.size() <= bytes.data() + bytes.size());
    REQUIRE(names.size() <= size / 46);
    return 0;
}
