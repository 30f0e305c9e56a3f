#pragma once

#include <cstddef>

namespace formsift {

// What reading one document may cost at most: each figure lies far above what real forms
// need, so that only a crafted or broken document reaches it, and is refused while it is
// read, before it can take much memory: together the part and its parsed tree stay under
// about 180 MiB. The largest real forms seen so far have tables nested 5 deep, 2,304
// rows, 13,367 cells, about 1.0 M characters of rows and cells, and a 12.6 MB main part
// whose parsed tree takes 44 MiB; the most files any real package held was 65.
struct ReadBudget {
    // Files in the package: opening it loads its whole directory, about 500 bytes a file,
    // so 10,000 files take about 5 MiB.
    static constexpr unsigned long long maxEntries = 10000;
    static constexpr int maxTableDepth = 32;
    static constexpr std::size_t maxRows = 100000;
    static constexpr std::size_t maxCells = 1000000;
    // UTF-16 code units in all the rows' texts, markup and cells given out.
    static constexpr std::size_t maxCharacters = std::size_t(48) << 20;
    // The inflated size of any one part of the package.
    static constexpr std::size_t maxPartSize = std::size_t(48) << 20;
    // The memory the parsed tree of one part may take.
    static constexpr std::size_t maxParseMemory = std::size_t(128) << 20;
};

} // namespace formsift
