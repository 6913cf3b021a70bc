/*
 * Defers an action until just after a window's first paint, using a watcher object that is
 * parented to the window and filters its events. The first paint queues run, and the optional
 * single-shot fallback calls run directly. Whichever comes first runs the action and deletes the
 * watcher. Destroying the window destroys the watcher, and its timer with it, before either can
 * fire.
 */
#include "app/widgets/first_paint.h"

#include <QEvent>
#include <QTimer>

namespace tavrin {

namespace {

class FirstPaintWatch final : public QObject {
    Q_DISABLE_COPY_MOVE(FirstPaintWatch)

public:
    FirstPaintWatch(QWidget& window, std::function<void()> action,
                    std::optional<std::chrono::milliseconds> fallback)
        : QObject(&window), m_action(std::move(action)) {
        window.installEventFilter(this);
        if (fallback)
            QTimer::singleShot(*fallback, this, &FirstPaintWatch::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The children paint after the window itself: run once the whole pass is done.
            QMetaObject::invokeMethod(this, &FirstPaintWatch::run, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run() {
        if (!m_action)
            return;
        // Taking the action out before calling it makes any second trigger return early.
        const std::function<void()> action = std::exchange(m_action, nullptr);
        deleteLater();
        action();
    }

    std::function<void()> m_action;
};

} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> action,
                     std::optional<std::chrono::milliseconds> fallback) {
    new FirstPaintWatch(window, std::move(action), fallback);
}

} // namespace tavrin
