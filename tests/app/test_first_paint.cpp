/*
 * Drives afterFirstPaint with real widgets and short waits. The action must wait for the window to
 * be shown, run once however many paints follow, run from the fallback when the window stays
 * hidden, and not run when the window is destroyed before the event loop turns.
 */
#include "app/widgets/first_paint.h"

#include <QTest>
#include <memory>

using namespace tavrin;
using namespace std::chrono_literals;

// Work put off until a window's first picture: it runs once, after the paint, and only
// then, unless the window is never painted.
class FirstPaintTest : public QObject {
    Q_OBJECT
private slots:
    void runsOnceAfterTheFirstPaint();
    void withoutAPaintTheFallbackRuns_data();
    void withoutAPaintTheFallbackRuns();
    void nothingRunsOnceTheWindowIsGone();
};

void FirstPaintTest::runsOnceAfterTheFirstPaint() {
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    afterFirstPaint(
        window, [&runs] { ++runs; }, std::nullopt);
    // The window is unshown and there is no fallback, so no paint can have come and nothing may
    // have run.
    QTest::qWait(50);
    QCOMPARE(runs, 0);

    window.show();
    QTRY_COMPARE(runs, 1);
    // A direct repaint and a queued update must not run the action again.
    window.repaint();
    window.update();
    QTest::qWait(50);
    QCOMPARE(runs, 1);
}

void FirstPaintTest::withoutAPaintTheFallbackRuns_data() {
    QTest::addColumn<std::optional<std::chrono::milliseconds>>("fallback");
    QTest::addColumn<int>("expectedRuns");
    QTest::newRow("fallback") << std::optional<std::chrono::milliseconds>(30ms) << 1;
    QTest::newRow("none") << std::optional<std::chrono::milliseconds>() << 0;
}

void FirstPaintTest::withoutAPaintTheFallbackRuns() {
    QFETCH(std::optional<std::chrono::milliseconds>, fallback);
    QFETCH(int, expectedRuns);
    QWidget window;
    int runs = 0;
    afterFirstPaint(
        window, [&runs] { ++runs; }, fallback);
    QTest::qWait(150);
    QCOMPARE(runs, expectedRuns);
    // Once painted, it has run exactly once either way.
    window.show();
    QTest::qWait(100);
    QCOMPARE(runs, 1);
}

void FirstPaintTest::nothingRunsOnceTheWindowIsGone() {
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        afterFirstPaint(
            *window, [&runs] { ++runs; }, 30ms);
        window->show();
    }
    // The window is destroyed before this wait, taking the watcher and its 30 ms timer with it, so
    // neither a paint nor the fallback can run the action.
    QTest::qWait(100);
    QCOMPARE(runs, 0);
}

QTEST_MAIN(FirstPaintTest)
#include "test_first_paint.moc"
