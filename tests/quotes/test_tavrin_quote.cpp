/*
 * Runs the quote command-line tool as a child process against a simulated quote server and checks
 * its exit status and printed lines. The simulator is started once and shared by every test. Each
 * case first sets a fault mode through the simulator's admin address and clears it after the run,
 * so one case's fault does not carry into the next. The tool's path comes from the
 * TAVRIN_QUOTE_TOOL variable, and the server address is passed to it in TAVRIN_QUOTE_URL.
 */
#include "tests/support/quote_sim_process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The command-line tool, run as a user would run it.
class TavrinQuoteToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exitStatuses_data();
    void exitStatuses();
    void returnsWithinTheTimeoutWhenTheServerNeverAnswers();
    void helpAsked_data();
    void helpAsked();

private:
    int run(const QString& code, QByteArray* output, const QString& baseUrl = {});
    QuoteSimProcess m_sim;
};

void TavrinQuoteToolTest::initTestCase() {
    QVERIFY(m_sim.start());
}

int TavrinQuoteToolTest::run(const QString& code, QByteArray* output, const QString& baseUrl) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty baseUrl falls back to the simulator's own address.
    env.insert(QStringLiteral("TAVRIN_QUOTE_URL"), baseUrl.isEmpty() ? m_sim.baseUrl() : baseUrl);
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("TAVRIN_QUOTE_TOOL"), {code});
    // A tool still running after 30 s gives -1, which no expected status matches, so the
    // comparison that follows fails.
    if (!process.waitForFinished(30000))
        return -1;
    // Windows' C runtime writes a text stream's line ends as CR LF.
    *output = process.readAllStandardOutput().replace("\r\n", "\n");
    return process.exitCode();
}

void TavrinQuoteToolTest::exitStatuses_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstLine");
    // The rows group the statuses: 0 when fetched; 1 for a five-character code or one with no
    // market; 2 for an empty, dropped or oversized reply; 3 when the reply carries another code; 4
    // for more than 999 fields. An empty firstLine passes any first line, because every array
    // starts with an empty one.
    QTest::newRow("fetched") << "none"
                             << "600519" << 0 << QByteArray("code=600519");
    QTest::newRow("5 characters") << "none"
                                  << "60051" << 1 << QByteArray();
    QTest::newRow("no market") << "none"
                               << "900901" << 1 << QByteArray();
    QTest::newRow("empty body") << "empty"
                                << "600519" << 2 << QByteArray();
    QTest::newRow("dropped") << "drop"
                             << "600519" << 2 << QByteArray();
    QTest::newRow("oversized") << "oversized"
                               << "600519" << 2 << QByteArray();
    QTest::newRow("other code") << "other-code"
                                << "600519" << 3 << QByteArray("code=");
    QTest::newRow("more than 999 fields") << "many-fields"
                                          << "600519" << 4 << QByteArray();
}

void TavrinQuoteToolTest::exitStatuses() {
    QFETCH(QString, mode);
    QFETCH(QString, code);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstLine);
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=%1").arg(mode)), QByteArray("ok"));
    QByteArray output;
    QCOMPARE(run(code, &output), exitCode);
    // The fault is cleared before the line checks, so a failing check does not leave it set for
    // the next row.
    m_sim.admin(QStringLiteral("/admin/clear"));
    const QList<QByteArray> lines = output.split('\n');
    QVERIFY(lines.first().startsWith(firstLine));
    if (exitCode == 0) {
        // Splitting "a\nb\nc\nd\ne\n" on '\n' gives five lines plus an empty sixth piece after the
        // final newline.
        QCOMPARE(lines.size(), 6); // five lines and the final newline
        QCOMPARE(lines.at(1), QString(QStringLiteral("name=贵州茅台")).toUtf8());
        QVERIFY(lines.at(2).startsWith("price=") && lines.at(3).startsWith("change=") &&
                lines.at(4).startsWith("volume="));
    }
    if (exitCode == 3) {
        // Under the other-code fault, the first line still begins "code=" but not with the code
        // asked for, and the name line is empty.
        QVERIFY(lines.first() != "code=600519");
        QCOMPARE(lines.at(1), QByteArray("name="));
    }
}

void TavrinQuoteToolTest::returnsWithinTheTimeoutWhenTheServerNeverAnswers() {
    QCOMPARE(m_sim.admin(QStringLiteral("/admin/fault?mode=hang")), QByteArray("ok"));
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    const int status = run(QStringLiteral("600519"), &output);
    m_sim.admin(QStringLiteral("/admin/clear"));
    QCOMPARE(status, 2);
    // The 20 s bound is below the 30 s that run() waits, so passing requires the tool to give up
    // on its own and return status 2.
    QVERIFY2(timer.elapsed() < 20000, "the request time-out must end the tool");
}

void TavrinQuoteToolTest::helpAsked_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("long") << "--help";
    QTest::newRow("short") << "-h";
}

// Asked for help, the tool explains itself rather than take the word for a code.
void TavrinQuoteToolTest::helpAsked() {
    QFETCH(QString, argument);
    QByteArray output;
    QCOMPARE(run(argument, &output), 0);
    QVERIFY2(output.startsWith("usage: tavrin-quote CODE\n"), output.constData());
    QVERIFY(output.contains("TAVRIN_QUOTE_URL"));
}

// No GUI application is created, because the test only drives a child process.
QTEST_GUILESS_MAIN(TavrinQuoteToolTest)
#include "test_tavrin_quote.moc"
