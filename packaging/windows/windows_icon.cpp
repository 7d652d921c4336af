// Build-time tool of the Windows program: writes the program's icon as a
// Windows icon file from the same 32 × 32 picture the window and the Linux
// icons show, enlarged or reduced by whole pixels (nearest neighbour) so
// that no size brings in a colour of its own.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

#include "ui/pictures/wendescheibe.xpm"

constexpr std::uint32_t Transparent = 0;

struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // 0xAARRGGBB, rows top to bottom
};

// The XPM subset the project's pictures use: one character per pixel and
// colours given as "#rrggbb" or "None".
TPicture DecodeXpm(const char* const* xpm) {
    TPicture picture;
    int colours = 0;
    int perPixel = 0;
    std::istringstream(xpm[0]) >> picture.Width >> picture.Height >> colours >> perPixel;
    std::map<char, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string line = xpm[i];
        const std::string value = line.substr(line.rfind(' ') + 1);
        palette[line[0]] =
            value == "None" ? Transparent : 0xFF000000u | std::stoul(value.substr(1), nullptr, 16);
    }
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            picture.Pixels.push_back(palette.at(xpm[1 + colours + y][x]));
        }
    }
    return picture;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// One icon image as Windows stores it: a bitmap header with twice the
// height (colour rows and mask rows), 32-bit colour rows bottom to top, then
// the 1-bit mask rows, each padded to four bytes.
std::string IconImage(const TPicture& picture, int size) {
    std::string out;
    const int maskStride = (size + 31) / 32 * 4;
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(size), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(2 * size), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(size * size * 4 + size * maskStride), 4);
    PutLittleEndian(out, 0, 16);
    std::string mask;
    for (int row = size - 1; row >= 0; --row) {
        std::string maskRow(static_cast<std::size_t>(maskStride), '\0');
        for (int column = 0; column < size; ++column) {
            const std::uint32_t pixel =
                picture.Pixels[static_cast<std::size_t>(row * picture.Height / size * picture.Width +
                                                        column * picture.Width / size)];
            PutLittleEndian(out, pixel, 4);
            if (pixel == Transparent) {
                maskRow[static_cast<std::size_t>(column / 8)] |= static_cast<char>(0x80 >> (column % 8));
            }
        }
        mask += maskRow;
    }
    return out + mask;
}

std::string IconFile(const TPicture& picture) {
    constexpr std::array<int, 5> sizes = {16, 32, 48, 64, 256};
    std::string directory;
    std::string images;
    PutLittleEndian(directory, 0, 2);
    PutLittleEndian(directory, 1, 2);
    PutLittleEndian(directory, sizes.size(), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * sizes.size());
    for (const int size : sizes) {
        const std::string image = IconImage(picture, size);
        PutLittleEndian(directory, static_cast<std::uint32_t>(size % 256), 1); // 0 means 256
        PutLittleEndian(directory, static_cast<std::uint32_t>(size % 256), 1);
        PutLittleEndian(directory, 0, 2);
        PutLittleEndian(directory, 1, 2);
        PutLittleEndian(directory, 32, 2);
        PutLittleEndian(directory, static_cast<std::uint32_t>(image.size()), 4);
        PutLittleEndian(directory, offset, 4);
        offset += static_cast<std::uint32_t>(image.size());
        images += image;
    }
    return directory + images;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows_icon OUTPUT.ico\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << IconFile(DecodeXpm(wendescheibe_xpm));
    return out.flush() ? 0 : 1;
}
