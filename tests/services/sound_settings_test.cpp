/*
 * Checks how the sound service loads, changes, stores and announces its mute and volume settings.
 * Each test works on the shared service with a recording host and a store in memory, then compares
 * the service's state, the stored values, the signals and the volumes sent to the host. Because
 * the service outlives each test, the fixture detaches the store and restores the defaults at the
 * end.
 */
#include "native_actions.h"
#include "sound_service.h"
#include "support/event_loop.h"
#include "support/memory_store.h"
#include "support/qt_printers.h"
#include "support/recording_host.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The shared sound service with a recording host and a store in memory; it
// leaves the service as every other test expects it: sound on, full volume.
class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setNativeActionsChannel(&host);
        setPlatformClickSound([this] { ++clicks; });
    }
    void TearDown() override
    {
        // The store goes first, so that restoring the defaults below isn't written to it and the
        // service keeps no pointer to a member about to be destroyed.
        sound().useStore(nullptr);
        sound().setMuted(false);
        sound().setEffectsVolume(SoundService::kMaxVolume);
        // Restoring the volume may itself have called the host, so its answers are awaited before
        // the host is detached.
        runEventsUntil([this] { return host.repliesSent == host.calls.size(); });
        setNativeActionsChannel(nullptr);
        setPlatformClickSound({});
    }

    static SoundService& sound() { return SoundService::instance(); }

    // The volumes sent to the host since the last forgetCalls(), in order.
    QList<int> volumesSent() const
    {
        QList<int> volumes;
        for (const auto& call : host.calls.mid(_forgotten)) {
            if (call.method == QLatin1String("setVolume"))
                volumes.append(call.arguments->value(QStringLiteral("volume")).toInt());
        }
        return volumes;
    }
    // Remembers a position instead of clearing the list, because TearDown compares the number of
    // answers with the number of all calls.
    void forgetCalls() { _forgotten = host.calls.size(); }

    RecordingHost host;
    MemoryStore store;
    int clicks = 0;

private:
    qsizetype _forgotten = 0;
};

struct StoredCase {
    const char* name;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
    QVariantMap stored;
    bool muted;
    int volume;
};

// A stored volume out of range counts as full rather than being moved to the nearest end: -5 gives
// 100, whereas setEffectsVolume(-3) gives 0. Values stored as text are ignored in favour of the
// defaults.
const StoredCase kStored[] = {
    {"nothing_stored", {}, false, 100},
    {"sound_off", {{"zephyrix_sound_on", qint64(0)}}, true, 100},
    {"sound_on_quiet", {{"zephyrix_sound_on", qint64(1)}, {"zephyrix_effects_volume", qint64(30)}}, false, 30},
    {"silent_but_on", {{"zephyrix_effects_volume", qint64(0)}}, false, 0},
    {"volume_above_full", {{"zephyrix_effects_volume", qint64(250)}}, false, 100},
    {"volume_below_zero", {{"zephyrix_effects_volume", qint64(-5)}}, false, 100},
    {"texts_instead_of_numbers", {{"zephyrix_sound_on", QStringLiteral("0")}, {"zephyrix_effects_volume", QStringLiteral("30")}}, false, 100},
};

class StoredSoundTest : public SoundSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSoundTest, TheStoreDecidesAndTheHostHearsTheVolumeAtOnce)
{
    for (auto it = GetParam().stored.begin(); it != GetParam().stored.end(); ++it)
        store.values[it.key()] = it.value();
    // Left over from an earlier store: the new one wins.
    sound().setMuted(!GetParam().muted);
    // None of the cases expects 55, so a volume left unread from the store would show.
    sound().setEffectsVolume(55);
    forgetCalls();

    sound().useStore(&store);
    EXPECT_EQ(sound().isMuted(), GetParam().muted);
    EXPECT_EQ(sound().effectsVolume(), GetParam().volume);
    EXPECT_EQ(volumesSent(), QList<int>{GetParam().volume});
    EXPECT_EQ(store.writes, 0) << "reading the settings writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Files, StoredSoundTest, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSettingsTest, EveryRealChangeIsStoredSignalledAndTheVolumeSent)
{
    sound().useStore(&store);
    // Attaching the store has already sent the volume once, and that call must not count below.
    forgetCalls();
    QSignalSpy muted(&sound(), &SoundService::mutedChanged);
    QSignalSpy volume(&sound(), &SoundService::effectsVolumeChanged);

    sound().toggleMute();
    EXPECT_EQ(store.getInt(SoundService::kSoundOnKey), 0);
    // Already muted, so this neither signals nor writes; only the toggle and the unmuting count.
    sound().setMuted(true);
    sound().setMuted(false);
    EXPECT_EQ(store.getInt(SoundService::kSoundOnKey), 1);
    EXPECT_EQ(muted.count(), 2);

    sound().setEffectsVolume(35);
    // From the initial 100, the four calls give 35, 35 again, 170 limited to 100, and -3 limited
    // to 0, which makes three changes.
    sound().setEffectsVolume(35);
    sound().setEffectsVolume(170);
    sound().setEffectsVolume(-3);
    EXPECT_EQ(store.getInt(SoundService::kEffectsVolumeKey), 0);
    EXPECT_EQ(volume.count(), 3);
    // The extra parentheses keep the commas in the list from splitting the macro's arguments.
    EXPECT_EQ(volumesSent(), (QList<int>{35, 100, 0}));
    // Two mute changes and three volume changes, each written once.
    EXPECT_EQ(store.writes, 5);
}

TEST_F(SoundSettingsTest, WithoutAStoreTheSettingsStayAndNothingIsWritten)
{
    sound().useStore(&store);
    sound().setEffectsVolume(40);
    const int writes = store.writes;
    sound().useStore(nullptr);
    // Detaching the store keeps the current value instead of going back to full volume.
    EXPECT_EQ(sound().effectsVolume(), 40);
    sound().setEffectsVolume(60);
    sound().toggleMute();
    EXPECT_EQ(store.writes, writes);
    EXPECT_EQ(sound().effectsVolume(), 60);
    EXPECT_TRUE(sound().isMuted());
}

TEST_F(SoundSettingsTest, TheVolumeSampleClicksOnlyWithSoundOn)
{
    sound().playVolumeSample();
    // No events are run first, so the sample has to click within the call itself.
    EXPECT_EQ(clicks, 1);
    sound().setMuted(true);
    sound().playVolumeSample();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
