// Docks and task bars group a window with its launcher when the window's
// class (WM_CLASS on X11) is the desktop entry's StartupWMClass. The real
// game is started on the X display the test command provides and its
// window asked with xwininfo.
#include "game_process.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

QString startupWmClass()
{
    QSettings entry(QStringLiteral(ZEPHYRIX_DESKTOP_ENTRY), QSettings::IniFormat);
    return entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
}

// The class of the window named "Zephyrix" that has one, or empty while there
// is none. The toolkit may keep a hidden helper window under the program's
// name with no class; xprop -name would stop at whichever it meets first.
QString windowClass()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    // The game's own window: other programs' windows on the display may
    // carry the same title.
    static const QRegularExpression pattern(QStringLiteral(R"re("Zephyrix": \("zephyrix" "([^"]*)"\))re"));
    return pattern.match(QString::fromUtf8(xwininfo.readAllStandardOutput())).captured(1);
}

class WindowClassTest : public GameProcessTest {};

TEST_F(WindowClassTest, IsTheDesktopEntrysStartupWMClass)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
        << "needs an X display: run the tests under xvfb-run, as scripts/test.sh does";
    const QString expected = startupWmClass();
    ASSERT_FALSE(expected.isEmpty()) << "the desktop entry has no StartupWMClass";

    QProcessEnvironment environment = gameEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(ZEPHYRIX_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(30000)) << "the game did not start";
    QString shown;
    ASSERT_TRUE(runEventsUntil(
        [&] {
            shown = windowClass();
            return !shown.isEmpty() || first.state() == QProcess::NotRunning;
        },
        60000))
        << "no window named Zephyrix appeared";
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    EXPECT_EQ(shown, expected);
}

}  // namespace
