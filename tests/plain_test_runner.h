// A plain runner for test classes written for Qt Test, used where Qt is not
// available. It covers what the core's tests use: QCOMPARE, QVERIFY,
// QVERIFY2, QSKIP, QFAIL, tables of rows with QFETCH, initTestCase,
// cleanupTestCase, init and cleanup, and one main per test class. Each test function runs once per
// row; a failed check leaves the function (or the helper it is in) as in Qt Test. The last line of
// a run is "N passed, N failed" (", N skipped" when there are skips). It refuses to compare values
// of two types, and as Qt Test does, it fails when asked for a test function the class lacks.
//
// The list of test functions comes from a generated file that the build
// makes from the class's "private slots:" block and that the test source
// includes where Qt's meta-object code would go.
#pragma once

#include <any>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

struct QObject {};

#define Q_OBJECT friend int PlainTestMain(int argc, char** argv);
#define slots

namespace plaintest {

struct Row {
    std::string name;
    std::vector<std::any> values;

    // The column's type is checked when the row is read; a C string goes
    // into a std::string column as in Qt Test, where it becomes a QString.
    template <class T> Row& operator<<(const T& value) {
        if constexpr (std::is_convertible_v<const T&, const char*>) {
            values.emplace_back(std::string(value));
        } else {
            values.emplace_back(value);
        }
        return *this;
    }
};

struct Column {
    std::string name;
    const std::type_info* type;
};

struct State {
    std::vector<Column> columns;
    std::vector<Row> rows;
    const Row* row = nullptr;
    std::string current;
    bool failed = false;
    bool skipped = false;
};

inline State& Now() {
    static State state;
    return state;
}

inline void Report(const char* kind, const std::string& text, const char* file, int line) {
    std::printf("%s: %s %s\n   Loc: [%s(%d)]\n", kind, Now().current.c_str(), text.c_str(), file,
                line);
}

inline void Fail(const std::string& text, const char* file, int line) {
    Now().failed = true;
    Report("FAIL!  ", text, file, line);
}

// Both values have one type, as Qt 5's QCOMPARE demanded: a conversion would
// let a 64-bit count pass against a truncated expectation, or compare two C
// strings' addresses.
template <class A, class B>
bool Compare(const A& actual, const B& expected, const char* actualText, const char* expectedText,
             const char* file, int line) {
    static_assert(std::is_same_v<A, B>, "QCOMPARE compares two values of the same type");
    if (actual == expected) {
        return true;
    }
    Fail(std::string("Compared values are not the same\n   Actual   (") + actualText +
             "): " + testsupport::Describe(actual) + "\n   Expected (" + expectedText +
             "): " + testsupport::Describe(expected),
         file, line);
    return false;
}

inline bool Verify(bool condition, const char* text, const char* message, const char* file,
                   int line) {
    if (!condition) {
        Fail(std::string("'") + text + "' returned FALSE. (" + (message ? message : "") + ")", file,
             line);
    }
    return condition;
}

template <class T> T Fetch(const char* name, const char* file, int line) {
    const State& state = Now();
    for (std::size_t i = 0; i < state.columns.size(); ++i) {
        if (state.columns[i].name != name) {
            continue;
        }
        if (*state.columns[i].type != typeid(T)) {
            Fail(std::string("QFETCH type differs from the column's: ") + name, file, line);
        } else if (state.row == nullptr || i >= state.row->values.size()) {
            Fail(std::string("no value in this row for column ") + name, file, line);
        } else if (const T* value = std::any_cast<T>(&state.row->values[i])) {
            return *value;
        } else {
            Fail(std::string("the row's value has another type than column ") + name, file, line);
        }
        throw std::runtime_error("unusable test data");
    }
    Fail(std::string("no column ") + name, file, line);
    throw std::runtime_error("unusable test data");
}

template <class Test> using Function = void (Test::*)();

template <class Test> struct Case {
    const char* name;
    Function<Test> function;
    Function<Test> data;
};

// Qt Test's functions with a special meaning, where the class has them:
// before and after all tests, and before and after each test and row.
template <class Test> struct Frame {
    Function<Test> initTestCase = nullptr;
    Function<Test> cleanupTestCase = nullptr;
    Function<Test> init = nullptr;
    Function<Test> cleanup = nullptr;
};

struct Totals {
    int passed = 0;
    int failed = 0;
    int skipped = 0;
};

// Runs one function and tells whether it failed; a skip is noted in the
// state. Exceptions count as failures, as in Qt Test.
template <class Test> bool Call(Test& test, Function<Test> function) {
    State& state = Now();
    try {
        (test.*function)();
    } catch (const std::exception& error) {
        Fail(std::string("Caught unhandled exception: ") + error.what(), "", 0);
    } catch (...) {
        Fail("Caught unhandled exception", "", 0);
    }
    return !state.failed;
}

// One test case: init, the function unless init failed or skipped, and
// cleanup unless init failed.
template <class Test>
void RunCase(Test& test, const std::string& name, Function<Test> function, const Frame<Test>& frame,
             Totals& totals) {
    State& state = Now();
    state.current = name;
    state.failed = false;
    state.skipped = false;
    const bool ready = frame.init == nullptr || Call(test, frame.init);
    if (ready && !state.skipped && function != nullptr) {
        Call(test, function);
    }
    if (ready && frame.cleanup != nullptr) {
        Call(test, frame.cleanup);
    }
    if (state.failed) {
        ++totals.failed;
    } else if (state.skipped) {
        ++totals.skipped;
    } else {
        ++totals.passed;
        std::printf("PASS   : %s\n", name.c_str());
    }
}

template <class Test> bool Known(const std::vector<Case<Test>>& cases, const std::string& name) {
    for (const Case<Test>& c : cases) {
        if (name == c.name) {
            return true;
        }
    }
    return false;
}

// Every name asked for must be a test function; as in Qt Test, a name that
// is none fails the run before anything runs.
template <class Test>
bool AllKnown(const char* className, const std::vector<Case<Test>>& cases, int argc, char** argv) {
    bool known = true;
    for (int i = 1; i < argc; ++i) {
        if (!Known(cases, argv[i])) {
            std::fprintf(stderr, "Unknown test function: '%s' in %s.\n", argv[i], className);
            known = false;
        }
    }
    return known;
}

inline bool Selected(const char* name, int argc, char** argv) {
    if (argc < 2) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == name) {
            return true;
        }
    }
    return false;
}

// Runs the named functions, or all; every row of a table is its own case.
template <class Test>
void RunFunction(Test& test, const std::string& prefix, const Case<Test>& c,
                 const Frame<Test>& frame, Totals& totals) {
    State& state = Now();
    state.columns.clear();
    state.rows.clear();
    state.row = nullptr;
    if (c.data == nullptr) {
        RunCase(test, prefix + c.name + "()", c.function, frame, totals);
        return;
    }
    state.current = prefix + c.name + "_data()";
    state.failed = false;
    if (!Call(test, c.data)) {
        ++totals.failed;
        return;
    }
    const std::vector<Row> rows = state.rows;
    for (const Row& row : rows) {
        state.row = &row;
        RunCase(test, prefix + c.name + "(" + row.name + ")", c.function, frame, totals);
    }
}

// initTestCase and cleanupTestCase count as cases whether the class has
// them or not, so the totals equal Qt Test's for the same class.
template <class Test>
int RunAll(const char* className, const std::vector<Case<Test>>& cases, const Frame<Test>& frame,
           int argc, char** argv) {
    if (!AllKnown(className, cases, argc, argv)) {
        return 1;
    }
    Test test;
    Totals totals;
    const std::string prefix = std::string(className) + "::";
    std::printf("********* Start testing of %s *********\n", className);
    RunCase(test, prefix + "initTestCase()", frame.initTestCase, {}, totals);
    if (totals.failed == 0 && !Now().skipped) {
        for (const Case<Test>& c : cases) {
            if (Selected(c.name, argc, argv)) {
                RunFunction(test, prefix, c, frame, totals);
            }
        }
    }
    RunCase(test, prefix + "cleanupTestCase()", frame.cleanupTestCase, {}, totals);
    std::printf("********* Finished testing of %s *********\n", className);
    if (totals.skipped > 0) {
        std::printf("%d passed, %d failed, %d skipped\n", totals.passed, totals.failed,
                    totals.skipped);
    } else {
        std::printf("%d passed, %d failed\n", totals.passed, totals.failed);
    }
    std::fflush(stdout);
    return totals.failed == 0 ? 0 : 1;
}

} // namespace plaintest

namespace QTest {

template <class T> void addColumn(const char* name) {
    plaintest::Now().columns.push_back({name, &typeid(T)});
}

inline plaintest::Row& newRow(const char* name) {
    plaintest::Now().rows.push_back({name, {}});
    return plaintest::Now().rows.back();
}

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline plaintest::Row&
addRow(const char* format, ...) {
    char name[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(name, sizeof name, format, arguments);
    va_end(arguments);
    return newRow(name);
}

} // namespace QTest

#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!plaintest::Compare(actual, expected, #actual, #expected, __FILE__, __LINE__))         \
            return;                                                                                \
    } while (false)

#define QVERIFY2(condition, message)                                                               \
    do {                                                                                           \
        if (!plaintest::Verify(static_cast<bool>(condition), #condition, message, __FILE__,        \
                               __LINE__))                                                          \
            return;                                                                                \
    } while (false)

#define QVERIFY(condition) QVERIFY2(condition, nullptr)

#define QFAIL(message)                                                                             \
    do {                                                                                           \
        plaintest::Fail(message, __FILE__, __LINE__);                                              \
        return;                                                                                    \
    } while (false)

#define QSKIP(reason)                                                                              \
    do {                                                                                           \
        plaintest::Now().skipped = true;                                                           \
        plaintest::Report("SKIP   ", reason, __FILE__, __LINE__);                                  \
        return;                                                                                    \
    } while (false)

#define QFETCH(Type, name) Type name = plaintest::Fetch<Type>(#name, __FILE__, __LINE__)

#define QTEST_APPLESS_MAIN(TestClass)                                                              \
    int PlainTestMain(int argc, char** argv);                                                      \
    int main(int argc, char** argv) {                                                              \
        return PlainTestMain(argc, argv);                                                          \
    }
