// What the player is told about the progress file, in the game's message bar:
// an old file kept aside at start, and saves that stop working. Each is told
// once, and play goes on.
#include "ui_fixture.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <atomic>

namespace {

class ProgressNoticesTest : public UiFixture {
protected:
    void TearDown() override
    {
        UiFixture::TearDown();
        store.reset();
    }

    QString messageText() const { return find("messageBarText")->property("text").toString(); }

    ::testing::AssertionResult messageShown(const QString& part)
    {
        if (!runEventsUntil([&] { return isShown("messageBar") && messageText().contains(part); }, 5000))
            return ::testing::AssertionFailure() << "the message bar reads \"" << messageText().toStdString() << '"';
        return ::testing::AssertionSuccess();
    }

    // Waits until the message bar has gone again.
    ::testing::AssertionResult messageGone()
    {
        if (!runEventsUntil([this] { return !isShown("messageBar"); }, 15000))
            return ::testing::AssertionFailure() << "the message bar stays";
        return ::testing::AssertionSuccess();
    }

    // Whatever the fault hook looks at outlives the store and its writer.
    std::atomic<bool> diskFull = false;
};

TEST_F(ProgressNoticesTest, AnUnreadableFileIsToldOnceWithTheNameItIsKeptUnder)
{
    writeProgressFile(R"({"zephyrix_total_coins": 990, "zephyrix_high_sc)");
    const QString keptAs = QFileInfo(store->setAsidePath()).fileName();
    ASSERT_TRUE(keptAs.startsWith(QStringLiteral("preferences.json.unreadable-")));
    ASSERT_TRUE(launch({360, 480}));
    EXPECT_TRUE(messageShown(QStringLiteral("could not be read, so the game started fresh")));
    EXPECT_TRUE(messageText().contains(keptAs)) << messageText().toStdString();
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("50")));
    shot(QStringLiteral("notice_unreadable_file"), 700);
    ASSERT_TRUE(messageGone());

    // The pages built again (the same run of the program) are not told again,
    // and neither is the next start, which finds a readable file.
    engine.reset();
    drainEvents();
    ASSERT_TRUE(launch());
    drainEvents();
    EXPECT_FALSE(isShown("messageBar"));
    EXPECT_EQ(messageText(), QString());
    store->setInt(QStringLiteral("zephyrix_total_coins"), 60);
    engine.reset();
    store.reset();
    store = std::make_unique<FilePreferenceStore>(dir.filePath(QStringLiteral("preferences.json")));
    ASSERT_TRUE(launch());
    drainEvents();
    EXPECT_FALSE(isShown("messageBar"));
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("60")));
}

TEST_F(ProgressNoticesTest, SavesThatFailAreToldOnceAndPlayGoesOn)
{
    store = std::make_unique<FilePreferenceStore>(
        dir.filePath(QStringLiteral("preferences.json")), [this](SaveStep step) -> std::optional<SaveFailure> {
            if (!diskFull || step != SaveStep::write)
                return std::nullopt;
            return SaveFailure{step, SaveProblem::diskFull, QStringLiteral("No space left on device")};
        });
    ASSERT_TRUE(launch());
    diskFull = true;
    QSignalSpy told(screen->game(), &GameStateView::messageRequested);
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(loseTheRun());
    EXPECT_TRUE(messageShown(QStringLiteral("⚠️ Progress cannot be saved: the disk is full.")));
    shot(QStringLiteral("notice_cannot_save"), 700);

    // The next run ends the same way; the player already knows.
    ASSERT_TRUE(click("tryAgainButton"));
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("gameOverMenu"); }, 3000));
    screen->state().score = 40;
    ASSERT_TRUE(loseTheRun());
    store->flush();
    drainEvents();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(screen->state().highScore, 40) << "play keeps what the file could not";
    diskFull = false;
}

TEST_F(ProgressNoticesTest, AMessageSentBeforeAnyPageWaitsForTheFirstAndComesOnce)
{
    makeEngine();
    services->showPlayerMessage(QStringLiteral("Held for the page"));
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 15000));
    EXPECT_TRUE(messageShown(QStringLiteral("Held for the page")));
    int heard = 0;
    QObject::connect(services, &GameServices::playerMessageRequested, [&heard] { ++heard; });
    drainEvents();
    EXPECT_EQ(heard, 0) << "a later listener is told again";
}

}  // namespace
