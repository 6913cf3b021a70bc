/*
 * Starts a virtual X server on a free display, optionally with a window manager and a
 * notification-area panel as helper processes. It answers tests' questions about that screen by
 * running command-line X tools with DISPLAY pointed at it and parsing their text output.
 * startServer sets m_display. environment() hands that display to every helper and tool, so the
 * query methods only work after start() has succeeded. Waiting is done by polling conditions
 * through waitFor, which keeps the Qt event loop running. The destructor stops the helpers in
 * reverse order of starting, then the server.
 */
#include "tests/support/x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

// Defined at the end of the file, where the X headers cannot clash with Qt's.
static bool sendDeleteWindow(const QByteArray& display, unsigned long window);

namespace {

// Openbox with one desktop and nothing of its own on the screen; the theme is the
// packaged default, so the decoration is what a user of it sees.
constexpr char openboxConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>1</number></desktops>
  <focus><focusNew>yes</focusNew></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name></theme>
</openbox_config>
)";

// The four numbers of a CARDINAL[4] property as xprop prints it ("NAME(CARDINAL) = 1, 1, 20, 5"),
// none when the property is not set.
std::optional<std::array<int, 4>> fourCardinals(const QString& xpropOutput) {
    // Only the first match is used, so a property with more than four numbers, such as a work area
    // listed for several desktops, yields its first four. Output lacking four comma-separated
    // numbers after '=' gives nullopt.
    static const QRegularExpression numbers(u"=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"_s);
    const QRegularExpressionMatch match = numbers.match(xpropOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return std::array{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                      match.captured(4).toInt()};
}

} // namespace

XSession::~XSession() {
    // The helpers go before the server they are clients of.
    for (auto it = m_helpers.rbegin(); it != m_helpers.rend(); ++it) {
        (*it)->terminate();
        // Each helper gets 5 s to exit after terminate before it is killed.
        if (!(*it)->waitForFinished(5000))
            (*it)->kill();
    }
    // Destroys the QProcess objects only once their processes have stopped.
    m_helpers.clear();
    // The server may never have started if start() failed at the tool check.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }
}

// Returns the first tool in this order that is not found on PATH, or an empty string when all are
// present. The base four come first, then the optional ones.
QString XSession::missingTool(const Options& options) {
    QStringList tools{u"Xvfb"_s, u"xdotool"_s, u"xwininfo"_s, u"xprop"_s};
    if (options.windowManager)
        tools << u"openbox"_s;
    if (options.notificationArea)
        tools << u"trayer"_s;
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    return {};
}

bool XSession::start(const Options& options) {
    // m_reason tells the caller why the session could not be set up.
    if (const QString missing = missingTool(options); !missing.isEmpty()) {
        m_reason = missing + u" is not installed"_s;
        return false;
    }
    // Short-circuit order matters: the window manager starts only after the server, and the panel
    // only after the window manager when both are asked for. The first failing step stops the
    // chain, having set m_reason itself.
    return startServer(options.screen) && (!options.windowManager || startWindowManager()) &&
           (!options.notificationArea || startNotificationArea());
}

bool XSession::startServer(QSize screen) {
    // The server picks a free display and writes its number once it is ready.
    m_server.start(u"Xvfb"_s,
                   {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s,
                    u"%1x%2x24"_s.arg(screen.width()).arg(screen.height()), u"-nolisten"_s, u"tcp"_s});
    if (!m_server.waitForStarted(10000)) {
        m_reason = u"Xvfb did not start"_s;
        return false;
    }
    QDeadlineTimer deadline(20000);
    QByteArray number;
    // Polls in 200 ms steps until a full line arrives, 20 s pass, or the server exits. For
    // example, "99\n" becomes display ":99".
    while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_reason = u"Xvfb did not report its display"_s;
        return false;
    }
    m_display = ':' + number.trimmed();
    return true;
}

QProcess& XSession::startHelper(const QString& program, const QStringList& arguments) {
    // Each element is a unique_ptr, so the returned reference stays valid when the vector grows.
    // The helpers live until the destructor.
    auto& process = *m_helpers.emplace_back(std::make_unique<QProcess>());
    // Must run after startServer, since environment() reads m_display.
    process.setProcessEnvironment(environment());
    // Output is discarded so a chatty helper cannot fill its pipes.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process;
}

bool XSession::startWindowManager() {
    if (!m_configDir.isValid()) {
        m_reason = u"no folder for the window manager's configuration"_s;
        return false;
    }
    QFile config(m_configDir.filePath(u"rc.xml"_s));
    // A negative write count counts as a failed write.
    if (!config.open(QIODevice::WriteOnly) || config.write(openboxConfig) < 0) {
        m_reason = u"the window manager's configuration could not be written"_s;
        return false;
    }
    config.close();
    QProcess& manager = startHelper(u"openbox"_s, {u"--sm-disable"_s, u"--config-file"_s, config.fileName()});
    // A window manager announces itself with a check window on the root window.
    const bool ready =
        manager.waitForStarted(10000) &&
        waitFor(
            [this] {
                // run() yields an empty string on failure, so a failing xprop reads as "not ready
                // yet".
                return run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s);
            },
            20000);
    if (!ready)
        m_reason = u"openbox did not come up"_s;
    return ready;
}

bool XSession::startNotificationArea() {
    // A 120×28 pixel panel at the bottom-right edge.
    QProcess& area = startHelper(u"trayer"_s, {u"--edge"_s, u"bottom"_s, u"--align"_s, u"right"_s,
                                               u"--widthtype"_s, u"pixel"_s, u"--width"_s, u"120"_s,
                                               u"--heighttype"_s, u"pixel"_s, u"--height"_s, u"28"_s});
    const bool ready =
        area.waitForStarted(10000) &&
        waitFor(
            [this] {
                // Ready once xdotool finds at least one visible window of class trayer.
                return !xdotool({u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"trayer"_s}).isEmpty();
            },
            20000);
    if (!ready)
        m_reason = u"trayer did not come up"_s;
    return ready;
}

// The condition is checked before the deadline, so it runs at least once even with a zero timeout.
// A true result returns at once; otherwise it is re-checked every 100 ms while events are
// processed.
bool XSession::waitFor(const std::function<bool()>& condition, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

QProcessEnvironment XSession::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Before startServer this puts an empty DISPLAY.
    environment.insert(u"DISPLAY"_s, QString::fromLatin1(m_display));
    // Without a session bus, the first accessibility query of a program under X makes libdbus
    // fork to start one. Under AddressSanitizer a child forked while another thread holds the
    // allocator's lock spins for ever and its parent waits for it: an address that refuses at
    // once keeps the programs from forking.
    if (!environment.contains(u"DBUS_SESSION_BUS_ADDRESS"_s))
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tavrin-test-no-bus"_s);
    return environment;
}

// Gives the tool 10 s. On timeout, or if it never starts, the tool is killed and an empty string
// returned; otherwise the trimmed standard output is returned.
QString XSession::run(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList XSession::visibleWindows(qint64 pid) const {
    // xdotool prints one decimal window id per line; no match gives an empty list.
    return xdotool({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid)})
        .split(u'\n', Qt::SkipEmptyParts);
}

bool XSession::waitForVisibleWindows(qint64 pid, int count, int timeoutMs) const {
    // Waits for exactly count windows, not at least count.
    return waitFor([&] { return visibleWindows(pid).size() == count; }, timeoutMs);
}

// With managed true, keeps the pid's visible windows that appear in the root's client list; with
// false, keeps those that do not. The xprop ids are hex and xdotool's are decimal, so both are
// compared as numbers: 0x600005 matches "6291461".
QStringList XSession::managedWindows(qint64 pid, bool managed) const {
    // "_NET_CLIENT_LIST(WINDOW): window id # 0x600005, 0x60000f"
    static const QRegularExpression hexId(u"0x[0-9a-fA-F]+"_s);
    QList<qulonglong> clients;
    const QString list = run(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST"_s});
    for (const QRegularExpressionMatch& match : hexId.globalMatch(list))
        clients << match.captured().toULongLong(nullptr, 16);
    QStringList windows = visibleWindows(pid);
    windows.removeIf([&](const QString& id) { return clients.contains(id.toULongLong()) != managed; });
    return windows;
}

QString XSession::waitForWindow(const QString& namePattern, bool present, int timeoutMs) const {
    QString found;
    const bool settled = waitFor(
        [&] {
            // Only the first matching window id is kept.
            found = xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, namePattern}).section(u'\n', 0, 0);
            return found.isEmpty() != present;
        },
        timeoutMs);
    if (!settled)
        return present ? QString() : found;
    return present ? found : QString();
}

QRect XSession::geometry(const QString& windowId) const {
    const QString info = run(u"xwininfo"_s, {u"-id"_s, windowId});
    const auto field = [&info](const QString& label) {
        // Matches, for example, "Absolute upper-left X:  -4". A label absent from the output
        // captures nothing, and toInt gives 0.
        const QRegularExpression pattern(QRegularExpression::escape(label) + u":\\s*(-?\\d+)"_s);
        return pattern.match(info).captured(1).toInt();
    };
    return {field(u"Absolute upper-left X"_s), field(u"Absolute upper-left Y"_s), field(u"Width"_s),
            field(u"Height"_s)};
}

QMargins XSession::frameExtents(const QString& windowId) const {
    // In the order left, right, top, bottom.
    const auto extents = fourCardinals(run(u"xprop"_s, {u"-id"_s, windowId, u"_NET_FRAME_EXTENTS"_s}));
    if (!extents)
        return {};
    // QMargins takes left, top, right, bottom, hence indices 0, 2, 1, 3. For example, "= 1, 1, 20,
    // 5" gives QMargins(1, 20, 1, 5). An unset property gives null margins.
    return {(*extents)[0], (*extents)[2], (*extents)[1], (*extents)[3]};
}

bool XSession::isViewable(const QString& windowId) const {
    return run(u"xwininfo"_s, {u"-id"_s, windowId}).contains(u"Map State: IsViewable"_s);
}

bool XSession::waitForViewable(const QString& windowId, bool viewable, int timeoutMs) const {
    return waitFor([&] { return isViewable(windowId) == viewable; }, timeoutMs);
}

QRect XSession::workArea() const {
    // The first desktop's: x, y, width, height.
    const auto area = fourCardinals(run(u"xprop"_s, {u"-root"_s, u"_NET_WORKAREA"_s}));
    if (!area)
        return {};
    // An unset property gives a null QRect.
    return {(*area)[0], (*area)[1], (*area)[2], (*area)[3]};
}

bool XSession::requestClose(const QString& windowId) const {
    bool isNumber = false;
    // Ids are parsed in base 10 as xdotool prints them; a hex "0x…" id fails here and no
    // connection is opened.
    const unsigned long window = windowId.toULong(&isNumber);
    return isNumber && sendDeleteWindow(m_display, window);
}

QString XSession::screenshot(const QString& fileName) const {
    // Returns an empty string when the import tool is not on PATH. Otherwise it returns the path
    // whatever import's outcome.
    if (QStandardPaths::findExecutable(u"import"_s).isEmpty())
        return {};
    const QString file = QDir::current().absoluteFilePath(fileName);
    run(u"import"_s, {u"-window"_s, u"root"_s, file});
    qInfo("screenshot: %s", qPrintable(file));
    return file;
}

#include <X11/Xlib.h>

static bool sendDeleteWindow(const QByteArray& display, unsigned long window) {
    // Opens a separate connection for each request, by the display name m_display holds, such as
    // ":99".
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW asks the window's client to close
    // the window itself rather than destroying it.
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A nonzero result only means the request was formed; it does not show that the client acted
    // on it.
    const bool sent = XSendEvent(connection, static_cast<Window>(window), False, NoEventMask, &event) != 0;
    XCloseDisplay(connection); // flushes the request
    return sent;
}
