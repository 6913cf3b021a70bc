/*
 * Drives the main window's stock commands end to end and checks what each user action leaves in
 * the stored records, the settings file, the watch-list model and the recorded messages and
 * balloons. The quote simulator process is started once per run and steered through admin URLs
 * that pin prices or add latency, hangs, dropped connections and malformed replies. Before every
 * test and data row, init clears the simulator, pins three prices and builds a fresh EditFixture
 * against it. The last test swaps the fixture for a whole Program that reads its data folder and
 * quote address from the environment, and records the real message boxes it shows.
 */
#include "app/main_window/main_window_names.h"
#include "app/program.h"
#include "monitor/alert_rules.h"
#include "tests/app/edit_fixture.h"
#include "tests/support/message_box_closer.h"
#include "tests/support/quote_sim_process.h"
#include "tests/support/scoped_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

using namespace tavrin;
namespace names = tavrin::main_window_names;

namespace {

// Converts this file's narrow UTF-8 literals, including the Chinese texts compared below, into
// QString.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Builds the Message a test expects to find in the fixture's recorded messages, so that text,
// caption, icon and owner are compared together.
Message message(const char* text, const char* caption, MessageIcon icon, MessageOwner owner) {
    return Message{u8(text), u8(caption), icon, owner};
}

// Caption and text shared by several refusals below, so each expected message is written with one
// spelling.
const char* const infoCaption = "信息：";
const char* const noQuoteText = "未能取得该股票的行情，无法添加。请检查股票代码和网络连接。";

// What a user sees of a message box the program shows.
} // namespace

// Adding, modifying and deleting stocks through the main window's edit row and
// menu, against a real database file, settings file and the quote simulator.
class StockCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // initTestCase starts the simulator once; init runs before every test function and every data
    // row, so each one starts from freshly pinned prices.
    void initTestCase();
    void init();
    void cleanup();

    void typingACodeOffersThePriceAndEnterAddsTheStock();
    void lookupStartsAtSixGbkBytes_data();
    void lookupStartsAtSixGbkBytes();
    void aStaleAnswerIsDropped();
    void aPriceTypedWhileWaitingIsKept();
    void refusedDuplicateAddChangesNothing();
    void typingAfterAnAddReplacesThePlaceholders();
    void addStoresTheStockWhenTheStateFileCannotBeWritten();
    void aStockAddedWhileTheStateFileIsBrokenIsCheckedOnItsStreak();
    void garbledReplyShowsTheErrorBox();
    void addRefusedWithoutAQuoteForTheCode_data();
    void addRefusedWithoutAQuoteForTheCode();
    void addRefusedWhenTheServiceIsUnreachable();
    void addRefusedWhileTheQuoteIsOnItsWay();
    void addOfAShortCodeResetsAndStoresNothing();
    void addStoresCleanedTexts_data();
    void addStoresCleanedTexts();
    void modifyActsOnTheTypedCode();
    void modifyStoresCleanedTexts_data();
    void modifyStoresCleanedTexts();
    void modifyRefusals_data();
    void modifyRefusals();
    void deleteRefusedWhileMonitoring();
    void deleteStopsRunningTimersAndNeedsASelection();
    void deleteRemovesTheSelectedIdAmongEqualCodes();
    void addStockMenuShowsTheEditRow();
    void failedDatabaseOperationsShowAnErrorBox_data();
    void failedDatabaseOperationsShowAnErrorBox();
    void theProgramWiresTheCommands();

private:
    // Fills the data table shared by the add and modify cleaning tests; both _data slots call it,
    // so both commands run the same rows.
    static void cleaningRows();
    // These look the boxes up through the fixture on every call, so they follow the fixture that
    // init has just rebuilt.
    QLineEdit* codeBox() const { return m_edit->box(names::codeBox); }
    QLineEdit* priceBox() const { return m_edit->box(names::purchasePriceBox); }
    QLineEdit* quantityBox() const { return m_edit->box(names::quantityBox); }
    // Buttons are found by object name and menu items by caption; some tests pass the name
    // constants and others the literal names.
    void click(const char* button) { m_edit->control<QPushButton>(button)->click(); }
    void trigger(const char* menuItem) { m_edit->window.action(u8(menuItem))->trigger(); }
    // Sets a fixed price for a code on the simulator; a null admin reply records a failure for the
    // current test.
    void pin(const char* code, const char* price) {
        QVERIFY(
            !m_sim.admin(QStringLiteral("/admin/price?code=%1&price=%2").arg(u8(code), u8(price))).isNull());
    }

    // m_sim lives for the whole run; m_edit is optional so it can be rebuilt for each test,
    // dropped in cleanup, or replaced in place as the unreachable-service test does.
    QuoteSimProcess m_sim;
    std::optional<EditFixture> m_edit;
};

void StockCommandsTest::initTestCase() {
    QVERIFY(m_sim.start());
}

void StockCommandsTest::init() {
    // Clearing first drops the faults and prices an earlier test set, so latency or hang modes do
    // not leak into the next test.
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/clear")), QByteArray("ok"));
    pin("600519", "1712.34");
    pin("002202", "8.76");
    pin("300750", "190.5");
    // The fixture is built after the prices are pinned, so its first lookup already sees them.
    m_edit.emplace(m_sim.baseUrl());
}

void StockCommandsTest::cleanup() {
    // Destroys the window and fixture after each test, so the next init starts from a new fixture.
    m_edit.reset();
}

void StockCommandsTest::typingACodeOffersThePriceAndEnterAddsTheStock() {
    QVERIFY(m_edit->showActive());
    codeBox()->setFocus();
    // Five characters do not start a lookup; the sixth keystroke does, and the answer then fills
    // the price box with the pinned price and moves the focus there.
    QTest::keyClicks(codeBox(), QStringLiteral("60051"));
    QVERIFY(!m_edit->stocks.isLookingUp());
    QTest::keyClick(codeBox(), '9');
    QTRY_COMPARE(priceBox()->text(), QStringLiteral("1712.34"));
    QTRY_VERIFY(priceBox()->hasFocus());
    // pendingName holds the name from the last accepted answer; the add stores it as mingcheng.
    QCOMPARE(m_edit->stocks.pendingName(), u8("贵州茅台"));

    // Return in the price box moves to the quantity box, which holds 00; Return there performs the
    // add.
    QTest::keyClick(priceBox(), Qt::Key_Return);
    QVERIFY(quantityBox()->hasFocus());
    QCOMPARE(quantityBox()->text(), QStringLiteral("00"));
    quantityBox()->selectAll();
    QTest::keyClicks(quantityBox(), QStringLiteral("300"));
    QTest::keyClick(quantityBox(), Qt::Key_Return);

    const std::vector<StockRecord> stored = m_edit->records();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].mingcheng, u8("贵州茅台"));
    QCOMPARE(stored[0].daima, QStringLiteral("600519"));
    QCOMPARE(stored[0].cjjg, QStringLiteral("1712.34"));
    QCOMPARE(stored[0].cjsl, QStringLiteral("300"));
    // A plain add leaves yjjg and yjnr empty and the suozai column null in the database row, which
    // rawField reads directly.
    QVERIFY(stored[0].yjjg.isEmpty() && stored[0].yjnr.isEmpty());
    QVERIFY(m_edit->rawField(stored[0].id, QStringLiteral("suozai")).isNull());

    // The add also writes per-stock settings keyed by the stock's name; these are the values the
    // untouched streak box and fall-alert option give.
    QCOMPARE(m_edit->settings.read(u"股票时间", u"贵州茅台"), QStringLiteral("3"));
    QCOMPARE(m_edit->settings.read(u"下跌预警", u"贵州茅台下跌预警"), u8("真"));
    QCOMPARE(m_edit->notifier.balloons(), QList<Balloon>{editBalloon("添加股票", "添加成功")});
    QVERIFY(m_edit->messages.shown.empty());

    // After an add the boxes hold placeholders: a space in the code and price boxes, 00 followed
    // by a space in the quantity box. The focus returns to the code box.
    QCOMPARE(priceBox()->text(), QStringLiteral(" "));
    QCOMPARE(quantityBox()->text(), QStringLiteral("00 "));
    QCOMPARE(codeBox()->text(), QStringLiteral(" "));
    QVERIFY(codeBox()->hasFocus());
    QCOMPARE(m_edit->model.rowCount(), 1);
    QCOMPARE(m_edit->model.cell(0, WatchListModel::Name), u8("贵州茅台"));
    // The refresh pass after the add fills the quote columns again.
    QTRY_COMPARE(m_edit->model.cell(0, WatchListModel::Price), QStringLiteral("1712.34"));
    // The pending name outlives the add.
    QCOMPARE(m_edit->stocks.pendingName(), u8("贵州茅台"));
}

// The threshold counts bytes in GBK, where each Chinese character takes two: 中文12 is 2+2+2 = 6
// bytes and looks up, 6005中 is 4+2 = 6 and looks up, and 60051中 is 5+2 = 7 and does not.
void StockCommandsTest::lookupStartsAtSixGbkBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("looksUp");
    QTest::newRow("six digits") << QStringLiteral("600519") << true;
    QTest::newRow("five digits") << QStringLiteral("60051") << false;
    QTest::newRow("seven digits") << QStringLiteral("6005190") << false;
    QTest::newRow("two Chinese characters and two digits") << u8("中文12") << true;
    QTest::newRow("five characters, six bytes") << u8("6005中") << true;
    QTest::newRow("six characters, seven bytes") << u8("60051中") << false;
}

void StockCommandsTest::lookupStartsAtSixGbkBytes() {
    QFETCH(QString, text);
    QFETCH(bool, looksUp);
    // latestRequest is compared with its value before setText, which shows whether this change
    // sent a new request.
    const quint64 before = m_edit->codeLookup.latestRequest();
    codeBox()->setText(text);
    QCOMPARE(m_edit->codeLookup.latestRequest() > before, looksUp);
    QCOMPARE(m_edit->stocks.isLookingUp(), looksUp);
}

void StockCommandsTest::aStaleAnswerIsDropped() {
    // Holding back the 600519 answer for 600 ms lets the box change to 002202 first, so the
    // earlier request is answered last.
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=latency&code=600519&ms=600")), QByteArray("ok"));
    QSignalSpy answers(&m_edit->codeLookup, &AsyncQuoteLookup::answered);
    QSignalSpy taken(&m_edit->stocks, &StockCommands::codeLookedUp);

    // The box changes to another code before the slow answer comes in.
    codeBox()->setText(QStringLiteral("600519"));
    codeBox()->setText(QStringLiteral("002202"));
    // Both requests are answered, but only the answer to the current request is taken: the late
    // 600519 answer reaches answered but not codeLookedUp.
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(taken.count(), 1);
    QCOMPARE(taken.at(0).at(0).toString(), QStringLiteral("002202"));
    QCOMPARE(priceBox()->text(), QStringLiteral("8.76"));
    QCOMPARE(m_edit->stocks.pendingName(), u8("金风科技"));

    // The box changes to a text that is no code at all.
    codeBox()->setText(QStringLiteral("600519"));
    // A five-digit text sends no lookup but still makes the pending 600519 request stale; its
    // answer is the third one, and dropping it leaves the earlier price, name and quotedCode in
    // place.
    codeBox()->setText(QStringLiteral("60051"));
    QTRY_COMPARE(answers.count(), 3);
    QCOMPARE(taken.count(), 1);
    QCOMPARE(priceBox()->text(), QStringLiteral("8.76"));
    QCOMPARE(m_edit->stocks.pendingName(), u8("金风科技"));
    QCOMPARE(m_edit->stocks.quotedCode(), QStringLiteral("002202"));
}

void StockCommandsTest::aPriceTypedWhileWaitingIsKept() {
    // A 400 ms delay leaves time to type a price before the answer arrives; the answer still sets
    // the pending name but keeps the typed price.
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=latency&code=600519&ms=400")), QByteArray("ok"));
    QSignalSpy taken(&m_edit->stocks, &StockCommands::codeLookedUp);
    codeBox()->setText(QStringLiteral("600519"));
    priceBox()->setText(QStringLiteral("1700"));
    QVERIFY(taken.wait(10000));
    QCOMPARE(priceBox()->text(), QStringLiteral("1700"));
    QCOMPARE(m_edit->stocks.pendingName(), u8("贵州茅台"));
}

void StockCommandsTest::refusedDuplicateAddChangesNothing() {
    // The stock is already stored with existing settings, so the add below must be refused as a
    // duplicate.
    m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"), QStringLiteral("1500"), QStringLiteral("10"));
    QVERIFY(m_edit->settings.write(u"股票时间", u"贵州茅台", u"3"));
    QVERIFY(m_edit->settings.write(u"下跌预警", u"贵州茅台下跌预警", u"真"));
    const std::vector<StockRecord> before = m_edit->records();

    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    // Streak, alert and quantity are changed in the edit row, so if the refused add wrote
    // anything, the settings checked below would differ.
    m_edit->control<QComboBox>(names::streakBox)->setCurrentText(QStringLiteral("8"));
    m_edit->control<QCheckBox>(names::fallAlertOption)->setChecked(false);
    quantityBox()->setText(QStringLiteral("200"));
    click(names::addButton);

    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{message("已存在，请重新添加或修改", infoCaption, MessageIcon::None,
                                          MessageOwner::MainWindow)});
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    QCOMPARE(m_edit->records(), before);
    // A refused add writes nothing anywhere: the stock's settings stay as they were.
    QCOMPARE(m_edit->settings.read(u"股票时间", u"贵州茅台"), QStringLiteral("3"));
    QCOMPARE(m_edit->settings.read(u"下跌预警", u"贵州茅台下跌预警"), u8("真"));
    QCOMPARE(codeBox()->text(), QStringLiteral("600519"));
    // The edit row keeps everything that was typed, so the user can correct it without typing it
    // again.
    QCOMPARE(priceBox()->text(), QStringLiteral("1712.34"));
    QCOMPARE(quantityBox()->text(), QStringLiteral("200"));
}

void StockCommandsTest::typingAfterAnAddReplacesThePlaceholders() {
    QVERIFY(m_edit->showActive());
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    click(names::addButton);
    QCOMPARE(m_edit->records().size(), size_t(1));
    QCOMPARE(codeBox()->text(), QStringLiteral(" "));
    QTRY_VERIFY(codeBox()->hasFocus());

    // The placeholders stay, but whatever the user types replaces them.
    QTest::keyClicks(codeBox(), QStringLiteral("600036"));
    // Typed text replaces the placeholder space instead of following it.
    QCOMPARE(codeBox()->text(), QStringLiteral("600036"));
    QTRY_VERIFY(priceBox()->hasFocus());
    QTest::keyClicks(priceBox(), QStringLiteral("1680.50"));
    QCOMPARE(priceBox()->text(), QStringLiteral("1680.50"));
    QTest::keyClick(priceBox(), Qt::Key_Return);
    QTRY_VERIFY(quantityBox()->hasFocus());
    // The quantity placeholder is back after the first add, and the typed 1000 replaces it
    // entirely.
    QCOMPARE(quantityBox()->text(), QStringLiteral("00 "));
    QTest::keyClicks(quantityBox(), QStringLiteral("1000"));
    QCOMPARE(quantityBox()->text(), QStringLiteral("1000"));
    QTest::keyClick(quantityBox(), Qt::Key_Return);

    const std::vector<StockRecord> stored = m_edit->records();
    QCOMPARE(stored.size(), size_t(2));
    QCOMPARE(stored[1].daima, QStringLiteral("600036"));
    QCOMPARE(stored[1].cjjg, QStringLiteral("1680.50"));
    QCOMPARE(stored[1].cjsl, QStringLiteral("1000"));
}

void StockCommandsTest::addStoresTheStockWhenTheStateFileCannotBeWritten() {
    // A folder where the state file should be: nothing can be written there.
    QVERIFY(QDir().mkpath(m_edit->data.settingsFile()));
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    click(names::addButton);

    const std::vector<StockRecord> stored = m_edit->records();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].daima, QStringLiteral("600519"));
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    // Instead of the success balloon there is one warning naming gupiao.ini, and the new row still
    // appears in the model.
    QCOMPARE(m_edit->messages.shown.size(), size_t(1));
    QCOMPARE(m_edit->messages.shown[0].icon, MessageIcon::Warning);
    QVERIFY(m_edit->messages.shown[0].text.contains(u"gupiao.ini"));
    QCOMPARE(m_edit->model.rowCount(), 1);
}

void StockCommandsTest::aStockAddedWhileTheStateFileIsBrokenIsCheckedOnItsStreak() {
    QVERIFY(QDir().mkpath(m_edit->data.settingsFile()));
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    m_edit->control<QComboBox>(names::streakBox)->setCurrentText(QStringLiteral("5"));
    click(names::addButton);
    QCOMPARE(m_edit->messages.shown.size(), size_t(1));
    // inMemory shows that the alert state kept the add's values in memory after the failed file
    // write.
    QVERIFY(m_edit->alertState.inMemory());

    // The alert check on the state the add left in memory: five rises in a row, not
    // the three a stock without a streak length gets, raise the streak alert.
    test::RecordingNotifier notifier;
    test::RecordingSoundPlayer sounds;
    test::RecordingLog log;
    // AlertRules checks against the fixture's alert state, and the recording notifier, sound
    // player and log collect what it produces, so rising sounds can be counted.
    AlertRules rules(m_edit->alertState, notifier, sounds, log);
    const auto risen = [&] {
        return std::count_if(sounds.sounds().cbegin(), sounds.sounds().cend(),
                             [](Sound sound) { return sound == Sound::Rising; });
    };
    AlertRow row;
    row.name = m_edit->records().at(0).mingcheng;
    // Prices 11 to 15 rise on every check, and only the fifth check plays one Rising sound,
    // matching the streak of 5 chosen in the edit row.
    for (int check = 1; check <= 5; ++check) {
        row.price = QString::number(10 + check);
        QVERIFY(!rules.check({row}, AlertOptions{}));
        QCOMPARE(risen(), check == 5 ? 1 : 0);
    }
}

void StockCommandsTest::garbledReplyShowsTheErrorBox() {
    // The many-fields fault garbles the reply for 600519; the lookup then shows the error box and
    // leaves no pending name.
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=many-fields&code=600519")), QByteArray("ok"));
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{message("对不起，获取股票信息错误，请检查股票代码。", "错误：",
                                          MessageIcon::Error, MessageOwner::MainWindow)});
    QVERIFY(m_edit->stocks.pendingName().isEmpty());
}

// Each row gives a lookup that yields no usable quote: two codes the simulator does not quote, and
// two faults on a code it does.
void StockCommandsTest::addRefusedWithoutAQuoteForTheCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fault");
    QTest::newRow("no market prefix") << QStringLiteral("123456") << QString();
    QTest::newRow("a space and five digits") << QStringLiteral(" 60051") << QString();
    QTest::newRow("reply for another code") << QStringLiteral("600519") << QStringLiteral("other-code");
    QTest::newRow("connection dropped") << QStringLiteral("600519") << QStringLiteral("drop");
}

void StockCommandsTest::addRefusedWithoutAQuoteForTheCode() {
    QFETCH(QString, code);
    QFETCH(QString, fault);
    // The stock looked up before must not lend its name to this code.
    QVERIFY(m_edit->enterCode(QStringLiteral("002202")));
    // The successful 002202 lookup fills the name and price first, so the test can show that the
    // name is not reused.
    QCOMPARE(m_edit->stocks.pendingName(), u8("金风科技"));
    if (!fault.isEmpty())
        QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=%1&code=%2").arg(fault, code)),
                 QByteArray("ok"));
    QVERIFY(m_edit->enterCode(code));
    // The failed lookup clears the pending name but leaves the old price in the box, so the add is
    // refused because there is no name, not because there is no price.
    QVERIFY(m_edit->stocks.pendingName().isEmpty());
    QCOMPARE(priceBox()->text(), QStringLiteral("8.76"));

    click("添加按钮");
    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{
                 message(noQuoteText, infoCaption, MessageIcon::Warning, MessageOwner::MainWindow)});
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    QVERIFY(m_edit->records().empty());
    // A refused add writes no settings file at all.
    QVERIFY(!QFile::exists(m_edit->settings.path()));
    QCOMPARE(codeBox()->text(), code);
}

void StockCommandsTest::addRefusedWhenTheServiceIsUnreachable() {
    // The fixture is replaced in place with one pointed at an address that cannot be reached;
    // cleanup still resets it.
    m_edit.emplace(QString::fromLatin1(unreachableBaseUrl()));
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    QVERIFY(m_edit->stocks.pendingName().isEmpty());
    click("添加按钮");
    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{
                 message(noQuoteText, infoCaption, MessageIcon::Warning, MessageOwner::MainWindow)});
    QVERIFY(m_edit->records().empty());
    QVERIFY(!QFile::exists(m_edit->settings.path()));
}

void StockCommandsTest::addRefusedWhileTheQuoteIsOnItsWay() {
    // The hang fault keeps the request open, so isLookingUp is still true when the add is clicked,
    // and the add is refused with an information box.
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=hang&code=600519")), QByteArray("ok"));
    codeBox()->setText(QStringLiteral("600519"));
    QVERIFY(m_edit->stocks.isLookingUp());
    click("添加按钮");
    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{message("正在取得该股票的行情，请稍候再添加。", infoCaption,
                                          MessageIcon::Information, MessageOwner::MainWindow)});
    QVERIFY(m_edit->records().empty());
    QVERIFY(!QFile::exists(m_edit->settings.path()));
}

// The seeded stock gives the model a row whose price refresh can be checked after the reset.
void StockCommandsTest::addOfAShortCodeResetsAndStoresNothing() {
    m_edit->seed(u8("金风科技"), QStringLiteral("002202"));
    QVERIFY(m_edit->enterCode(QStringLiteral("600519")));
    // The code is cut to five digits after a good lookup. The add then stores nothing and shows
    // nothing, but it still resets the edit row and refreshes the list.
    codeBox()->setText(QStringLiteral("60051"));
    click("添加按钮");
    QVERIFY(m_edit->messages.shown.empty());
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    QCOMPARE(m_edit->records().size(), size_t(1));
    QVERIFY(!QFile::exists(m_edit->settings.path()));
    QCOMPARE(priceBox()->text(), QStringLiteral(" "));
    QCOMPARE(quantityBox()->text(), QStringLiteral("00 "));
    QCOMPARE(codeBox()->text(), QStringLiteral(" "));
    QCOMPARE(m_edit->model.rowCount(), 1);
    QTRY_COMPARE(m_edit->model.cell(0, WatchListModel::Price), QStringLiteral("8.76"));
}

// In these rows, leading, trailing and inner spaces, including the full-width space, are removed
// from both texts; 00 is stored as 00; text that is not a number only loses its spaces.
void StockCommandsTest::cleaningRows() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("storedPrice");
    QTest::addColumn<QString>("storedQuantity");
    QTest::newRow("spaces before and after") << u8(" 12.5 ") << u8("  100 ") << u8("12.5") << u8("100");
    QTest::newRow("full-width spaces inside") << u8("12　.5") << u8("1　0 0") << u8("12.5") << u8("100");
    QTest::newRow("quantity 00 stays 00") << u8("9") << u8("00") << u8("9") << u8("00");
    QTest::newRow("quantity 00 and a space") << u8("9") << u8("00 ") << u8("9") << u8("00");
    // x 1 loses its inner space and becomes x1, so spaces are removed even when the text is not a
    // number.
    QTest::newRow("no number is kept as typed") << u8("abc") << u8("x 1") << u8("abc") << u8("x1");
}

void StockCommandsTest::addStoresCleanedTexts_data() {
    cleaningRows();
}

void StockCommandsTest::addStoresCleanedTexts() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, storedPrice);
    QFETCH(QString, storedQuantity);
    QVERIFY(m_edit->enterCode(QStringLiteral("300750")));
    priceBox()->setText(price);
    quantityBox()->setText(quantity);
    click("添加按钮");
    const std::vector<StockRecord> stored = m_edit->records();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].mingcheng, u8("宁德时代"));
    QCOMPARE(stored[0].cjjg, storedPrice);
    QCOMPARE(stored[0].cjsl, storedQuantity);
}

void StockCommandsTest::modifyActsOnTheTypedCode() {
    // The first row is selected but the code typed belongs to the second, so modify must find its
    // row by the typed code, not by the selection.
    const QString maotai = m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"), QStringLiteral("1500"));
    const QString jinfeng = m_edit->seed(u8("金风科技"), QStringLiteral("002202"), QStringLiteral("9.1"));
    const std::vector<StockRecord> before = m_edit->records();
    m_edit->select(0);
    QVERIFY(m_edit->enterCode(QStringLiteral("002202")));
    priceBox()->setText(QStringLiteral("8.2"));
    quantityBox()->setText(QStringLiteral("500"));
    click("按钮2");

    const std::vector<StockRecord> after = m_edit->records();
    QCOMPARE(after.size(), size_t(2));
    // The selected first row stays exactly as it was; the second keeps its id and mingcheng and
    // gets the new cjjg and cjsl.
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[1].id, jinfeng);
    QCOMPARE(after[1].cjjg, QStringLiteral("8.2"));
    QCOMPARE(after[1].cjsl, QStringLiteral("500"));
    QCOMPARE(after[1].mingcheng, before[1].mingcheng);
    QCOMPARE(m_edit->notifier.balloons(), QList<Balloon>{editBalloon("修改股票", "修改成功")});
    QVERIFY(m_edit->messages.shown.empty());
    QCOMPARE(codeBox()->text(), QStringLiteral(" "));
    QCOMPARE(priceBox()->text(), QStringLiteral(" "));
    QCOMPARE(quantityBox()->text(), QStringLiteral("00 "));
    // Cost shows the new price at once, while Price fills only after the refresh pass that follows
    // the modify.
    QCOMPARE(m_edit->model.cell(1, WatchListModel::Cost), QStringLiteral("8.2"));
    QTRY_COMPARE(m_edit->model.cell(1, WatchListModel::Price), QStringLiteral("8.76"));
    Q_UNUSED(maotai);
}

void StockCommandsTest::modifyStoresCleanedTexts_data() {
    cleaningRows();
}

void StockCommandsTest::modifyStoresCleanedTexts() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, storedPrice);
    QFETCH(QString, storedQuantity);
    m_edit->seed(u8("宁德时代"), QStringLiteral("300750"), QStringLiteral("180"), QStringLiteral("100"));
    m_edit->select(0);
    QVERIFY(m_edit->enterCode(QStringLiteral("300750")));
    priceBox()->setText(price);
    quantityBox()->setText(quantity);
    click("按钮2");
    const std::vector<StockRecord> stored = m_edit->records();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].cjjg, storedPrice);
    QCOMPARE(stored[0].cjsl, storedQuantity);
}

// Each row is a modify that must be refused; a row of -1 selects nothing.
void StockCommandsTest::modifyRefusals_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<Message>("expected");
    QTest::newRow("no row selected") << -1 << u8("600519") << u8("100")
                                     << message("请选择要修改的用户。", "系统提示", MessageIcon::Information,
                                                MessageOwner::MainWindow);
    QTest::newRow("code not stored") << 0 << u8("300750") << u8("100")
                                     << message("没有找到", infoCaption, MessageIcon::None,
                                                MessageOwner::None);
    // The code is compared as typed, so a trailing space means no stored row matches.
    QTest::newRow("code with a trailing space")
        << 0 << u8("600519 ") << u8("100")
        << message("没有找到", infoCaption, MessageIcon::None, MessageOwner::None);
    // A null quantity text makes the modify refuse with a warning.
    QTest::newRow("quantity box emptied")
        << 0 << u8("600519") << QString()
        << message("买入数量为空，未作修改。", infoCaption, MessageIcon::Warning, MessageOwner::MainWindow);
}

void StockCommandsTest::modifyRefusals() {
    QFETCH(int, row);
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(Message, expected);
    m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"), QStringLiteral("1500"), QStringLiteral("10"));
    const std::vector<StockRecord> before = m_edit->records();
    m_edit->select(row);
    codeBox()->setText(code);
    priceBox()->setText(QStringLiteral("1600"));
    quantityBox()->setText(quantity);
    click("按钮2");
    // Every refusal shows exactly the expected message, stores nothing and leaves the typed price
    // in the box.
    QCOMPARE(m_edit->messages.shown, std::vector<Message>{expected});
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    QCOMPARE(m_edit->records(), before);
    QCOMPARE(priceBox()->text(), QStringLiteral("1600"));
}

void StockCommandsTest::deleteRefusedWhileMonitoring() {
    m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"));
    const std::vector<StockRecord> before = m_edit->records();
    // Clicking the monitor button starts monitoring, which its changed caption shows; a delete is
    // then refused, and both timers keep the monitoring period.
    m_edit->window.monitorButton()->click();
    QCOMPARE(m_edit->window.monitorButton()->text(), u8("停止监控"));
    m_edit->select(0);
    trigger("删除所选");
    QCOMPARE(m_edit->messages.shown,
             std::vector<Message>{
                 message("请先停止刷新再删除。", "警告", MessageIcon::None, MessageOwner::MainWindow)});
    QCOMPARE(m_edit->records(), before);
    QCOMPARE(timerPeriod(*m_edit->window.monitorTimer()), MonitoringCycle::kPeriodMs);
    QCOMPARE(timerPeriod(*m_edit->window.colourTimer()), MonitoringCycle::kPeriodMs);
}

void StockCommandsTest::deleteStopsRunningTimersAndNeedsASelection() {
    m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"));
    const std::vector<StockRecord> before = m_edit->records();
    // Both timers run at the monitoring period, yet with no selection the delete still stops them
    // (period 0) and resets the monitor button before it refuses.
    setTimerPeriod(*m_edit->window.monitorTimer(), MonitoringCycle::kPeriodMs);
    setTimerPeriod(*m_edit->window.colourTimer(), MonitoringCycle::kPeriodMs);
    m_edit->select(-1);
    trigger("删除所选");
    QCOMPARE(m_edit->messages.shown, std::vector<Message>{message("什么都没选中，你删什么删", infoCaption,
                                                                  MessageIcon::None, MessageOwner::None)});
    QCOMPARE(timerPeriod(*m_edit->window.monitorTimer()), 0);
    QCOMPARE(timerPeriod(*m_edit->window.colourTimer()), 0);
    QCOMPARE(m_edit->window.monitorButton()->text(), u8("执行监控"));
    QCOMPARE(m_edit->records(), before);
}

void StockCommandsTest::deleteRemovesTheSelectedIdAmongEqualCodes() {
    // Two rows share code 600519, so the delete must remove the selected id, the second row, and
    // not the first row with that code.
    const QString first = m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"), QStringLiteral("1500"));
    const QString second = m_edit->seed(u8("贵州茅台"), QStringLiteral("600519"), QStringLiteral("1600"));
    const QString third = m_edit->seed(u8("金风科技"), QStringLiteral("002202"));
    std::vector<StockRecord> expected = m_edit->records();
    // The expected result is the stored rows without index 1, which is compared with what remains
    // after the delete.
    expected.erase(expected.begin() + 1);
    m_edit->select(1);
    QCOMPARE(m_edit->model.cell(1, WatchListModel::Id), second);
    trigger("删除所选");
    QCOMPARE(m_edit->records(), expected);
    QVERIFY(m_edit->messages.shown.empty());
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    QCOMPARE(m_edit->model.rowCount(), 2);
    QCOMPARE(m_edit->model.cell(0, WatchListModel::Id), first);
    QCOMPARE(m_edit->model.cell(1, WatchListModel::Id), third);
}

void StockCommandsTest::addStockMenuShowsTheEditRow() {
    QVERIFY(m_edit->showActive());
    // The shown window is 219 pixels tall at first; the add-stock item sets it to kEditRowHeight
    // and moves the focus to the code box, even though the list had it.
    QCOMPARE(m_edit->window.frameGeometry().height(), 219);
    m_edit->window.watchListView()->setFocus();
    trigger("添加股票");
    QCOMPARE(m_edit->window.frameGeometry().height(), StockCommands::kEditRowHeight);
    QVERIFY(codeBox()->hasFocus());
}

// Each row installs SQL that makes the command's database step fail: a trigger that aborts the
// insert, update or delete, or a dropped table.
void StockCommandsTest::failedDatabaseOperationsShowAnErrorBox_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sql");
    QTest::newRow("add: insert refused") << u8("add")
                                         << u8("CREATE TRIGGER refuse BEFORE INSERT ON gupiao "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("add: table gone") << u8("add") << u8("DROP TABLE gupiao");
    QTest::newRow("modify: update refused") << u8("modify")
                                            << u8("CREATE TRIGGER refuse BEFORE UPDATE ON gupiao "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("delete: delete refused") << u8("delete")
                                            << u8("CREATE TRIGGER refuse BEFORE DELETE ON gupiao "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

void StockCommandsTest::failedDatabaseOperationsShowAnErrorBox() {
    QFETCH(QString, command);
    QFETCH(QString, sql);
    m_edit->seed(u8("金风科技"), QStringLiteral("002202"), QStringLiteral("9"), QStringLiteral("100"));
    const std::vector<StockRecord> before = m_edit->records();
    // The add uses the unstored 600519 so it passes the duplicate check and reaches the insert;
    // modify and delete act on the seeded 002202.
    QVERIFY(m_edit->enterCode(command == u"add" ? QStringLiteral("600519") : QStringLiteral("002202")));
    // The failing SQL is installed after the lookup, so only the command's own database step
    // fails.
    QVERIFY(m_edit->execSql(sql));
    m_edit->select(0);
    if (command == u"add")
        click("添加按钮");
    else if (command == u"modify")
        click("按钮2");
    else
        trigger("删除所选");

    QCOMPARE(m_edit->messages.shown.size(), size_t(1));
    const Message& shown = m_edit->messages.shown[0];
    QCOMPARE(shown.caption, u8("错误："));
    QCOMPARE(shown.icon, MessageIcon::Error);
    QCOMPARE(shown.owner, MessageOwner::MainWindow);
    // A Chinese sentence of what failed and what was kept; the driver's English detail is not shown.
    QVERIFY2(shown.text.contains(u8("股票数据库")) && shown.text.contains(u8("未作任何更改")),
             qPrintable(shown.text));
    // The driver's detail contains the trigger's refused text or the word table, and neither may
    // reach the user.
    QVERIFY2(!shown.text.contains(u"refused") && !shown.text.contains(u"table"), qPrintable(shown.text));
    QVERIFY(m_edit->notifier.balloons().isEmpty());
    // The unchanged-records check runs only for the trigger rows; after the table is dropped there
    // are no records to compare.
    if (!sql.startsWith(u"DROP"))
        QCOMPARE(m_edit->records(), before);
}

void StockCommandsTest::theProgramWiresTheCommands() {
    // The fixture is dropped first, so only the Program's own window and database exist during
    // this test.
    m_edit.reset();
    QTemporaryDir data;
    // ScopedEnv sets the data folder and quote address for the Program and puts them back when the
    // function ends, after the Program has been destroyed.
    const ScopedEnv dataDir("TAVRIN_DATA_DIR", data.path().toLocal8Bit());
    const ScopedEnv quoteUrl("TAVRIN_QUOTE_URL", m_sim.baseUrl().toLatin1());
    {
        Program program{QIcon()};
        program.start();
        MainWindow& window = program.window();
        window.show();
        // The ticker bar comes once the main window has painted, and the offscreen platform
        // activates every window it shows: ours is activated after that.
        QTRY_VERIFY(std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* widget) {
            return widget->objectName() == QStringLiteral("TickerBar") && widget->isVisible();
        }));
        // The window is activated after the ticker bar shows, because the offscreen platform
        // activates each window it shows and would otherwise leave the ticker bar active.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The closer collects each message box shown for the window in seen, where text, caption,
        // icon, owner and button count are checked.
        MessageBoxCloser closer(&window);
        auto* code = window.control<QLineEdit>(names::codeBox);
        auto* price = window.control<QLineEdit>(names::purchasePriceBox);
        auto* quantity = window.control<QLineEdit>(names::quantityBox);

        window.action(names::addStockCommand)->trigger();
        // In the real program the add-stock item grows the window to 270 pixels.
        QCOMPARE(window.frameGeometry().height(), 270);
        QTest::keyClicks(code, QStringLiteral("002202"));
        QTRY_COMPARE(price->text(), QStringLiteral("8.76"));
        QTRY_VERIFY(price->hasFocus());
        QTest::keyClick(price, Qt::Key_Return);
        QVERIFY(quantity->hasFocus());
        // Return in the quantity box without typing stores the 00 it holds, as the Quantity cell
        // shows.
        QTest::keyClick(quantity, Qt::Key_Return);
        QCOMPARE(window.watchListModel()->rowCount(), 1);
        QCOMPARE(window.watchListModel()->cell(0, WatchListModel::Name), u8("金风科技"));
        QCOMPARE(window.watchListModel()->cell(0, WatchListModel::Quantity), QStringLiteral("00"));
        QCOMPARE(program.settings().read(u"股票时间", u"金风科技"), QStringLiteral("3"));
        QVERIFY(closer.seen.empty());

        // A duplicate brings up a real message box, owned by the window, with one button.
        code->setText(QStringLiteral("002202"));
        // Waiting for the price means the lookup has answered before the add; otherwise the add
        // would be refused as still waiting.
        QTRY_COMPARE(price->text(), QStringLiteral("8.76"));
        window.control<QPushButton>(names::addButton)->click();
        QCOMPARE(closer.seen.size(), size_t(1));
        QCOMPARE(closer.seen[0].text, u8("已存在，请重新添加或修改"));
        QCOMPARE(closer.seen[0].caption, u8("信息："));
        QCOMPARE(closer.seen[0].icon, QMessageBox::NoIcon);
        QVERIFY(closer.seen[0].ownedByWindow);
        QCOMPARE(closer.seen[0].buttons, 1);

        // Modify without a selection: the information box of its own caption.
        window.watchListView()->clearSelection();
        window.control<QPushButton>(names::modifyButton)->click();
        QCOMPARE(closer.seen.size(), size_t(2));
        QCOMPARE(closer.seen[1].caption, u8("系统提示"));
        QCOMPARE(closer.seen[1].icon, QMessageBox::Information);

        // Selecting the only row and deleting it removes it from both the model and the database.
        window.watchListView()->selectRow(0);
        window.action(names::deleteStockCommand)->trigger();
        QCOMPARE(window.watchListModel()->rowCount(), 0);
        QVERIFY(program.database().loadAll().records.empty());
    }
}

QTEST_MAIN(StockCommandsTest)
#include "test_stock_commands.moc"
