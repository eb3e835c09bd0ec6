// zephyrix --help and --version answer on a machine with no display at all:
// they print and end with status 0, and never start the game.
#include "game_process.h"

namespace {

struct OptionCase {
    const char* name;
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
    const char* option;
    const char* printed;  // what the output holds
};

// The option text is split at spaces, so the last case passes two arguments and shows that --help
// still works after an option meant for Qt.
const OptionCase kOptions[] = {
    {"help", "--help", "Usage: "},
    {"short_help", "-h", "--version"},
    {"version", "--version", "Zephyrix " ZEPHYRIX_VERSION "\n"},
    {"short_version", "-v", "Zephyrix " ZEPHYRIX_VERSION "\n"},
    {"help_after_a_toolkit_option", "-reverse --help", "Displays version information."},
};

// The parameter comes in through WithParamInterface because the fixture already brings its own
// test base class; TestWithParam would add a second one.
class CommandLineTest : public GameProcessTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CommandLineTest, PrintsAndEndsWithoutADisplay)
{
    QProcessEnvironment environment = gameEnvironment();
    // QT_QPA_PLATFORM goes too, or a platform that needs no display could be chosen through it and
    // hide an attempt to open one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(ZEPHYRIX_PROGRAM), QString::fromLatin1(GetParam().option).split(u' '));
    // A game that really started would keep running, so reaching the 30 s limit counts as failure.
    ASSERT_TRUE(runEventsUntil([&] { return first.state() == QProcess::NotRunning; }, 30000)) << "the game started";
    const QByteArray printed = first.readAllStandardOutput();
    // A crash is told apart from an ordinary end first, since the exit code means something only
    // after a normal exit.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << first.readAllStandardError().toStdString();
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(printed.contains(GetParam().printed)) << printed.toStdString();
    EXPECT_TRUE(QDir(progressFolder()).isEmpty()) << "the game opened its progress file";
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLineTest, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
