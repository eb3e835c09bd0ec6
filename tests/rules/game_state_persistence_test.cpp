/*
 * Checks how progress travels between the model and the preferences file: what a load makes of
 * good, odd and damaged records, and what a save leaves on disk. Tests that need stored records
 * write the file before the store and model are built, since the load arrives on a later turn of
 * the event loop. Saves may also still be pending when a call returns, so the file is read through
 * savedPrefs(), which drains events and flushes the store first. The last test swaps the file for
 * a store whose writes all fail.
 */
#include "game_state_fixture.h"

#include "preference_store.h"
#include "support/log_capture.h"
#include "tally.h"

#include <atomic>

namespace {

using PersistenceTest = GameStateFixture;

// No file is written first, so each value here is a default. The active launcher is compared by
// address, since the model points into the ToyShooter table.
TEST_F(PersistenceTest, FreshInstallDefaults)
{
    GameState& s = open();
    EXPECT_EQ(s.totalCoins, 50);
    EXPECT_EQ(s.highScore, 0);
    EXPECT_EQ(s.unlockedStage, 1);
    EXPECT_EQ(s.unlockedShooterIds, QStringList{QStringLiteral("safety_bow")});
    EXPECT_EQ(s.activeShooter, &ToyShooter::all()[0]);
    EXPECT_TRUE(s.stageStars.empty());
}

TEST_F(PersistenceTest, ConstructionValuesHoldUntilTheLoadArrivesOnALaterTurn)
{
    writePrefs(R"({"zephyrix_total_coins": 700})");
    // Store and model are built by hand, since open() would already have waited for the load.
    FilePreferenceStore prefs(prefsPath());
    int notified = 0;
    GameState s(&prefs);
    QObject::connect(&s, &GameState::changed, [&] { ++notified; });
    // Zero, not the 50 of a fresh install: the defaults too come only with the load.
    EXPECT_EQ(s.totalCoins, 0);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(s.clouds.size(), 4u);
    ASSERT_TRUE(runEventsUntil([&] { return notified == 1; }));
    EXPECT_EQ(s.totalCoins, 700);
}

TEST_F(PersistenceTest, StoredProgressIsReadWithItsRules)
{
    writePrefs(R"({
        "zephyrix_high_score": 4200,
        "zephyrix_total_coins": 9000000000,
        "zephyrix_unlocked_stage": 7,
        "zephyrix_unlocked_shooters": ["magic_wand", "toy_slingshot", "magic_wand"],
        "zephyrix_active_shooter": "toy_slingshot",
        "zephyrix_stars_1": 3, "zephyrix_stars_2": 0, "zephyrix_stars_3": -1,
        "zephyrix_stars_4": 2, "zephyrix_stars_5": 9, "zephyrix_stars_21": 3
    })");
    GameState& s = open();
    EXPECT_EQ(s.highScore, 4200);
    // Nine billion does not fit in 32 bits, so this also proves that coins are read at full width.
    EXPECT_EQ(s.totalCoins, 9000000000LL);
    EXPECT_EQ(s.unlockedStage, 7);
    // Stored order, duplicates dropped, the Safety Bow appended last.
    EXPECT_EQ(s.unlockedShooterIds, QStringList({QStringLiteral("magic_wand"), QStringLiteral("toy_slingshot"),
                                                 QStringLiteral("safety_bow")}));
    EXPECT_EQ(s.activeShooter->id, u"toy_slingshot");
    // Counts of 0 and -1 leave no entry, 9 is cut to 3, and stage 21 is left out although its
    // count is a valid 3.
    const std::map<int, int> expectedStars{{1, 3}, {4, 2}, {5, 3}};
    EXPECT_EQ(s.stageStars, expectedStars);
}

struct OddRecordCase {
    const char* name;
    friend void PrintTo(const OddRecordCase& c, std::ostream* os) { *os << c.name; }
    const char* json;
    qint64 highScore;
    qint64 coins;
    int unlockedStage;
    const char16_t* activeId;
};

// Records of the wrong type count as absent; the records after them still load.
const OddRecordCase kOddRecords[] = {
    {"text_high_score", R"({"zephyrix_high_score": "lots", "zephyrix_total_coins": 75})", 0, 75, 1, u"safety_bow"},
    {"list_coins", R"({"zephyrix_total_coins": [1], "zephyrix_unlocked_stage": 4})", 0, 50, 4, u"safety_bow"},
    {"fraction_stage",
     R"({"zephyrix_unlocked_stage": 2.5, "zephyrix_active_shooter": "carnival_dart",
         "zephyrix_unlocked_shooters": ["carnival_dart"]})",
     0, 50, 1, u"carnival_dart"},
    {"unknown_active_id", R"({"zephyrix_active_shooter": "laser_cannon", "zephyrix_high_score": 5})", 5, 50, 1,
     u"safety_bow"},
    {"active_id_as_number", R"({"zephyrix_active_shooter": 3, "zephyrix_high_score": 6})", 6, 50, 1, u"safety_bow"},
    {"stage_zero_is_one", R"({"zephyrix_unlocked_stage": 0})", 0, 50, 1, u"safety_bow"},
    {"stage_negative_is_one", R"({"zephyrix_unlocked_stage": -4})", 0, 50, 1, u"safety_bow"},
    {"stage_above_twenty_kept", R"({"zephyrix_unlocked_stage": 25})", 0, 50, 25, u"safety_bow"},
    {"negative_coins_and_best_read_as_zero", R"({"zephyrix_total_coins": -5, "zephyrix_high_score": -1})", 0, 0, 1,
     u"safety_bow"},
    {"coins_and_best_beyond_the_top_read_as_the_top",
     R"({"zephyrix_total_coins": 9223372036854775807, "zephyrix_high_score": 9007199254740992})", kMaxTally,
     kMaxTally, 1, u"safety_bow"},
};

class OddRecordTest : public GameStateFixture, public ::testing::WithParamInterface<OddRecordCase> {};

// A record of the wrong type gives the default, while a number out of range is pulled to the
// nearest allowed one: coins stored as a list read as 50, but -5 reads as 0 and
// 9223372036854775807 as kMaxTally.
TEST_P(OddRecordTest, LoadsWhatItCan)
{
    const OddRecordCase& c = GetParam();
    writePrefs(c.json);
    GameState& s = open();
    EXPECT_EQ(s.highScore, c.highScore);
    EXPECT_EQ(s.totalCoins, c.coins);
    EXPECT_EQ(s.unlockedStage, c.unlockedStage);
    EXPECT_EQ(s.activeShooter->id, QStringView(c.activeId));
}

INSTANTIATE_TEST_SUITE_P(Records, OddRecordTest, ::testing::ValuesIn(kOddRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash between two writes of one purchase or one stage clear must never
// leave half of it on disk: each reaches the file in one save.
TEST_F(PersistenceTest, APurchaseAndAStageClearEachReachTheDiskInOneSave)
{
    std::atomic<int> saves = 0;
    GameState& s = open({}, [&saves](SaveStep step) -> std::optional<SaveFailure> {
        // Counting only the open step counts each save once; the empty result lets the step go
        // ahead.
        saves += step == SaveStep::open ? 1 : 0;
        return std::nullopt;
    });
    s.setScreenSize({400, 800});
    s.totalCoins = 1000;
    ASSERT_TRUE(s.unlockShooter(ToyShooter::getById(u"bubble_blaster")));
    QJsonObject saved = savedPrefs();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved.value(GameState::kTotalCoinsKey).toInteger(), 450);
    EXPECT_EQ(saved.value(GameState::kActiveShooterKey).toString(), QStringLiteral("bubble_blaster"));

    s.startStageLevel(1);
    // One pop short of the goal, so the single hit below clears the stage. The balloon is moved
    // from above the top edge to (200, 300), the arrow sits on the same spot, and a frame of zero
    // seconds is enough because nothing has to move.
    s.balloonsPopped = GameLevel::getByNumber(1).goalTarget - 1;
    Balloon target = escapingBalloon();
    target.x = 200;
    target.y = 300;
    s.balloons.push_back(target);
    s.arrows.push_back(Arrow{target.x, target.y, 0, 0, 0, true, ToyShooterType::bubbleBlaster});
    s.update(0);
    ASSERT_TRUE(s.isStageCleared);
    saved = savedPrefs();
    EXPECT_EQ(saves, 2) << "the coins, the next stage and the stars in one save";
    EXPECT_EQ(saved.value(GameState::kUnlockedStageKey).toInteger(), 2);
    EXPECT_EQ(saved.value(GameState::starsKey(1)).toInteger(), 3);
    // The store's hook refers to the local counter, so the store must go before this function
    // returns. The model goes first because it was given a plain pointer to the store.
    state.reset();
    store.reset();
}

// Coins stored as text read as absent (50) and a launcher list keeps its good
// ids; the file as it was is kept aside before the game's first save.
TEST_F(PersistenceTest, RecordsItCannotReadAreKeptAsideBeforeTheFirstSave)
{
    const QByteArray stored = R"({"zephyrix_total_coins": "777",
        "zephyrix_unlocked_shooters": ["carnival_dart", 5], "zephyrix_active_shooter": "carnival_dart"})";
    writePrefs(stored);
    GameState& s = open();
    EXPECT_EQ(s.totalCoins, 50);
    EXPECT_EQ(s.unlockedShooterIds, QStringList({QStringLiteral("carnival_dart"), QStringLiteral("safety_bow")}));
    EXPECT_EQ(s.activeShooter->id, u"carnival_dart") << "the dart stays owned and equipped";
    s.startEndlessGame();
    s.runCoins = 3;
    s.doubleCoinsWithAd();
    // The run's 3 coins are added to the default 50; the 777 stored as text plays no part.
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), 53);
    const QDir folder = QFileInfo(prefsPath()).dir();
    const QStringList kept = folder.entryList({QStringLiteral("preferences.json.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    QFile copy(folder.filePath(kept[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), stored);
}

TEST_F(PersistenceTest, ACorruptFileGivesDefaultsAndIsKept)
{
    // The text breaks off inside a key. The 990 coins stand complete before the break, yet nothing
    // of the file is used and the coins fall back to 50.
    const QByteArray corrupt = R"({"zephyrix_total_coins": 990, "zephyrix_high_sc)";
    writePrefs(corrupt);
    LogCapture log;
    GameState& s = open();
    EXPECT_EQ(s.totalCoins, 50);
    EXPECT_EQ(log.lines().size(), 1);
    QFile aside(store->setAsidePath());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), corrupt);
}

TEST_F(PersistenceTest, AMissingFolderGivesDefaultsAndIsCreatedBySaving)
{
    GameState& s = open();
    // Loading alone creates nothing on disk. The test never calls writePrefs(), which would make
    // the folder itself.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(prefsPath()).absolutePath()));
    s.startEndlessGame();
    s.runCoins = 10;
    s.doubleCoinsWithAd();
    EXPECT_EQ(savedPrefs().value(QStringLiteral("zephyrix_total_coins")).toInteger(), 60);
}

TEST_F(PersistenceTest, WithoutAStoreNothingLoadsAndNothingNotifies)
{
    GameState s(nullptr);
    int notified = 0;
    QObject::connect(&s, &GameState::changed, [&] { ++notified; });
    // Gives a queued load its chance to run, so the zeros below show that none was queued. Without
    // a load the coins stay at 0 and not 50, and the run's 4 coins are then counted in memory
    // alone.
    drainEvents();
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(s.totalCoins, 0);
    s.startEndlessGame();
    s.runCoins = 4;
    s.doubleCoinsWithAd();
    EXPECT_EQ(s.totalCoins, 4);
}

// Progress written by one model comes back in a new one through the file.
TEST_F(PersistenceTest, ProgressRoundTripsThroughTheFile)
{
    {
        GameState& s = open();
        s.setScreenSize({400, 800});
        s.totalCoins = 200;
        // The dart costs 120, which leaves 80 coins, and buying it also equips it.
        ASSERT_TRUE(s.unlockShooter(ToyShooter::all()[1]));
        s.startStageLevel(1);
        s.runCoins = 3;
        s.doubleCoinsWithAd();  // 80 + 3
        // An escape at the last life ends the run and stores the best score.
        s.score = 345;
        s.lives = 1;
        s.balloons.push_back(escapingBalloon());
        s.update(0.016);
        ASSERT_TRUE(s.isGameOver);
        EXPECT_EQ(s.highScore, 345);
        const QJsonObject saved = savedPrefs();
        EXPECT_EQ(saved.value(GameState::kTotalCoinsKey).toInteger(), 83);
        EXPECT_EQ(saved.value(GameState::kActiveShooterKey).toString(), QStringLiteral("carnival_dart"));
        EXPECT_EQ(saved.value(GameState::kHighScoreKey).toInteger(), 345);
    }
    // open() destroys the first model and store and builds new ones on the same file, so the
    // reference from the block above is dead by now. The savedPrefs() call there has already
    // brought the writes to disk.
    GameState& again = open();
    EXPECT_EQ(again.totalCoins, 83);
    EXPECT_EQ(again.highScore, 345);
    EXPECT_EQ(again.unlockedShooterIds, QStringList({QStringLiteral("safety_bow"), QStringLiteral("carnival_dart")}));
    EXPECT_EQ(again.activeShooter->id, u"carnival_dart");
}

}  // namespace

namespace {

// A store that reads nothing and whose every write fails.
class FailingStore final : public PreferenceStore {
public:
    // With each getter empty, a load finds every record absent and ends in the defaults.
    std::optional<qint64> getInt(const QString&) const override { return std::nullopt; }
    std::optional<QString> getString(const QString&) const override { return std::nullopt; }
    std::optional<QStringList> getStringList(const QString&) const override { return std::nullopt; }
    void setInt(const QString&, qint64, QObject* context, Done done) override { fail(context, std::move(done)); }
    void setString(const QString&, const QString&, QObject* context, Done done) override
    {
        fail(context, std::move(done));
    }
    void setStringList(const QString&, const QStringList&, QObject* context, Done done) override
    {
        fail(context, std::move(done));
    }
    int writes = 0;

private:
    void fail(QObject* context, Done done)
    {
        ++writes;
        // The failure is handed to postCompletion and not reported by calling done here, so the
        // model hears of it after its own call has returned.
        postCompletion(context, std::move(done), false);
    }
};

TEST(FailingStoreTest, ANewBestIsAnnouncedAfterItsWriteEvenWhenTheWriteFails)
{
    FailingStore failing;
    GameState s(&failing);
    // Waits until the defaults are in, so that the load's own notification is over before counting
    // starts.
    ASSERT_TRUE(runEventsUntil([&] { return s.totalCoins == 50; }));
    int notified = 0;
    QObject::connect(&s, &GameState::changed, [&] { ++notified; });
    s.startEndlessGame();
    s.score = 90;
    s.lives = 1;
    s.balloons.push_back(escapingBalloon());
    s.update(0.016);
    EXPECT_EQ(s.highScore, 90);
    // The frame itself may notify, so its count is noted first. The one notification awaited after
    // it can then come only from the finished write, while the new best already stands in memory.
    const int afterFrame = notified;
    ASSERT_TRUE(runEventsUntil([&] { return notified == afterFrame + 1; })) << "no word after the failed write";
    EXPECT_GE(failing.writes, 2) << "best score and coins were both attempted";
    EXPECT_EQ(s.highScore, 90) << "memory keeps the new best";
}

}  // namespace
