// Claims the single-copy lock of the progress file given on the command line
// and prints what came of it: "first", "already running" or "unguarded". The
// first copy then answers later ones and prints "show requested" for each
// request, until it is killed; with "silent" it holds the lock without ever
// answering, like a copy that hangs.
#include "single_copy_guard.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool silent = argc > 2 && std::strcmp(argv[2], "silent") == 0;
    SingleCopyGuard guard(QString::fromLocal8Bit(argv[1]));
    switch (guard.claim()) {
    case SingleCopyGuard::Claim::first:
        break;
    case SingleCopyGuard::Claim::alreadyRunning:
        say("already running");
        return 1;
    case SingleCopyGuard::Claim::unguarded:
        say("unguarded");
        return 1;
    }
    say("first");
    if (silent) {
        // No event loop ever runs, so no request is answered; the test kills this.
        std::getchar();
        return 0;
    }
    QObject::connect(&guard, &SingleCopyGuard::showRequested, [] { say("show requested"); });
    return app.exec();
}
