#include "ui_fixture.h"

#include <QElapsedTimer>

#include <atomic>

namespace {

using SplashTest = UiFixture;

TEST_F(SplashTest, SplashHandsOverToTheGamePageAfter2800Ms)
{
    QElapsedTimer clock;
    clock.start();
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_NE(find("splashScreen"), nullptr);
    EXPECT_EQ(find("gameScreen"), nullptr);
    shot(QStringLiteral("splash"), 1600);
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 15000));
    EXPECT_GE(clock.elapsed(), 2800);
    // The fade counts from the hand-over, so the page's first frame already
    // shows it, faintly: no frame is spent on a page nobody can see.
    QQuickItem* page = find("gamePage");
    double firstFrameOpacity = -1;
    const auto noted = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (firstFrameOpacity < 0)
            firstFrameOpacity = page->opacity();
    });
    ASSERT_TRUE(runEventsUntil([&] { return firstFrameOpacity >= 0; }, 5000));
    QObject::disconnect(noted);
    EXPECT_GT(firstFrameOpacity, 0.0);
    EXPECT_LE(firstFrameOpacity, 0.5) << "the page still fades in";
    ASSERT_TRUE(runEventsUntil([this] { return find("splashScreen") == nullptr; }, 5000)) << "the splash stays behind";
}

// A start under load: the window shows its first frame long after the splash
// was made. The player still sees the brand for the whole 2800 ms.
TEST_F(SplashTest, TheSplashCountsItsTimeFromTheWindowsFirstFrame)
{
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_NE(window, nullptr);
    window->hide();
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> firstFrame{-1};  // set on the scene graph's thread
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        qint64 none = -1;
        firstFrame.compare_exchange_strong(none, clock.elapsed());
    }, Qt::DirectConnection);
    runEventsUntil([&] { return clock.elapsed() >= 800; }, 5000);
    ASSERT_LT(firstFrame, 0) << "the hidden window drew a frame";
    window->show();
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 15000));
    ASSERT_GE(firstFrame, 0);
    EXPECT_GE(clock.elapsed() - firstFrame, 2800) << "handed over before 2800 ms of splash on screen";
}

// The window on its splash, whose own timer is stopped so the splash stays
// until the test moves on.
class HeldSplash : public UiFixture {
protected:
    ::testing::AssertionResult showHeldSplash()
    {
        makeEngine();
        engine->load(zephyrixMainQml());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (!QTest::qWaitForWindowExposed(window))
            return ::testing::AssertionFailure() << "the window was not shown";
        // Keys reach only the active window (on an X server it is not so at once).
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window))
            return ::testing::AssertionFailure() << "the window never became active";
        splash = find("splashScreen");
        if (!splash)
            return ::testing::AssertionFailure() << "no splash";
        // Its timer starts with the window's first frame.
        if (!runEventsUntil([this] { return splash->property("shown").toBool(); }, 5000))
            return ::testing::AssertionFailure() << "the splash was never drawn";
        int timers = 0;
        for (QObject* child : splash->findChildren<QObject*>()) {
            if (qstrcmp(child->metaObject()->className(), "WallClockTimer") == 0) {
                child->setProperty("running", false);
                ++timers;
            }
        }
        if (timers != 1)
            return ::testing::AssertionFailure() << timers << " timers on the splash, expected 1";
        return ::testing::AssertionSuccess();
    }

    QQuickItem* splash = nullptr;
};

// Only the player's input can hand over.
class SplashSkipTest : public HeldSplash, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplashSkipTest, AClickOrEnterOnTheSplashGoesStraightToTheGame)
{
    ASSERT_TRUE(showHeldSplash());

    if (qstrcmp(GetParam(), "click") == 0)
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    else
        QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 5000));
    ASSERT_TRUE(runEventsUntil([this] { return find("splashScreen") == nullptr; }, 5000));
    EXPECT_FALSE(qobject_cast<GameScreen*>(find("gameScreen"))->state().isPlaying)
        << "the input that skipped the splash starts nothing";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SplashSkipTest, ::testing::Values("click", "enter"),
                         [](const auto& info) { return std::string(info.param); });

// Laid out once the brand has grown to full size.
class SplashLayoutTest : public HeldSplash, public ::testing::WithParamInterface<QSize> {};

TEST_P(SplashLayoutTest, TheLoadingLineNeverOverlapsTheBrand)
{
    ASSERT_TRUE(showHeldSplash());
    window->resize(GetParam());
    ASSERT_TRUE(runEventsUntil([&] { return splash->property("grow").toDouble() >= 1.0; }, 10000));
    ASSERT_TRUE(runEventsUntil([&] { return splash->size() == QSizeF(GetParam()); }, 5000));

    QQuickItem* brand = find("splashBrand");
    const QRectF tag = find("splashTag")->mapRectToScene(find("splashTag")->boundingRect());
    const QRectF spinner = find("splashSpinner")->mapRectToScene(find("splashSpinner")->boundingRect());
    const QRectF brandBox = brand->mapRectToScene(brand->boundingRect());
    EXPECT_LT(tag.bottom(), spinner.top()) << "tag " << tag.bottom() << ", spinner " << spinner.top();
    EXPECT_GE(brandBox.top(), 0.0) << "the brand's top is cut off";
    shot(QStringLiteral("splash_%1x%2").arg(GetParam().width()).arg(GetParam().height()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashLayoutTest, ::testing::Values(QSize(360, 480), QSize(1280, 800), QSize(600, 520)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
