// Small helpers of the tests that write and read files: a file's bytes, a
// folder's names, and the save's message as the user would see it.
#pragma once

#include "core/save_failure_text.h"
#include "files/text_file.h"

#include "temp_folder.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "(not readable)";
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    QVERIFY(file.is_open());
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    QVERIFY(file.good());
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(NameOf(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string lastError;

// WriteTextFile with overwriting, its failure kept for the test's message.
inline bool WriteReporting(const std::string& name, std::string_view text) {
    const TextFileWrite saved = WriteTextFile(name, text, true);
    if (saved.reason) {
        lastError = SaveFailureMessage(name, saved.reason);
    }
    return saved.written;
}

// The user's message for WriteTextFile's failure, whole as the window
// shows it, or "(saved)".
inline std::string SaveMessage(const std::string& name, std::string_view text) {
    const TextFileWrite saved = WriteTextFile(name, text, true);
    if (saved.reason) {
        return SaveFailureMessage(name, saved);
    }
    return saved.written ? "(saved)" : "(not written, no reason)";
}

inline std::string SavedMessage(const std::string& name, const std::string& reason) {
    return "Die Datei \u201E" + name + "\u201C konnte nicht gespeichert werden: " + reason + ".";
}
