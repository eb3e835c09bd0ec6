#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const kDescription =
    "A casual arcade game: drag anywhere to aim a toy launcher and release to pop the balloons.\n"
    "Progress is kept in preferences.json in the user's data folder; see zephyrix(6).";

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The toolkit's own options are single-dash words (-reverse, -platform):
    // read as letters, they would hold -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Unknown options are the toolkit's to judge once it starts.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return std::nullopt;

    // The help text names the program as it was started, which needs an
    // application object; a core one needs no display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zephyrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHYRIX_VERSION));
    const QString text = parser.isSet(help) ? parser.helpText()
                                            : QStringLiteral("Zephyrix %1\n").arg(QCoreApplication::applicationVersion());
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}
