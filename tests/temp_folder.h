// A fresh folder for one test, removed with everything in it at the end,
// and the file names inside it as the program takes them.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A path as the std::string file name that the program's file functions
// take: UTF-8 on Windows, the system's bytes elsewhere.
inline std::string NameOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
#else
    return path.string();
#endif
}

class TempFolder {
public:
    TempFolder() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device seed;
        for (int attempt = 0; !error && attempt < 20; ++attempt) {
            const std::filesystem::path candidate =
                base / ("wendescheibe-test-" + std::to_string(seed() % 100000000));
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }

    bool IsValid() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Item(const std::string& relative) const { return path_ / relative; }
    std::string Name(const std::string& relative) const { return NameOf(Item(relative)); }

private:
    std::filesystem::path path_;
};
