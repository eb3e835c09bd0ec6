// Saves to the progress file given on the command line until it is killed.
// With no second argument it writes an endless stream of saves, printing each
// sequence number once its write has reached the disk. With "purchase" it
// loads the game's progress, buys the Bubble Blaster and prints "bought" as
// soon as the purchase has returned, before anything reached the disk. The
// store test kills it at arbitrary moments.
#include "file_preference_store.h"
#include "game_state.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QString blobFor(qint64 sequence)
{
    // A large value makes each write take a while, so kills land mid-write.
    return QString::number(sequence).repeated(40000);
}

void writeNext(FilePreferenceStore& store, qint64 sequence)
{
    store.setString(QStringLiteral("blob"), blobFor(sequence));
    store.setInt(QStringLiteral("seq"), sequence, &store, [&store, sequence](bool ok) {
        if (!ok) {
            std::fprintf(stderr, "write %lld failed\n", static_cast<long long>(sequence));
            QCoreApplication::exit(1);
            return;
        }
        std::printf("%lld\n", static_cast<long long>(sequence));
        std::fflush(stdout);
        writeNext(store, sequence + 1);
    });
}

void buyOnceLoaded(GameState& state)
{
    QObject::connect(&state, &GameState::changed, &state, [&state] {
        static bool bought = false;
        if (bought)
            return;
        bought = true;
        if (!state.unlockShooter(ToyShooter::getById(u"bubble_blaster"))) {
            std::fprintf(stderr, "the purchase was refused with %lld coins\n", static_cast<long long>(state.totalCoins));
            QCoreApplication::exit(1);
            return;
        }
        std::printf("bought\n");
        std::fflush(stdout);
    });
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    FilePreferenceStore store(QString::fromLocal8Bit(argv[1]));
    if (argc > 2 && QByteArray(argv[2]) == "purchase") {
        GameState state(&store);
        buyOnceLoaded(state);
        return app.exec();
    }
    const qint64 start = store.getInt(QStringLiteral("seq")).value_or(0) + 1;
    writeNext(store, start);
    return app.exec();
}
