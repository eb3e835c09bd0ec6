// Feeds snapshots to the scene snapshot reader and paints whatever it accepts,
// as `zephyrix-scene render` does at scale 1. Most mutations are made on the
// parsed document (a value somewhere replaced by an extreme one, a key
// dropped, a list element repeated), because flipped bytes mostly give text
// that is not JSON at all; the rest are libFuzzer's own byte mutations.

#include "game_painter.h"
#include "game_state.h"
#include "scene_snapshot.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Random = std::minstd_rand;

const double kExtremeNumbers[] = {0,    -1,   -30,       1e-300,     1e9,        -1e9,        1e300, -1e300,
                                  2147483648.0, 46341, 100000, 16384, 16385, 4294967296.0, 0.5, 9.3e18};

QJsonValue extremeLeaf(const QJsonValue& value, Random& random)
{
    switch (random() % 4) {
    case 0:
        return QString(int(random() % 3) == 0 ? 100000 : 300, QLatin1Char('W'));
    case 1:
        return value.isBool() ? QJsonValue(1) : QJsonValue(!value.toBool());
    default:
        if (value.isDouble() && random() % 3 == 0)
            return value.toDouble() * (random() % 2 ? -1.0 : 1000.0);
        return kExtremeNumbers[random() % std::size(kExtremeNumbers)];
    }
}

// `value` with one thing changed somewhere inside it.
QJsonValue mutated(const QJsonValue& value, Random& random)
{
    if (value.isObject() && !value.toObject().isEmpty()) {
        QJsonObject object = value.toObject();
        const QString key = object.keys().at(qsizetype(random() % std::uint32_t(object.size())));
        if (random() % 16 == 0)
            object.remove(key);
        else
            object[key] = mutated(object[key], random);
        return object;
    }
    if (value.isArray() && !value.toArray().isEmpty()) {
        QJsonArray array = value.toArray();
        const qsizetype i = qsizetype(random() % std::uint32_t(array.size()));
        if (random() % 16 == 0) {
            for (int n = 0; n < 8; ++n)
                array.append(array[i]);
        } else {
            array[i] = mutated(array[i], random);
        }
        return array;
    }
    return extremeLeaf(value, random);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The painter's warnings about a canvas it cannot paint would drown the fuzzer's own lines.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    Random random(seed);
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject() || random() % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const QByteArray json = QJsonDocument(mutated(document.object(), random).toObject()).toJson(QJsonDocument::Compact);
    if (std::size_t(json.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, json.constData(), std::size_t(json.size()));
    return std::size_t(json.size());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameState state(nullptr);
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!SceneSnapshot::read(json, state, nullptr))
        return 0;
    const std::optional<QSize> device = SceneSnapshot::canvasSize(state.screenSize, 1, nullptr);
    if (!device)
        return 0;
    QImage canvas(*device, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return 0;
    canvas.fill(Qt::transparent);
    GamePainter painter(state);
    QPainter p(&canvas);
    painter.paint(p, state.screenSize);
    return 0;
}
