// The position text of a square board of any side, empty but for the four
// stones of an opening in its middle: large boards for the tests and the
// benchmarks of loading and choosing.
#pragma once

#include <cstddef>
#include <string>

inline std::string OpeningOfSide(int side) {
    std::string text;
    text.reserve(std::size_t(side) * std::size_t(side + 2));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool middle =
                (y == side / 2 - 1 || y == side / 2) && (x == side / 2 - 1 || x == side / 2);
            text += middle ? "xo"[(x + y) % 2] : '-';
        }
        text += "\r\n";
    }
    return text;
}
