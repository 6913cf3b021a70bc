// Qt takes the first thread that uses its objects for the program's main thread. The
// warm-up thread uses them (files, pictures) at once, before the application object
// exists: the thread that runs main() must still be the one Qt calls main, or Qt warns
// and, on Windows, the end of the warm-up thread took the program down.
#include "app/start_up_warm_up.h"

#include <QApplication>
#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> notMainThreadWarning{false};

void recordWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("not created in the main() thread")))
        notMainThreadWarning = true;
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(recordWarnings);
    tavrin::StartUpWarmUp warmUp;
    // Once the pictures are here, the warm-up thread has made its Qt objects.
    if (warmUp.iconPictures().empty()) {
        std::fprintf(stderr, "FAIL: no icon pictures from the warm-up\n");
        return 1;
    }
    QApplication application(argc, argv);
    warmUp.applicationReady();
    warmUp.finish();
    if (notMainThreadWarning) {
        std::fprintf(stderr, "FAIL: Qt took the warm-up thread for the main thread\n");
        return 1;
    }
    std::printf("PASS: the thread that runs main() is Qt's main thread\n");
    return 0;
}
