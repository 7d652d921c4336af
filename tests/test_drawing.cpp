// Being written.
#include <QtTest>
class Placeholder : public QObject {
    Q_OBJECT
};
QTEST_APPLESS_MAIN(Placeholder)
#include "test_drawing.moc"
