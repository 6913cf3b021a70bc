/*
 * Prints how long after launch the main window first painted and the monitoring cycle first
 * applied a pass, but only when TAVRIN_STARTUP_TRACE is set. Without that variable it does
 * nothing.
 */
#include "app/start_up_trace.h"

#include "app/start_up_timing.h"
#include "app/widgets/first_paint.h"
#include "monitor/monitoring_cycle.h"

#include <QWidget>
#include <memory>

namespace tavrin {

namespace {

using start_up_timing::Clock;
using start_up_timing::printElapsed;

// Taken during static initialisation: the earliest moment the program's own code runs.
const Clock::time_point programStart = Clock::now();

} // namespace

void traceStartUp(QWidget& mainWindow, MonitoringCycle& monitoring) {
    if (!qEnvironmentVariableIsSet("TAVRIN_STARTUP_TRACE"))
        return;
    const Clock::time_point since = start_up_timing::launchTime(programStart);
    afterFirstPaint(
        mainWindow, [since] { printElapsed("first-paint", since); }, std::nullopt);
    // The lambda captures a shared pointer to its own connection. That lets it disconnect itself
    // on the first passApplied, so first-refresh is printed once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(&monitoring, &MonitoringCycle::passApplied, &monitoring, [connection, since] {
            QObject::disconnect(*connection);
            printElapsed("first-refresh", since);
        });
}

} // namespace tavrin
