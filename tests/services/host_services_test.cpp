/*
 * Checks how the sound, social and ad services talk to the host platform, and what they do when it
 * fails or isn't there. A recording host stands in for the native channel: it notes each call at
 * once and sends its answer later through the event loop, so tests check the call first and then
 * run events to see the outcome. The services are shared singletons, so the fixture installs its
 * channel, click sound and clock for a test and takes them away afterwards. Further tests cover
 * the cleaning of host error texts and the order in which ad callbacks arrive.
 */
#include "ad_service.h"
#include "native_actions.h"
#include "social_service.h"
#include "sound_service.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests that need a host call use() first; those that don't run without a channel. The clock
// stands still unless a test changes nowMs, so time limits can be checked without waiting.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { SocialService::instance().setClock([this] { return nowMs; }); }
    void use(RecordingHost::Answer answer, QString error = QStringLiteral("host failed"))
    {
        host = std::make_unique<RecordingHost>(answer, std::move(error));
        // The channel gets a plain pointer while the fixture keeps ownership, so the channel must
        // be cleared before the host goes away.
        setNativeActionsChannel(host.get());
        setPlatformClickSound([this] { ++clicks; });
    }
    void TearDown() override
    {
        // Waits for answers still on their way, so that none arrives after the host and the
        // fixture's counters are gone.
        if (host)
            runEventsUntil([this] { return host->repliesSent == host->calls.size(); });
        drainEvents();
        // The services outlive the fixture, so the channel and the callbacks that captured `this`
        // are all removed here.
        setNativeActionsChannel(nullptr);
        setPlatformClickSound({});
        SocialService::instance().setClock({});
    }

    std::unique_ptr<RecordingHost> host;
    int clicks = 0;
    qint64 nowMs = 1000;
};

struct SoundCase {
    const char* name;
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
    // A pointer to the member function to test, called on the shared instance with `.*`.
    void (SoundService::*play)();
    const char* sound;
    // True for the effects that fall back to the platform click when the host answers with an
    // error or doesn't handle the call.
    bool clicksOnFailure;
};

const SoundCase kSounds[] = {
    {"shoot", &SoundService::playShoot, "shoot", false},  {"pop", &SoundService::playPop, "pop", true},
    {"golden", &SoundService::playGolden, "golden", false}, {"bomb", &SoundService::playBomb, "bomb", true},
    {"freeze", &SoundService::playFreeze, "freeze", false}, {"victory", &SoundService::playVictory, "victory", false},
};

class SoundTest : public HostTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, SendsPlaySoundWithItsName)
{
    use(RecordingHost::Answer::ok);
    (SoundService::instance().*GetParam().play)();
    // No events have run yet, so this also shows that the call reaches the host before play
    // returns.
    ASSERT_EQ(host->calls.size(), 1);
    EXPECT_EQ(host->calls[0].method, QStringLiteral("playSound"));
    EXPECT_EQ(host->calls[0].arguments,
              QVariantMap({{QStringLiteral("sound"), QString::fromLatin1(GetParam().sound)}}));
    ASSERT_TRUE(runEventsUntil([&] { return host->repliesSent == 1; }));
    EXPECT_EQ(clicks, 0);
}

TEST_P(SoundTest, AFailingHostClicksOnlyForPopAndBombAndLogsNothing)
{
    for (auto answer : {RecordingHost::Answer::error, RecordingHost::Answer::unhandled}) {
        use(answer);
        clicks = 0;
        LogCapture log;
        (SoundService::instance().*GetParam().play)();
        EXPECT_EQ(clicks, 0) << "the click waits for the host's answer";
        // The answer travels through the event loop; only once it has been sent can the fallback
        // click be judged.
        ASSERT_TRUE(runEventsUntil([&] { return host->repliesSent == 1; }));
        EXPECT_EQ(clicks, GetParam().clicksOnFailure ? 1 : 0);
        EXPECT_TRUE(log.lines().isEmpty());
    }
}

TEST_P(SoundTest, MutedSendsNothingAndNeverClicks)
{
    use(RecordingHost::Answer::error);
    SoundService::instance().toggleMute();
    (SoundService::instance().*GetParam().play)();
    // Mute belongs to the shared service, so it is switched back for the tests that follow.
    SoundService::instance().toggleMute();
    drainEvents();
    // The host is set to fail, so a call that slipped through for pop or bomb would show up as a
    // click as well as in the list.
    EXPECT_TRUE(host->calls.isEmpty());
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, MuteStartsOffAndTogglesBack)
{
    EXPECT_FALSE(SoundService::instance().isMuted());
    SoundService::instance().toggleMute();
    EXPECT_TRUE(SoundService::instance().isMuted());
    SoundService::instance().toggleMute();
    EXPECT_FALSE(SoundService::instance().isMuted());
}

TEST_F(HostTest, WithoutAChannelPopStillClicks)
{
    // use() isn't called, so no channel is set and only the click sound is installed. The click is
    // awaited through the event loop.
    setPlatformClickSound([this] { ++clicks; });
    SoundService::instance().playPop();
    ASSERT_TRUE(runEventsUntil([&] { return clicks == 1; }));
}

struct SocialCase {
    const char* name;
    friend void PrintTo(const SocialCase& c, std::ostream* os) { *os << c.name; }
    std::function<void()> call;
    const char* method;
    // Holds nullopt for methods sent without arguments, which differs from sending an empty map.
    std::optional<QVariantMap> arguments;
};

const SocialCase kSocial[] = {
    {"share_score", [] { SocialService::instance().shareScore(1234); }, "shareScore",
     QVariantMap{{QStringLiteral("score"), qint64(1234)}}},
    {"share_zero", [] { SocialService::instance().shareScore(0); }, "shareScore",
     QVariantMap{{QStringLiteral("score"), qint64(0)}}},
    {"feedback", [] { SocialService::instance().sendFeedback(); }, "sendFeedback", std::nullopt},
    {"more_games", [] { SocialService::instance().openMoreGames(); }, "openMoreGames", std::nullopt},
    {"rate", [] { SocialService::instance().rateApp(); }, "rateApp", std::nullopt},
};

class SocialTest : public HostTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialTest, SendsItsMethodAndStaysQuietOnSuccess)
{
    use(RecordingHost::Answer::ok);
    LogCapture log;
    GetParam().call();
    ASSERT_EQ(host->calls.size(), 1);
    EXPECT_EQ(host->calls[0].method, QString::fromLatin1(GetParam().method));
    // Compares optionals, so a method expected to have no arguments fails if it sends even an
    // empty map.
    EXPECT_EQ(host->calls[0].arguments, GetParam().arguments);
    ASSERT_TRUE(runEventsUntil([&] { return host->repliesSent == 1; }));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_P(SocialTest, AFailureWritesExactlyOneLine)
{
    use(RecordingHost::Answer::error, QStringLiteral("no browser"));
    LogCapture log;
    GetParam().call();
    ASSERT_TRUE(runEventsUntil([&] { return host->repliesSent == 1; }));
    // Runs whatever is still queued, so that a second log line would be caught by the comparison
    // of the whole list.
    drainEvents();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Error invoking ") + QString::fromLatin1(GetParam().method) +
                                       QStringLiteral(": no browser")});
}

INSTANTIATE_TEST_SUITE_P(Requests, SocialTest, ::testing::ValuesIn(kSocial),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, AHostsErrorTextCannotForgeLogLines)
{
    // The line feed, carriage return and U+2028 each have to become one space, which is why two
    // spaces follow "forged" below. The long tail pushes the text past the length limit.
    use(RecordingHost::Answer::error, QStringLiteral("bad\nError invoking rateApp: forged\r\u2028") +
                                          QString(1000, QLatin1Char('x')));
    LogCapture log;
    SocialService::instance().rateApp();
    ASSERT_TRUE(runEventsUntil([&] { return log.lines().size() == 1; }));
    const QString line = log.lines().first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Error invoking rateApp: bad Error invoking rateApp: forged  ")));
    // The limit of 500 applies to the host's text alone; the prefix comes on top of it.
    EXPECT_EQ(line.size(), QStringLiteral("Error invoking rateApp: ").size() + 500);
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
}

struct HostErrorCase {
    const char* name;
    friend void PrintTo(const HostErrorCase& c, std::ostream* os) { *os << c.name; }
    QString error;
    QString logged;
};

// Fillers that end just short of the limit of 500 code points, so that what follows them falls on
// the cut.
const QString k497 = QString(497, QLatin1Char('x'));
const QString k498 = QString(498, QLatin1Char('x'));
const QString k499 = QString(499, QLatin1Char('x'));
const QString kFlag = QStringLiteral("\U0001F1EB\U0001F1F7");  // two regional indicators
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // five code points

// The limit counts code points, not UTF-16 units: 499 plus one emoji makes 500 and is kept, though
// the emoji takes two units. A flag has two code points, so it fits after 498 but not after 499,
// where it would reach 501. The family has five and would reach 502 after 497, so it is dropped
// whole. Direction marks are removed without using up any of the limit.
const HostErrorCase kHostErrors[] = {
    {"plain_text_unchanged", QStringLiteral("no browser: café ✓"), QStringLiteral("no browser: café ✓")},
    // A cut through the middle of an emoji would leave half a character in the log.
    {"emoji_at_the_cut_kept_whole", k499 + QStringLiteral("😀tail"), k499 + QStringLiteral("😀")},
    {"emoji_after_the_cut_dropped_whole", k499 + QStringLiteral("x😀"), k499 + QStringLiteral("x")},
    {"direction_overrides_replaced", QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef"),
     QStringLiteral("a b c d e f")},
    {"direction_isolates_replaced", QStringLiteral("a\u2066b\u2067c\u2068d\u2069e"), QStringLiteral("a b c d e")},
    // Graphemes of several code points are kept whole or dropped whole.
    {"flag_that_fits_kept", k498 + kFlag + QStringLiteral("tail"), k498 + kFlag},
    {"flag_across_the_cut_dropped", k499 + kFlag, k499},
    {"joined_emoji_across_the_cut_dropped", k497 + kFamily, k497},
    {"skin_tone_kept_with_its_emoji", k498 + QStringLiteral("\U0001F44D\U0001F3FD"), k498 + QStringLiteral("\U0001F44D\U0001F3FD")},
    {"accent_never_parted_from_its_letter", k499 + QStringLiteral("e\u0301"), k499},
    {"direction_marks_dropped", QStringLiteral("a\u200Eb\u200Fc\u061Cd"), QStringLiteral("abcd")},
    {"direction_marks_not_counted", k499 + QStringLiteral("\u200F\u200E!"), k499 + QStringLiteral("!")},
    {"lone_surrogates_replaced", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00),
     QStringLiteral("a\uFFFDb\uFFFD")},
};

class HostErrorTest : public ::testing::TestWithParam<HostErrorCase> {};

TEST_P(HostErrorTest, IsCutBetweenGraphemesAndCannotTurnTheLine)
{
    // Calls the cleaning function directly, so these cases need neither a host nor a log.
    EXPECT_EQ(sanitizedHostError(GetParam().error), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostErrorTest, ::testing::ValuesIn(kHostErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, ADoubleClickSendsTheRequestOnce)
{
    use(RecordingHost::Answer::ok);
    SocialService::instance().rateApp();
    SocialService::instance().rateApp();
    // The clock now reads 1499, which is 499 ms after the request that was sent at 1000.
    nowMs += 499;
    SocialService::instance().rateApp();
    EXPECT_EQ(host->calls.size(), 1) << "a repeat within half a second of the one sent";
    // At 1500 the request goes out again. The window therefore runs from the last one sent: had
    // the dropped repeat at 1499 restarted it, this call would be dropped too.
    nowMs += 1;
    SocialService::instance().rateApp();
    EXPECT_EQ(host->calls.size(), 2) << "half a second later it is a new request";
}

TEST_F(HostTest, OnlyTheSameRequestCountsAsARepeat)
{
    // The clock doesn't move in this test, so all five requests fall at the same moment and only
    // their content can tell them apart.
    use(RecordingHost::Answer::ok);
    SocialService::instance().shareScore(5);
    SocialService::instance().shareScore(6);
    SocialService::instance().sendFeedback();
    SocialService::instance().openMoreGames();
    // The same score was sent three requests earlier, yet it goes out again: a request is compared
    // with the latest one sent, not with every recent one.
    SocialService::instance().shareScore(6);
    ASSERT_EQ(host->calls.size(), 5);
    EXPECT_EQ(host->calls[4].arguments, QVariantMap({{QStringLiteral("score"), qint64(6)}}));
}

TEST_F(HostTest, UnhandledSocialRequestsLogTooWithoutAChannel)
{
    LogCapture log;
    SocialService::instance().rateApp();
    // With no channel there is no host text to expect, so only the start of the line is checked.
    ASSERT_TRUE(runEventsUntil([&] { return log.lines().size() == 1; }));
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Error invoking rateApp: ")));
}

TEST(NativeActionsTest, ChannelIsNamedAfterTheApplication)
{
    EXPECT_EQ(nativeActionsChannelName(), QStringLiteral("com.quillmoth.zephyrix/native_actions"));
}

TEST(AdServiceTest, InitializeLogsOnceAndCompletesLater)
{
    LogCapture log;
    bool done = false;
    AdService::instance().initialize([&] { done = true; });
    // The callback must not run inside initialize(); it comes later, from the event loop.
    EXPECT_FALSE(done);
    ASSERT_TRUE(runEventsUntil([&] { return done; }));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "[AdService] Mobile Ads not supported on this platform. Running in mock/fallback mode.")});
}

TEST(AdServiceTest, EveryRewardIsGrantedBeforeTheCallReturns)
{
    LogCapture log;
    int rewarded = 0;
    int unavailable = 0;
    for (int i = 0; i < 2; ++i)
        AdService::instance().showRewardedAd([&] { ++rewarded; }, [&] { ++unavailable; });
    // No events are run before this check, so both rewards must have been granted inside the calls
    // themselves.
    EXPECT_EQ(rewarded, 2);
    EXPECT_EQ(unavailable, 0);
    EXPECT_EQ(log.count(QStringLiteral("[AdService] Simulating rewarded ad on non-mobile platform.")), 2);
    // Together with the count above, this rules out any other log line.
    EXPECT_EQ(log.lines().size(), 2);
}

}  // namespace
