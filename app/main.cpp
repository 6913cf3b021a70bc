#include "app/main_window/program_pictures.h"
#include "app/program.h"
#include "app/start_up_trace.h"
#include "app/start_up_warm_up.h"
#include "app/widgets/qt_translations.h"
#include "app/widgets/standard_font.h"

#include <QApplication>
#include <QTimer>

using namespace tavrin;

int main(int argc, char* argv[]) {
    StartUpWarmUp warmUp;
    QApplication application(argc, argv);
    warmUp.applicationReady();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    applyStandardFont(application);
    installChineseQtTranslations(application);
    const QIcon icon = programIcon(warmUp.iconPictures());

    Program program(icon);
    // Closing the main window ends the program, whatever other windows are open.
    QObject::connect(&program, &Program::closeRequested, &application, [] { QCoreApplication::exit(0); });
    program.window().show();
    program.start();
    // Watching the first paint last, the trace runs first once it is done, ahead of the
    // work the program puts off until then.
    traceStartUp(program.window(), program.monitoring());

    // For tests driving the real program: close the main window after N ms.
    bool hasExitDelay = false;
    const int exitAfterMs = qEnvironmentVariableIntValue("TAVRIN_EXIT_AFTER_MS", &hasExitDelay);
    if (hasExitDelay)
        QTimer::singleShot(exitAfterMs, &program.window(), &QWidget::close);

    const int exitCode = QApplication::exec();
    warmUp.finish();
    return exitCode;
}
