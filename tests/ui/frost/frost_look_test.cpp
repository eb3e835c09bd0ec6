#include "ui_fixture.h"

#include <QQmlComponent>
#include <QSGRendererInterface>

#include <algorithm>
#include <cstdlib>

namespace {

// A frosted panel with no tint or border over a still scene with sharp
// balloon edges under it, so the panel shows nothing but the blur.
constexpr char kPanelScene[] = R"(
import QtQuick
import Zephyrix
Window {
    width: 640; height: 400
    visible: true
    GameScreen { id: scene; objectName: "gameScreen"; anchors.fill: parent }
    FrostSource { id: frost; objectName: "testFrost"; backdrop: scene }
    Frosted {
        objectName: "panel"
        frost: frost
        x: 160; y: 100; width: 320; height: 200
        tint: "transparent"; borderWidth: 0; radius: 24
    }
}
)";

// The part of the panel away from its rounded corners, and the same part
// of the window outside the panel for a check that the scene matches.
const QRect kInside(176, 116, 288, 168);
const QRect kOutside(10, 10, 140, 380);

// The largest step between neighbouring pixels in any channel.
int sharpestStep(const QImage& image)
{
    int sharpest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            const QRgb a = image.pixel(x - 1, y), b = image.pixel(x, y);
            sharpest = std::max({sharpest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return sharpest;
}

::testing::AssertionResult alike(const QImage& actual, const QImage& expected, int levels)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes differ";
    int worst = 0;
    QPoint at;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), b = expected.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > worst) {
                worst = d;
                at = {x, y};
            }
        }
    }
    if (worst > levels)
        return ::testing::AssertionFailure() << "differs by " << worst << " levels at (" << at.x() << ", " << at.y() << ")";
    return ::testing::AssertionSuccess() << "within " << worst << " levels";
}

class FrostLookTest : public UiFixture {
protected:
    // Shows the panel over three balloons; false when it never settles.
    ::testing::AssertionResult showPanel()
    {
        makeEngine();
        QQmlComponent component(engine.get());
        component.setData(kPanelScene, QUrl(QStringLiteral("qrc:/frost_look_test.qml")));
        root.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!root)
            return ::testing::AssertionFailure() << component.errorString().toStdString();
        window = root.get();
        if (!QTest::qWaitForWindowExposed(window))
            return ::testing::AssertionFailure() << "the window was never shown";
        screen = qobject_cast<GameScreen*>(find("gameScreen"));
        GameState& state = screen->state();
        state.clouds.clear();
        state.particles.clear();
        state.balloons.clear();
        const Argb colors[] = {0xFFFF3D00, 0xFF00E676, 0xFFFFEA00};
        for (int i = 0; i < 3; ++i) {
            Balloon b;
            b.x = 230 + 90 * i;
            b.y = 180 + 30 * i;
            b.radius = 30;
            b.color = colors[i];
            state.balloons.push_back(b);
        }
        screen->update();
        emit screen->pictureChanged();
        QQuickItem* frost = find("testFrost");
        if (!runEventsUntil([&] { return frost->property("available").toBool(); }, 5000))
            return ::testing::AssertionFailure() << "the frost never became available";
        // Enough frames for the copy, its blur and the panel's picture.
        return showFrames(8);
    }

    ::testing::AssertionResult showFrames(int frames)
    {
        int shown = 0;
        const auto counted = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++shown; });
        const bool done = runEventsUntil([&] {
            window->update();
            return shown >= frames;
        }, 5000);
        QObject::disconnect(counted);
        if (!done)
            return ::testing::AssertionFailure() << "only " << shown << " of " << frames << " frames were shown";
        return ::testing::AssertionSuccess();
    }

    bool software() const
    {
        return window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }

    void TearDown() override
    {
        window = nullptr;
        root.reset();
        UiFixture::TearDown();
    }

    std::unique_ptr<QQuickWindow> root;
};

// The panel shows the scene under it blurred, on either renderer; with
// ZEPHYRIX_FROST_REFERENCE set, OpenGL's panel is kept there and the
// software renderer's must match it within a few levels.
TEST_F(FrostLookTest, PanelIsBlurredAndLooksAlikeOnBothRenderers)
{
    ASSERT_TRUE(showPanel());
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QImage inside = shot.copy(kInside);
    EXPECT_LE(sharpestStep(inside), 12) << "the panel is not blurred";
    // Without the panel the same place shows the balloons' sharp edges.
    find("panel")->setVisible(false);
    ASSERT_TRUE(showFrames(2));
    EXPECT_GE(sharpestStep(window->grabWindow().copy(kInside)), 80) << "the scene has no edges to blur";

    const QString reference = qEnvironmentVariable("ZEPHYRIX_FROST_REFERENCE");
    if (reference.isEmpty())
        return;
    const QString insideFile = reference + QStringLiteral("/panel.png");
    const QString outsideFile = reference + QStringLiteral("/scene.png");
    if (!software()) {
        QDir().mkpath(reference);
        ASSERT_TRUE(inside.save(insideFile) && shot.copy(kOutside).save(outsideFile));
        return;
    }
    const QImage glInside(insideFile);
    const QImage glOutside(outsideFile);
    ASSERT_FALSE(glInside.isNull()) << "no OpenGL reference in " << reference.toStdString()
                                    << ": run the frost tests on OpenGL first";
    ASSERT_TRUE(alike(shot.copy(kOutside), glOutside.convertToFormat(QImage::Format_RGB32), 0))
        << "the scene itself differs between the renderers";
    const ::testing::AssertionResult same = alike(inside, glInside.convertToFormat(QImage::Format_RGB32), 4);
    if (!same)
        inside.save(reference + QStringLiteral("/panel-software.png"));
    EXPECT_TRUE(same);
}

}  // namespace
