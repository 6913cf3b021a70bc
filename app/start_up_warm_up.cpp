#include "app/start_up_warm_up.h"

#include "app/main_window/program_pictures.h"
#include "platform/gbk.h"

#include <QImageReader>
#include <QSqlDatabase>
#include <QThread>

#ifdef TAVRIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tavrin {

namespace {

// The driver library of the watch list's database, loaded through a connection of this
// thread that goes at once: the plugin stays loaded for the UI thread's own connection,
// and SQLite, set up once per process by the first open, is ready for it.
void loadDatabaseDriver() {
    const QString connection = QStringLiteral("tavrin-warm-up");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        database.open();
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Reading a picture by its format asks every image plugin whether it reads it, which
// loads them all; the style's first picture in the first paint would do that otherwise.
void loadImagePlugins() {
    QImageReader reader(QStringLiteral(":/tavrin/icons/tavrin_16.png"));
    reader.read();
}

} // namespace

StartUpWarmUp::StartUpWarmUp() {
#ifdef Q_OS_WIN
    // Under Windows (tried under Wine) the end of a thread of our own that has used Qt's
    // objects took the program down as Qt cleaned up after it; there the icon is decoded
    // here and nothing else is done ahead.
    m_iconPromise.set_value(programIconPictures());
#else
    // Qt takes the first thread that uses its objects for the program's main thread. The
    // warm-up thread uses them (files, pictures) at once, and this one may not have yet.
    QThread::currentThread();
    m_thread = std::thread([this] { run(); });
#endif
}

StartUpWarmUp::~StartUpWarmUp() {
    finish();
}

void StartUpWarmUp::applicationReady() {
    if (std::exchange(m_releasedOnce, true))
        return;
    // Written before the latch opens, read after the thread has passed it.
    m_loadPlugins = true;
    m_released.count_down();
}

void StartUpWarmUp::finish() {
    if (!std::exchange(m_releasedOnce, true))
        m_released.count_down();
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<QImage> StartUpWarmUp::iconPictures() {
    return m_iconPictures.valid() ? m_iconPictures.get() : std::vector<QImage>{};
}

void StartUpWarmUp::run() {
#ifdef TAVRIN_HAVE_FONTCONFIG
    // fontconfig parses its XML configuration once per process, several milliseconds
    // that Qt's font database would otherwise spend on the UI thread.
    FcInit();
#endif
    m_iconPromise.set_value(programIconPictures());
    // The day's log is written in GBK from its first line on, before the first paint;
    // the converter's table is read once per process.
    gbk::encode(u"监控");

    m_released.wait();
    if (!m_loadPlugins)
        return;
    // In the order the UI thread comes to need them: the watch list is opened once the
    // window is built, and the first paint draws the style's pictures. Qt's font database
    // is not filled here: the UI thread fills it at once to choose the program's face.
    loadDatabaseDriver();
    loadImagePlugins();
}

} // namespace tavrin
