#pragma once

#include <QImage>
#include <future>
#include <latch>
#include <thread>
#include <vector>

namespace tavrin {

// Start-up work that the first paint waits for but that needs no UI thread, done on a
// thread of its own while the UI thread connects to the display and builds the windows:
// reading the font configuration, decoding the icon's pictures, and, once the
// application object exists, loading the plugins the watch list and the first paint use.
// Everything it does would otherwise be done later by the UI thread itself. Not under
// Windows, where only the icon's pictures are decoded, on the UI thread.
class StartUpWarmUp {
public:
    // Before the application object: starts the thread (not under Windows).
    StartUpWarmUp();
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp&) = delete;
    StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

    // Once the application object exists: plugins may be loaded now.
    void applicationReady();
    // Waits for the thread; before the application object goes, since plugins need it.
    // Without applicationReady() first, no plugin is loaded.
    void finish();
    // The program icon's pictures; waits for them if they are not decoded yet.
    std::vector<QImage> iconPictures();

private:
    void run();

    std::promise<std::vector<QImage>> m_iconPromise;
    std::future<std::vector<QImage>> m_iconPictures = m_iconPromise.get_future();
    std::latch m_released{1};
    bool m_releasedOnce = false;
    bool m_loadPlugins = false;
    std::thread m_thread;
};

} // namespace tavrin
