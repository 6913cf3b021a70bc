#include "app/main_window/program_pictures.h"
#include "app/start_up_warm_up.h"

#include <QSqlDatabase>
#include <QTest>

using namespace tavrin;

// The start-up warm-up hands over what it prepared and leaves nothing of its own behind.
class StartUpWarmUpTest : public QObject {
    Q_OBJECT
private slots:
    void handsOverTheIconPicturesOnce();
    void leavesNoDatabaseConnectionBehind();
    void endsWithoutTheApplicationSignal();
};

void StartUpWarmUpTest::handsOverTheIconPicturesOnce() {
    StartUpWarmUp warmUp;
    const std::vector<QImage> pictures = warmUp.iconPictures();
    QCOMPARE(programIcon(pictures).availableSizes(), programIcon().availableSizes());
    QVERIFY(!pictures.empty());
    // A second call finds them taken and gives nothing rather than waiting for ever.
    QVERIFY(warmUp.iconPictures().empty());
}

void StartUpWarmUpTest::leavesNoDatabaseConnectionBehind() {
    {
        StartUpWarmUp warmUp;
        warmUp.applicationReady();
        warmUp.finish();
    }
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
}

void StartUpWarmUpTest::endsWithoutTheApplicationSignal() {
    // A program that fails before its application object exists must still end.
    StartUpWarmUp warmUp;
    warmUp.finish();
    warmUp.finish();
}

QTEST_MAIN(StartUpWarmUpTest)
#include "test_start_up_warm_up.moc"
