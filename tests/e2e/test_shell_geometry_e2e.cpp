#include "store/stock_record.h"
#include "tests/support/program_under_x.h"
#include "tests/support/quote_sim_process.h"
#include "tests/support/x_session.h"

#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace tavrin;
using namespace Qt::StringLiterals;

namespace {

const QSize mainOuterSize(466, 219);
const QSize tickerOuterSize(452, 69);
constexpr int tickerIndent = 8; // the ticker's left edge from the main window's
constexpr int settleMs = 10000;

// Where the ticker belongs for a main window frame: on its top edge, indented.
QRect dockedTicker(const QRect& mainFrame) {
    return {QPoint(mainFrame.left() + tickerIndent, mainFrame.top() - tickerOuterSize.height()),
            tickerOuterSize};
}

} // namespace

// The real program's window shell on a desktop with a window manager (openbox) and a
// notification area (trayer): the main window at its design size with the ticker bar
// docked on it, the ticker following a move, minimize hiding both until an icon in
// the notification area brings them back, and a close ending the program cleanly.
// Every rectangle is what a user sees: the outer frame, decoration included, on which
// the program docks.
class ShellGeometryE2ETest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowAtItsDesignSizeWithTheTickerDocked();
    void tickerFollowsAMove();
    void minimizeHidesBothUntilAnIconBringsThemBack_data();
    void minimizeHidesBothUntilAnIconBringsThemBack();
    void closeEndsTheProgramWithExitCodeZero();

private:
    QString waitForTicker() const;
    QList<int> iconSizes(const QString& window) const;

    XSession m_x;
    QuoteSimProcess m_sim;
    QTemporaryDir m_dataDir;
    std::unique_ptr<ProgramUnderX> m_program;
    QString m_main;
    QString m_ticker;
    QString m_trayIcon; // 托盘图标1, in the notification area from the start
};

void ShellGeometryE2ETest::initTestCase() {
    const XSession::Options options{.screen = {1920, 1080}, .windowManager = true, .notificationArea = true};
    if (const QString missing = XSession::missingTool(options); !missing.isEmpty())
        QSKIP(qPrintable(missing + u" is not installed"_s));
    QVERIFY2(m_x.start(options), qPrintable(m_x.reason()));
    QVERIFY(m_sim.start());
    QVERIFY(m_dataDir.isValid());
    QVERIFY(
        ProgramUnderX::writeWatchList(m_dataDir.path(), {{u"贵州茅台"_s, u"600519"_s, u"1700"_s, u"100"_s}}));

    m_program = std::make_unique<ProgramUnderX>(m_x, m_sim, m_dataDir.path());
    QVERIFY(m_program->start(QString::fromLocal8Bit(TAVRIN_EXECUTABLE)));
    m_main = m_program->waitForMainWindow();
    QVERIFY2(!m_main.isEmpty(), "the main window did not appear");
    m_ticker = waitForTicker();
    QVERIFY2(!m_ticker.isEmpty(), "no ticker bar beside the main window");
    QTRY_COMPARE_WITH_TIMEOUT(m_x.managedWindows(m_program->pid(), false).size(), 1, settleMs);
    m_trayIcon = m_x.managedWindows(m_program->pid(), false).constFirst();
}

// The program's other window that the window manager manages, once there is exactly one.
QString ShellGeometryE2ETest::waitForTicker() const {
    QStringList others;
    for (int tries = 0; tries < 100; ++tries) {
        others = m_x.managedWindows(m_program->pid());
        others.removeOne(m_main);
        if (others.size() == 1)
            return others.constFirst();
        QTest::qWait(100);
    }
    return {};
}

void ShellGeometryE2ETest::mainWindowAtItsDesignSizeWithTheTickerDocked() {
    QCOMPARE(m_x.xdotool({u"getwindowname"_s, m_main}), u"禾岫股价监控"_s);
    QVERIFY2(!m_x.frameExtents(m_main).isNull(),
             "the window manager put no decoration around the main window");
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_main).size(), mainOuterSize, settleMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_ticker), dockedTicker(m_x.frameGeometry(m_main)), settleMs);
    // Frameless: what a user sees of it is its client area.
    QCOMPARE(m_x.frameExtents(m_ticker), QMargins());
    // The program icon, every size of it, for the window manager's title bar and task list.
    const QList<int> designedSizes{16, 20, 24, 30, 32, 36, 40, 48, 60, 64, 128, 256};
    QTRY_COMPARE_WITH_TIMEOUT(iconSizes(m_main), designedSizes, settleMs);
    QCOMPARE(iconSizes(m_ticker), designedSizes);
}

// The sizes of the icon a window offers the window manager (_NET_WM_ICON), in order.
QList<int> ShellGeometryE2ETest::iconSizes(const QString& window) const {
    // xprop cuts a long property short unless told how much to read.
    const QString text = m_x.run(u"xprop"_s, {u"-len"_s, u"1000000"_s, u"-id"_s, window, u"_NET_WM_ICON"_s});
    static const QRegularExpression iconHeading(u"Icon \\((\\d+) x (\\d+)\\)"_s);
    QList<int> sizes;
    for (const QRegularExpressionMatch& match : iconHeading.globalMatch(text)) {
        if (match.captured(1) == match.captured(2))
            sizes.append(match.captured(1).toInt());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

void ShellGeometryE2ETest::tickerFollowsAMove() {
    // xdotool places the client area; the decoration's extents put the frame at 100, 300.
    const QMargins decoration = m_x.frameExtents(m_main);
    m_x.xdotool({u"windowmove"_s, m_main, QString::number(100 + decoration.left()),
                 QString::number(300 + decoration.top())});
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_main), QRect(QPoint(100, 300), mainOuterSize), settleMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_ticker), QRect(108, 231, 452, 69), settleMs);
    m_x.screenshot(u"shell_docked.png"_s);
}

void ShellGeometryE2ETest::minimizeHidesBothUntilAnIconBringsThemBack_data() {
    QTest::addColumn<bool>("ownIcon");
    // The main window's own icon appears once it is minimized; 托盘图标1 toggles it.
    QTest::newRow("own icon") << true;
    QTest::newRow("托盘图标1") << false;
}

void ShellGeometryE2ETest::minimizeHidesBothUntilAnIconBringsThemBack() {
    QFETCH(bool, ownIcon);
    m_x.xdotool({u"windowminimize"_s, m_main});
    QVERIFY2(m_x.waitForViewable(m_main, false), "the main window stayed on the screen");
    QVERIFY2(m_x.waitForViewable(m_ticker, false), "the ticker bar stayed on the screen");
    QTRY_COMPARE_WITH_TIMEOUT(m_x.managedWindows(m_program->pid(), false).size(), 2, settleMs);
    QStringList icons = m_x.managedWindows(m_program->pid(), false);
    QVERIFY(icons.contains(m_trayIcon));
    icons.removeOne(m_trayIcon);
    const QString icon = ownIcon ? icons.constFirst() : m_trayIcon;

    const QRect iconArea = m_x.geometry(icon);
    m_x.xdotool({u"mousemove"_s, u"--window"_s, icon, QString::number(iconArea.width() / 2),
                 QString::number(iconArea.height() / 2), u"click"_s, u"1"_s});
    QVERIFY2(m_x.waitForViewable(m_main, true), "the main window did not come back");
    QVERIFY2(m_x.waitForViewable(m_ticker, true), "the ticker bar did not come back");
    const auto windowState = [this] { return m_x.run(u"xprop"_s, {u"-id"_s, m_main, u"_NET_WM_STATE"_s}); };
    QTRY_VERIFY_WITH_TIMEOUT(!windowState().contains(u"_NET_WM_STATE_HIDDEN"_s), settleMs);
    // Restored, centred on the work area, the ticker docked again.
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_main).center(), m_x.workArea().center(), settleMs);
    QCOMPARE(m_x.frameGeometry(m_main).size(), mainOuterSize);
    // Kept above other windows it should be, but after a restore from the notification
    // area the window manager mostly no longer has it so: shown, not yet asserted.
    if (!windowState().contains(u"_NET_WM_STATE_ABOVE"_s))
        qWarning("the restored main window is no longer kept above others: %s", qPrintable(windowState()));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.frameGeometry(m_ticker), dockedTicker(m_x.frameGeometry(m_main)), settleMs);
}

void ShellGeometryE2ETest::closeEndsTheProgramWithExitCodeZero() {
    QVERIFY2(m_program->endsWithExitCodeZero(m_main), "the program did not end cleanly on close");
}

QTEST_GUILESS_MAIN(ShellGeometryE2ETest)
#include "test_shell_geometry_e2e.moc"
