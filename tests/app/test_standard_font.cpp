/*
 * Checks how the program's font families are chosen: standardFontFamilies is fed a fixed
 * preference list with different installed sets, and applyStandardFont is applied to the live
 * application, whose resolved face must match what a longer family list resolves to.
 */
#include "app/widgets/standard_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace tavrin;

namespace {
const QStringList preferred{"Noto Sans CJK SC", "WenQuanYi Micro Hei", "SimSun", "DejaVu Sans"};
} // namespace

// The program's face: the first preferred family installed, alone, so that Qt does not
// sort every font for fallbacks before the first text; the whole list when none is.
class StandardFontTest : public QObject {
    Q_OBJECT
private slots:
    void familiesChosen_data();
    void familiesChosen();
    void theFaceDrawnIsTheOneTheWholeListGives();
};

void StandardFontTest::familiesChosen_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("expected");
    // The installed order does not matter: the earliest match in the preferred list wins.
    QTest::newRow("first installed") << QStringList{"DejaVu Sans", "Noto Sans CJK SC", "SimSun"}
                                     << QStringList{"Noto Sans CJK SC"};
    QTest::newRow("a later one") << QStringList{"Liberation Serif", "SimSun"} << QStringList{"SimSun"};
    // Matching ignores letter case, and the result keeps the preferred list's spelling.
    QTest::newRow("names in another case")
        << QStringList{"wenquanyi micro hei"} << QStringList{"WenQuanYi Micro Hei"};
    QTest::newRow("none installed") << QStringList{"Liberation Serif"} << preferred;
    QTest::newRow("empty font database") << QStringList{} << preferred;
}

void StandardFontTest::familiesChosen() {
    QFETCH(QStringList, installed);
    QFETCH(QStringList, expected);
    QCOMPARE(standardFontFamilies(preferred, installed), expected);
}

void StandardFontTest::theFaceDrawnIsTheOneTheWholeListGives() {
    QFont wholeList = QApplication::font();
    // The platform default is read before applyStandardFont replaces the application font, so both
    // fonts end on the same fallback.
    wholeList.setFamilies({"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Microsoft YaHei", "SimSun",
                           QApplication::font().family()});
    wholeList.setPixelSize(12);
    applyStandardFont(*qApp);
    const QFont chosen = QApplication::font();
    QCOMPARE(chosen.pixelSize(), 12);
    QCOMPARE(QFontInfo(chosen).family(), QFontInfo(wholeList).family());
    // The single-family result can only be checked when the first preferred family is installed.
    if (QFontDatabase::hasFamily("Noto Sans CJK SC"))
        QCOMPARE(chosen.families(), QStringList{"Noto Sans CJK SC"});
}

QTEST_MAIN(StandardFontTest)
#include "test_standard_font.moc"
