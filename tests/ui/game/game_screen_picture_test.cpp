#include "ui_fixture.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// Where two pictures of the same size differ, ignoring the alpha byte (the
// window's own format may not keep it).
::testing::AssertionResult samePixels(const QImage& shown, const QImage& painted)
{
    if (shown.size() != painted.size())
        return ::testing::AssertionFailure() << "the window shows " << shown.width() << "x" << shown.height()
                                             << ", the scene is " << painted.width() << "x" << painted.height();
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = painted.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") shows " << std::hex
                                                     << a.pixel(x, y) << ", painted whole " << b.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The game screen alone in a window: what the window shows is its scene.
class GameScreenPictureTest : public UiFixture {
protected:
    ::testing::AssertionResult showScreen(QSize size)
    {
        makeEngine();
        QQmlComponent component(engine.get());
        component.setData("import Zephyrix\nGameScreen { objectName: \"gameScreen\" }", QUrl());
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!item)
            return ::testing::AssertionFailure() << component.errorString().toStdString();
        screen = qobject_cast<GameScreen*>(item.get());
        view = std::make_unique<QQuickWindow>();
        item->setParentItem(view->contentItem());
        item->setSize(size);
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return ::testing::AssertionFailure() << "the window was never shown";
        if (!runEventsUntil([this] { return screen->state().screenSize.width() > 0; }))
            return ::testing::AssertionFailure() << "the play area size never reached the model";
        return ::testing::AssertionSuccess();
    }

    void TearDown() override
    {
        item.reset();
        view.reset();
        UiFixture::TearDown();
    }

    std::unique_ptr<QQuickWindow> view;
    std::unique_ptr<QQuickItem> item;
};

// The screen repaints its kept picture only where frames drew and hands it
// to the scene graph in place; after a second of play the window must still
// show, pixel for pixel, the scene painted whole.
TEST_F(GameScreenPictureTest, TheWindowShowsTheSceneAsAWholeRepaintWouldPaintIt)
{
    const QSize size(640, 400);
    ASSERT_TRUE(showScreen(size));
    GameState& state = screen->state();
    state.startEndlessGame();
    ASSERT_TRUE(runEventsUntil([&] { return screen->framesAdvanced() >= 60; }, 20000));
    state.togglePause();
    ASSERT_FALSE(state.isActivePlay());
    const QImage shown = view->grabWindow();

    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::magenta);
    GamePainter painter(state);
    QPainter canvas(&whole);
    painter.paint(canvas, QSizeF(size));
    canvas.end();
    EXPECT_TRUE(samePixels(shown, whole));
}

}  // namespace
