// The one header the core, basis and marker tests include for their checks.
// Natively it is Qt Test; where Qt is not at hand (builds for other systems
// and processors) the same sources run on the plain runner instead, which
// understands the part of Qt Test that these tests use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport {

// A copy that the test framework frees with delete[] after printing it.
inline char* TestText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

template <class T>
concept HasTestText = requires(const T& value) {
    { toString(value) } -> std::same_as<char*>;
};

template <class T>
concept Listable = requires(const T& value) {
    value.begin();
    value.end();
}
&&!std::is_same_v<T, std::string>;

// How a compared value is shown when a check fails.
template <class T> std::string Describe(const T& value) {
    if constexpr (HasTestText<T>) {
        char* text = toString(value);
        std::string shown = text != nullptr ? text : "?";
        delete[] text;
        return shown;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(+value);
    } else if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream out;
        out.precision(17);
        out << value;
        return out.str();
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::ostringstream out;
        out << '"';
        for (const char c : value) {
            if (static_cast<unsigned char>(c) < 0x20) {
                out << "\\x" << std::hex << int(c) << std::dec;
            } else {
                out << c;
            }
        }
        out << '"';
        return out.str();
    } else if constexpr (Listable<T>) {
        std::string shown = "{";
        for (const auto& item : value) {
            shown += (shown.size() > 1 ? ", " : "") + Describe(item);
        }
        return shown + "}";
    } else {
        return "(not shown)";
    }
}

} // namespace testsupport

using testsupport::TestText;

#ifdef WENDESCHEIBE_PLAIN_TESTS
#include "plain_test_runner.h"
#else
#include <QtTest>

// Qt Test prints only the values it knows; these give the standard types
// the tests compare the same words as on the plain runner.
namespace QTest {
template <> inline char* toString(const std::string& value) {
    return TestText(testsupport::Describe(value));
}
template <> inline char* toString(const std::vector<std::string>& value) {
    return TestText(testsupport::Describe(value));
}
template <> inline char* toString(const std::vector<int>& value) {
    return TestText(testsupport::Describe(value));
}
template <> inline char* toString(const std::vector<std::int64_t>& value) {
    return TestText(testsupport::Describe(value));
}
} // namespace QTest
#endif
