/*
 * Drives a DesktopHost through invokeMethod, and through the game's sound and social services,
 * while fakes and a signal spy record what would reach the speakers, the browser, the clipboard
 * and the message bar. Sounds and volume take effect inside the call, but replies and opened links
 * come later from the event loop. Tests therefore check the audio fake at once and run events
 * before they look at the rest. An installed host is reached through a process-wide channel, which
 * has to be cleared again after each test.
 */
#include "desktop_fakes.h"
#include "desktop_host.h"
#include "native_actions.h"
#include "social_service.h"
#include "sound_service.h"
#include "system_audio_output.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/recording_host.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The three addresses differ, so a method wired to the wrong link is noticed.
const DesktopLinks kTestLinks{QUrl(QStringLiteral("mailto:test@example.org")),
                              QUrl(QStringLiteral("https://example.org/more")),
                              QUrl(QStringLiteral("https://example.org/rate"))};

class DesktopHostTest : public ::testing::Test {
protected:
    // Sends one call and waits for its reply, which must not come inside the call.
    HostReply call(const QString& method, const std::optional<QVariantMap>& arguments = std::nullopt)
    {
        std::optional<HostReply> reply;
        bool onUiThread = false;
        host.invokeMethod(method, arguments, [&](const HostReply& r) {
            reply = r;
            // A reply has to arrive on the thread the host lives in, so that callers may touch
            // their own objects without locking.
            onUiThread = QThread::currentThread() == host.thread();
        });
        // No events have run yet, so a value here could only have been set synchronously.
        EXPECT_FALSE(reply) << "answered inside invokeMethod";
        EXPECT_TRUE(runEventsUntil([&] { return reply.has_value(); }));
        EXPECT_TRUE(onUiThread);
        // After a timeout the failure is already recorded; the default reply lets the calling test
        // go on without reading an empty optional.
        return reply.value_or(HostReply{});
    }
    // A refused call must leave no trace in any recorder. The check covers the whole life of the
    // fixture, so it only suits tests in which nothing was played, opened, copied or announced
    // earlier.
    void expectNothingDone()
    {
        EXPECT_TRUE(audio.played.isEmpty());
        EXPECT_TRUE(audio.volumes.isEmpty());
        EXPECT_TRUE(opener.opened.isEmpty());
        EXPECT_TRUE(clipboard.texts.isEmpty());
        EXPECT_EQ(messages.count(), 0);
    }

    FakeAudio audio;
    FakeOpener opener;
    FakeClipboard clipboard;
    // Members are initialised in the order of declaration: the fakes come before the host built
    // from them, and the spy comes last because it connects to the host.
    DesktopHost host{audio, opener, clipboard, kTestLinks};
    QSignalSpy messages{&host, &DesktopHost::messageRequested};
};

struct SoundName {
    const char* name;
    SoundEffect effect;
    friend void PrintTo(const SoundName& c, std::ostream* os) { *os << c.name; }
};

class PlaySoundTest : public DesktopHostTest, public ::testing::WithParamInterface<SoundName> {};

TEST_P(PlaySoundTest, PlaysTheNamedEffectBeforeTheCallReturns)
{
    bool replied = false;
    host.invokeMethod(QStringLiteral("playSound"), QVariantMap{{QStringLiteral("sound"), QString::fromLatin1(GetParam().name)}},
                      [&](const HostReply& r) { replied = r.ok; });
    EXPECT_EQ(audio.played, QList<SoundEffect>{GetParam().effect}) << "a pop is heard with its frame, not later";
    // A failed reply leaves the flag false, so this wait proves success as well as delivery.
    ASSERT_TRUE(runEventsUntil([&] { return replied; }));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(clipboard.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Effects, PlaySoundTest,
                         ::testing::Values(SoundName{"shoot", SoundEffect::shoot}, SoundName{"pop", SoundEffect::pop},
                                           SoundName{"golden", SoundEffect::golden},
                                           SoundName{"bomb", SoundEffect::bomb},
                                           SoundName{"freeze", SoundEffect::freeze},
                                           SoundName{"victory", SoundEffect::victory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopHostTest, AnythingButTheSixSoundNamesIsAnError)
{
    // Each entry breaks one thing: an unknown name, the letter case, a trailing space, a value
    // that is not text, the wrong key, no key, and no map at all.
    const std::optional<QVariantMap> bad[] = {
        QVariantMap{{QStringLiteral("sound"), QStringLiteral("click")}},  // the fallback is ours, not the game's
        QVariantMap{{QStringLiteral("sound"), QStringLiteral("Pop")}},
        QVariantMap{{QStringLiteral("sound"), QStringLiteral("pop ")}},
        QVariantMap{{QStringLiteral("sound"), 1}},
        QVariantMap{{QStringLiteral("effect"), QStringLiteral("pop")}},
        QVariantMap{},
        std::nullopt,
    };
    for (const auto& arguments : bad) {
        const HostReply reply = call(QStringLiteral("playSound"), arguments);
        EXPECT_FALSE(reply.ok);
        EXPECT_FALSE(reply.error.isEmpty());
    }
    expectNothingDone();
}

TEST_F(DesktopHostTest, ShareScorePutsTheScoreOnTheClipboardAndTellsThePlayer)
{
    // Zero is a real score and must be shared like any other, not taken for a missing one. Both
    // recorders are emptied in each round so that exactly one entry can be demanded.
    for (qint64 score : {qint64(1234), qint64(0)}) {
        clipboard.texts.clear();
        messages.clear();
        EXPECT_TRUE(call(QStringLiteral("shareScore"), QVariantMap{{QStringLiteral("score"), score}}).ok);
        ASSERT_EQ(clipboard.texts.size(), 1);
        // The spaces around %1 demand the plain, whole number: neither "1,234" nor "12345"
        // contains " 1234 ".
        EXPECT_TRUE(clipboard.texts[0].contains(QStringLiteral(" %1 ").arg(score))) << clipboard.texts[0].toStdString();
        EXPECT_TRUE(clipboard.texts[0].contains(QStringLiteral("Zephyrix")));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages[0][0].toString(), DesktopHost::sharedMessage());
    }
    EXPECT_TRUE(audio.played.isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(DesktopHostTest, ShareScoreWithoutAnIntegerScoreIsAnError)
{
    // Text that looks like a number is not converted, and a fraction is not rounded.
    const std::optional<QVariantMap> bad[] = {
        QVariantMap{{QStringLiteral("score"), QStringLiteral("99")}},
        QVariantMap{{QStringLiteral("score"), 1.5}},
        QVariantMap{},
        std::nullopt,
    };
    for (const auto& arguments : bad)
        EXPECT_FALSE(call(QStringLiteral("shareScore"), arguments).ok);
    expectNothingDone();
}

// Pairs a method name with a pointer to member, so that one case can be looked up both in the test
// links and in the game's own links.
struct LinkCase {
    const char* method;
    QUrl DesktopLinks::*link;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.method; }
};

class LinkTest : public DesktopHostTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, OpensItsFixedAddressWhateverTheArguments)
{
    const QString method = QString::fromLatin1(GetParam().method);
    EXPECT_TRUE(call(method).ok);
    // This call offers an address of its own; the list must still hold the fixed one twice, so
    // arguments have no influence on what is opened.
    EXPECT_TRUE(call(method, QVariantMap{{QStringLiteral("url"), QStringLiteral("https://evil.example/")}}).ok);
    const QUrl expected = kTestLinks.*GetParam().link;
    EXPECT_EQ(opener.opened, (QList<QUrl>{expected, expected}));
    EXPECT_TRUE(audio.played.isEmpty());
    EXPECT_TRUE(clipboard.texts.isEmpty());
}

TEST_P(LinkTest, AnAddressNothingCanOpenIsAnErrorTheClipboardAndTheMessageBarMakeGoodFor)
{
    opener.succeeds = false;
    const QUrl link = kTestLinks.*GetParam().link;
    const HostReply reply = call(QString::fromLatin1(GetParam().method));
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.error.contains(link.toString()));
    ASSERT_EQ(clipboard.texts.size(), 1);
    ASSERT_EQ(messages.count(), 1);
    const QString message = messages.at(0).at(0).toString();
    // The message ends with exactly what was copied, so the player can also read the address and
    // type it elsewhere.
    EXPECT_TRUE(message.endsWith(clipboard.texts[0])) << message.toStdString();
    if (link.scheme() == QLatin1String("mailto")) {
        EXPECT_EQ(clipboard.texts[0], QStringLiteral("test@example.org")) << "the address alone pastes into any mail program";
        EXPECT_TRUE(message.startsWith(QStringLiteral("No mail program opened.")));
    } else {
        EXPECT_EQ(clipboard.texts[0], link.toString());
        EXPECT_TRUE(message.startsWith(QStringLiteral("No browser opened.")));
    }
}

TEST_P(LinkTest, TheGamesOwnAddressIsSecure)
{
    // Looks at the links the program itself uses, not the test ones, so a malformed address or a
    // plain http link there fails here.
    const QUrl url = zephyrixLinks().*GetParam().link;
    EXPECT_TRUE(url.isValid());
    EXPECT_TRUE(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("mailto"))
        << url.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest,
                         ::testing::Values(LinkCase{"sendFeedback", &DesktopLinks::feedback},
                                           LinkCase{"openMoreGames", &DesktopLinks::moreGames},
                                           LinkCase{"rateApp", &DesktopLinks::rating}),
                         [](const auto& info) { return std::string(info.param.method); });

TEST_F(DesktopHostTest, AnUnknownMethodIsAnErrorNamingIt)
{
    // The second name differs from playSound only in case, and the empty name must be refused like
    // any other unknown one. The valid sound argument shows that the method name alone decides.
    for (const char* method : {"vibrate", "playsound", ""}) {
        const HostReply reply = call(QString::fromLatin1(method), QVariantMap{{QStringLiteral("sound"), QStringLiteral("pop")}});
        EXPECT_FALSE(reply.ok);
        // The name is searched for between "method " and a space, so for the empty name the error
        // has to contain two spaces in a row.
        EXPECT_TRUE(reply.error.contains(QStringLiteral("method ") + QString::fromLatin1(method) + QLatin1Char(' ')));
    }
    expectNothingDone();
}

TEST(DesktopHostLifetimeTest, AHostThatIsGoneAnswersNothing)
{
    FakeAudio audio;
    FakeOpener opener;
    FakeClipboard clipboard;
    int replies = 0;
    {
        DesktopHost host(audio, opener, clipboard, kTestLinks);
        // The host is destroyed before any event runs. Both the reply and the opening of the link
        // are still pending then, and both must be dropped with it.
        host.invokeMethod(QStringLiteral("rateApp"), std::nullopt, [&](const HostReply&) { ++replies; });
    }
    drainEvents();
    EXPECT_EQ(replies, 0);
    EXPECT_TRUE(opener.opened.isEmpty());
}

// The game's services talking to the installed desktop host, as in the program.
class InstalledHostTest : public DesktopHostTest {
protected:
    void SetUp() override { host.install(); }
    void TearDown() override
    {
        // Queued replies are delivered first, while the host and the fakes still exist. Then the
        // process-wide channel and click sound are cleared, so that neither carries over to the
        // next test.
        drainEvents();
        setNativeActionsChannel(nullptr);
        setPlatformClickSound({});
    }
};

TEST_F(InstalledHostTest, ServicesReachTheDesktop)
{
    LogCapture log;
    SoundService::instance().playPop();
    SoundService::instance().playVictory();
    SocialService::instance().rateApp();
    SocialService::instance().shareScore(77);
    // Sharing and opening the link happen in later turns, so the test waits for both. The drain
    // after it gives a stray click or a second message the chance to appear before the counts are
    // checked.
    ASSERT_TRUE(runEventsUntil([&] { return messages.count() == 1 && opener.opened.size() == 1; }));
    drainEvents();
    EXPECT_EQ(audio.played, (QList<SoundEffect>{SoundEffect::pop, SoundEffect::victory})) << "no click after a success";
    EXPECT_EQ(opener.opened, QList<QUrl>{kTestLinks.rating});
    ASSERT_EQ(clipboard.texts.size(), 1);
    EXPECT_TRUE(clipboard.texts[0].contains(QStringLiteral(" 77 ")));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(InstalledHostTest, AFailedLinkIsOneLogLineAndOneMessage)
{
    opener.succeeds = false;
    LogCapture log;
    SocialService::instance().sendFeedback();
    ASSERT_TRUE(runEventsUntil([&] { return !log.lines().isEmpty(); }));
    // Runs whatever is left after the first log line, so that a repeated line or message would be
    // counted.
    drainEvents();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Error invoking sendFeedback: Could not open mailto:test@example.org")});
    EXPECT_EQ(messages.count(), 1);
}

struct VolumeCase {
    const char* name;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
    std::optional<QVariantMap> arguments;
    std::optional<double> speakers;  // none: refused
};

// The speakers get the square of the volume as a fraction: 50 gives 0.5 * 0.5 = 0.25, while 100
// and 0 stay 1.0 and 0.0. Whole numbers from 0 to 100 are accepted, as int or as qint64. Values
// outside the range are refused, not clamped, and 0.5 is not read as half.
const VolumeCase kVolumes[] = {
    {"full", QVariantMap{{QStringLiteral("volume"), 100}}, 1.0},
    {"half", QVariantMap{{QStringLiteral("volume"), qint64(50)}}, 0.25},
    {"silent", QVariantMap{{QStringLiteral("volume"), 0}}, 0.0},
    {"above_full", QVariantMap{{QStringLiteral("volume"), 101}}, std::nullopt},
    {"negative", QVariantMap{{QStringLiteral("volume"), -1}}, std::nullopt},
    {"fraction", QVariantMap{{QStringLiteral("volume"), 0.5}}, std::nullopt},
    {"text", QVariantMap{{QStringLiteral("volume"), QStringLiteral("50")}}, std::nullopt},
    {"no_arguments", std::nullopt, std::nullopt},
};

class VolumeTest : public DesktopHostTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, SetsTheSpeakersBeforeTheCallReturnsOrIsRefused)
{
    host.invokeMethod(QStringLiteral("setVolume"), GetParam().arguments);
    if (GetParam().speakers) {
        // Must come before the second call below, which sets an accepted volume once more and
        // would make the count two.
        ASSERT_EQ(audio.volumes.size(), 1);
        EXPECT_DOUBLE_EQ(audio.volumes[0], *GetParam().speakers);
    }
    // Repeats the same call only to obtain its reply, since the first one was made without a
    // callback.
    const HostReply reply = call(QStringLiteral("setVolume"), GetParam().arguments);
    EXPECT_EQ(reply.ok, GetParam().speakers.has_value());
    if (!GetParam().speakers)
        expectNothingDone();
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest, ::testing::ValuesIn(kVolumes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpeakerVolumeTest, TheVolumeReachesTheSpeakersMixer)
{
    SystemAudioOutput speakers{QAudioDevice()};
    FakeOpener opener;
    FakeClipboard clipboard;
    DesktopHost host(speakers, opener, clipboard, kTestLinks);
    host.invokeMethod(QStringLiteral("setVolume"), QVariantMap{{QStringLiteral("volume"), 30}});
    // 30 gives 0.3 * 0.3 = 0.09. The value read back has been through single precision, so it is
    // compared with 0.09f; the double 0.09 differs by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(speakers.volume(), double(0.09f));
    drainEvents();
}

TEST_F(InstalledHostTest, AFailingReplacementHostStillClicksThroughTheSpeakersForPopAndBomb)
{
    RecordingHost failing(RecordingHost::Answer::unhandled);
    // The replacement takes over the channel, but the click sound set by install() still leads to
    // this fixture's audio.
    setNativeActionsChannel(&failing);
    LogCapture log;
    SoundService::instance().playShoot();
    SoundService::instance().playPop();
    SoundService::instance().playGolden();
    SoundService::instance().playBomb();
    SoundService::instance().playFreeze();
    SoundService::instance().playVictory();
    SocialService::instance().rateApp();
    EXPECT_TRUE(audio.played.isEmpty()) << "the click waits for the failed reply";
    ASSERT_TRUE(runEventsUntil([&] { return failing.repliesSent == failing.calls.size(); }));
    drainEvents();
    // All seven requests fail, yet only pop and bomb fall back to a click, which makes two. The
    // failed link is logged, while the failed sounds are not.
    EXPECT_EQ(audio.played, (QList<SoundEffect>{SoundEffect::click, SoundEffect::click}));
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(QStringLiteral("Error invoking rateApp: ")));
}

// Destroying an installed host has to take back both things that install() set, because the
// channel and the click sound outlive it and would otherwise lead to a dead object.
TEST(InstalledHostLifetimeTest, ADestroyedHostLeavesNoChannelAndNoClickBehind)
{
    FakeAudio audio;
    FakeOpener opener;
    FakeClipboard clipboard;
    {
        DesktopHost host(audio, opener, clipboard, kTestLinks);
        host.install();
        EXPECT_EQ(nativeActionsChannel(), &host);
    }
    EXPECT_EQ(nativeActionsChannel(), nullptr);
    playPlatformClickSound();  // must not reach the destroyed host's audio
    EXPECT_TRUE(audio.played.isEmpty());
}

TEST(SilentDesktopTest, WithoutAnAudioDeviceEveryRequestIsAnsweredQuietly)
{
    LogCapture log;
    // A default-constructed QAudioDevice is a null device, so this behaves like a machine without
    // sound output, whatever the test machine has.
    SystemAudioOutput speakers{QAudioDevice()};
    FakeOpener opener;
    FakeClipboard clipboard;
    DesktopHost host(speakers, opener, clipboard, kTestLinks);
    EXPECT_FALSE(speakers.isAudible());
    int ok = 0;
    for (const char* sound : {"shoot", "pop", "golden", "bomb", "freeze", "victory", "pop", "pop"})
        host.invokeMethod(QStringLiteral("playSound"), QVariantMap{{QStringLiteral("sound"), QString::fromLatin1(sound)}},
                          [&](const HostReply& r) { ok += r.ok; });
    speakers.play(SoundEffect::click);
    // Eight sounds were requested, pop three times among them, and each has to be answered with ok
    // although none can be heard.
    ASSERT_TRUE(runEventsUntil([&] { return ok == 8; }));
    // One line about the missing device is acceptable, but not one for each sound.
    EXPECT_LE(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
