// Time the user-interface thread spends on one save when the progress file is
// large (about 1 MB), the case where a frame could wait for the file. The
// thread CPU time is the figure that counts: the writer thread works beside
// it.
#include "file_preference_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A progress file of about `bytes` bytes spread over `keys` text records
// besides the game's own.
QByteArray largeFile(int keys, int bytes)
{
    QJsonObject values{{QStringLiteral("zephyrix_total_coins"), 50}};
    const QString text(bytes / keys, QLatin1Char('x'));
    for (int i = 0; i < keys; ++i)
        values.insert(QStringLiteral("zephyrix_note_%1").arg(i), text);
    return QJsonDocument(values).toJson(QJsonDocument::Compact);
}

void BM_SaveOnUiThread(benchmark::State& bench)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    const QByteArray bytes = largeFile(int(bench.range(0)), 1000 * 1000);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            bench.SkipWithError("cannot write the progress file");
            return;
        }
    }
    FilePreferenceStore store(path);
    qint64 coins = 0;
    for (auto _ : bench) {
        store.setInt(QStringLiteral("zephyrix_total_coins"), ++coins);
        // The rest of the turn that made the change, where a snapshot may be handed over.
        QCoreApplication::sendPostedEvents();
    }
    store.flush();
    bench.counters["file_bytes"] = double(bytes.size());
}

BENCHMARK(BM_SaveOnUiThread)->ArgName("keys")->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
