// A check of the plain runner itself, built only where it stands in for Qt
// Test: every kind of outcome once, and CTest compares the closing totals.
// A runner that let a failure pass or ran on after a failed check would
// change them.
#include "test_support.h"

#include <stdexcept>
#include <string>

namespace {

int inits = 0;
int cleanups = 0;
bool ranOnAfterAFailure = false;

void FailingHelper() {
    QVERIFY(1 + 1 == 3);
}

} // namespace

class PlainRunnerCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void passes();
    void failedCompare();
    void failedVerify();
    void failureInAHelper();
    void skipped();
    void table_data();
    void table();
    void exception();
    void cleanupTestCase();
};

void PlainRunnerCheck::initTestCase() {
    QCOMPARE(inits, 0);
}

void PlainRunnerCheck::init() {
    ++inits;
}

void PlainRunnerCheck::cleanup() {
    ++cleanups;
}

void PlainRunnerCheck::passes() {
    QCOMPARE(std::string("xo"), std::string("xo"));
    QVERIFY(true);
}

void PlainRunnerCheck::failedCompare() {
    QCOMPARE(2 + 2, 5);
    ranOnAfterAFailure = true;
}

void PlainRunnerCheck::failedVerify() {
    QVERIFY2(false, "on purpose");
    ranOnAfterAFailure = true;
}

void PlainRunnerCheck::failureInAHelper() {
    FailingHelper();
}

void PlainRunnerCheck::skipped() {
    QSKIP("on purpose");
    ranOnAfterAFailure = true;
}

void PlainRunnerCheck::table_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<std::string>("text");
    QTest::newRow("equal") << 7 << std::string("7");
    QTest::newRow("different") << 8 << std::string("9");
}

void PlainRunnerCheck::table() {
    QFETCH(int, value);
    QFETCH(std::string, text);
    QCOMPARE(std::to_string(value), text);
}

void PlainRunnerCheck::exception() {
    throw std::runtime_error("on purpose");
}

// Eight cases ran between initTestCase and here, each inside init and cleanup.
void PlainRunnerCheck::cleanupTestCase() {
    QCOMPARE(inits, 8);
    QCOMPARE(cleanups, 8);
    QVERIFY(!ranOnAfterAFailure);
}

QTEST_APPLESS_MAIN(PlainRunnerCheck)
#include "plain_runner_check.moc"
