#include "app/widgets/report_list_view.h"
#include "app/widgets/standard_font.h"
#include "store/watch_list_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace tavrin;

// The list's column header is sized in the face it is drawn in, and still comes out as
// tall as Qt's own header, which measures its captions in bold.
class ReportListViewTest : public QObject {
    Q_OBJECT
private slots:
    void headerAsTallAsQtsOwn_data();
    void headerAsTallAsQtsOwn();
};

void ReportListViewTest::headerAsTallAsQtsOwn_data() {
    QTest::addColumn<bool>("programFont");
    QTest::newRow("the program's font") << true;
    QTest::newRow("the platform's font") << false;
}

void ReportListViewTest::headerAsTallAsQtsOwn() {
    QFETCH(bool, programFont);
    const QFont platformFont = QApplication::font();
    if (programFont)
        applyStandardFont(*qApp);
    WatchListModel model;
    ReportListView list;
    list.setModel(&model);
    QTableView plain;
    plain.setModel(&model);
    QCOMPARE(list.horizontalHeader()->sizeHint().height(), plain.horizontalHeader()->sizeHint().height());
    list.show();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(list.horizontalHeader()->height(), plain.horizontalHeader()->height());
    QApplication::setFont(platformFont);
}

QTEST_MAIN(ReportListViewTest)
#include "test_report_list_view.moc"
