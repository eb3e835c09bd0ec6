/*
 * Checks that the settings sheet, the HUD speaker, the sound service and the progress file agree
 * on the sound switch and the volume. SoundService is one instance shared by all tests in the
 * process, so what a test changes there outlives its window and must be put back. Changes travel
 * from a control to the service, and from there to the other controls, the store and the audio
 * output.
 */
#include "ui_fixture.h"

#include "desktop/desktop_fakes.h"
#include "desktop_host.h"
#include "native_actions.h"
#include "sound_service.h"
#include "system_audio_output.h"

namespace {

class SettingsSheetTest : public UiFixture {
protected:
    static SoundService& sound() { return SoundService::instance(); }

    void TearDown() override
    {
        // The base class destroys the screens first, so they are no longer there to react when the
        // shared service is reset.
        UiFixture::TearDown();
        sound().setMuted(false);
        sound().setEffectsVolume(SoundService::kMaxVolume);
    }

    ::testing::AssertionResult openSettingsFromStart()
    {
        if (!click("startSettingsButton"))
            return ::testing::AssertionFailure() << "no settings button on the start menu";
        return sheetBecomes("settingsSheet", true);
    }

    // Clicks the volume slider at `fraction` of its length.
    void clickVolumeAt(double fraction)
    {
        QQuickItem* slider = find("volumeSlider");
        // The handle's range lies between the paddings, so the fraction is taken of that inner
        // length. With a width of 200 and paddings of 10, a fraction of 0.3 gives 10 + 180 * 0.3 =
        // 64.
        const double inner = slider->width() - slider->property("leftPadding").toDouble() -
                             slider->property("rightPadding").toDouble();
        const QPointF at(slider->property("leftPadding").toDouble() + inner * fraction, slider->height() / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, slider->mapToScene(at).toPoint());
    }

    ::testing::AssertionResult speakerShows(bool muted)
    {
        const QString icon = find("muteButton")->property("iconName").toString();
        if (icon != (muted ? QLatin1String("volume_off") : QLatin1String("volume_up")))
            return ::testing::AssertionFailure() << "the HUD speaker shows " << icon.toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SettingsSheetTest, SoundSettingsOutliveARestartAndTheHudSpeakerShowsTheSameSwitch)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSettingsFromStart());
    EXPECT_TRUE(find("soundSwitch")->property("checked").toBool());
    shot(QStringLiteral("settings_sheet"));
    ASSERT_TRUE(click("soundSwitch"));
    EXPECT_TRUE(sound().isMuted());
    clickVolumeAt(0.3);
    const int volume = sound().effectsVolume();
    // The click need not land on exactly 30, so a range is accepted and the value really reached
    // is what the restart has to bring back.
    EXPECT_GT(volume, 15);
    EXPECT_LT(volume, 45);

    // The screens must be gone before the service is reset below, or they could store the reset
    // values over the ones under test.
    engine.reset();
    // The file alone decides after a restart, whatever the service held.
    sound().setMuted(false);
    sound().setEffectsVolume(SoundService::kMaxVolume);
    ASSERT_TRUE(restart());
    EXPECT_TRUE(sound().isMuted());
    EXPECT_EQ(sound().effectsVolume(), volume);
    ASSERT_TRUE(playEndless());
    EXPECT_TRUE(speakerShows(true));

    ASSERT_TRUE(click("muteButton"));
    EXPECT_TRUE(speakerShows(false));
    QTest::keyClick(window, Qt::Key_P);
    ASSERT_TRUE(runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000));
    shot(QStringLiteral("pause_menu"));
    ASSERT_TRUE(click("pauseSettingsButton"));
    ASSERT_TRUE(sheetBecomes("settingsSheet", true));
    EXPECT_TRUE(find("soundSwitch")->property("checked").toBool()) << "the sheet follows the HUD's speaker";
    ASSERT_TRUE(click("soundSwitch"));
    EXPECT_TRUE(speakerShows(true)) << "and the speaker the sheet";
    // The store is given time to receive the change, so its value is awaited instead of read at
    // once.
    EXPECT_TRUE(runEventsUntil([this] { return store->getInt(SoundService::kSoundOnKey) == 0; }));
}

TEST_F(SettingsSheetTest, TheVolumeReachesTheMixerAndAClickPlaysAtIt)
{
    // A default-constructed QAudioDevice is a null device, so the test does not pick any real
    // speaker.
    SystemAudioOutput speakers{QAudioDevice()};
    FakeOpener opener;
    FakeClipboard clipboard;
    DesktopHost host(speakers, opener, clipboard);
    host.install();
    QList<double> clicks;
    // Notes the output's volume at the moment of each click sound, which shows whether the new
    // volume was set before the sound played.
    setPlatformClickSound([&] { clicks.append(speakers.volume()); });

    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSettingsFromStart());
    clickVolumeAt(0.5);
    ASSERT_TRUE(runEventsUntil([&] { return !clicks.isEmpty(); }, 3000));
    const int volume = sound().effectsVolume();
    EXPECT_GT(volume, 30);
    EXPECT_LT(volume, 70);
    // The expected value goes through float to lose the same digits as the output's volume. A
    // volume of 0.3, for example, becomes about 0.30000001 as a float and would not equal the
    // double 0.3.
    EXPECT_DOUBLE_EQ(speakers.volume(), double(float(DesktopHost::speakerVolume(volume))));
    EXPECT_EQ(clicks, QList<double>{speakers.volume()}) << "one click, at the new volume";

    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_EQ(sound().effectsVolume(), volume - 1) << "the slider keeps the keyboard focus after the click";
    EXPECT_EQ(clicks.size(), 2) << "each key step is heard";
    // Runs pending events while the host, speakers and fakes still exist; TearDown drains the
    // queue only after these locals are gone.
    drainEvents();
}

TEST_F(SettingsSheetTest, TheSmallestWindowScrollsTheSheetAndKeepsItsWayBack)
{
    ASSERT_TRUE(launch({360, 480}));
    ASSERT_TRUE(openSettingsFromStart());
    QQuickItem* back = find("settingsBackButton");
    // Taken in scene coordinates, so the button's edges can be compared directly with the window's
    // 360 x 480.
    const QRectF onScreen = back->mapRectToScene(QRectF(0, 0, back->width(), back->height()));
    EXPECT_GE(onScreen.left(), 0);
    EXPECT_LE(onScreen.right(), 360);
    EXPECT_LE(onScreen.bottom(), 480);
    EXPECT_TRUE(find("settingsScroll")->property("interactive").toBool()) << "the controls card scrolls into view";
    shot(QStringLiteral("settings_sheet_smallest"));
    ASSERT_TRUE(click("settingsBackButton"));
    EXPECT_TRUE(sheetBecomes("settingsSheet", false));
}

}  // namespace
