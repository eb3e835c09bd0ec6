/*
 * Follows a player message to the message bar on screen. One test hands the text straight to the
 * game services; in the other the link opener fails, so the desktop host copies the address to the
 * clipboard and emits a message request, which the connected services show in the same bar.
 */
#include "ui_fixture.h"

#include "desktop/desktop_fakes.h"
#include "desktop_host.h"
#include "text_clipboard.h"

#include <QClipboard>

namespace {

using MessageBarTest = UiFixture;

TEST_F(MessageBarTest, APlayerMessageReachesTheMessageBar)
{
    ASSERT_TRUE(launch());
    services->showPlayerMessage(QStringLiteral("Score copied!"));
    EXPECT_TRUE(textOf("messageBarText", QStringLiteral("Score copied!")));
    EXPECT_TRUE(runEventsUntil([this] { return isShown("messageBar"); }, 2000));
}

TEST_F(MessageBarTest, ALinkNothingOpensIsOnTheClipboardAndInTheMessageBar)
{
    FakeAudio audio;
    FakeOpener opener;
    opener.succeeds = false;
    SystemClipboard clipboard;
    DesktopHost host(audio, opener, clipboard);
    host.install();
    ASSERT_TRUE(launch());
    QObject::connect(&host, &DesktopHost::messageRequested, services, &GameServices::showPlayerMessage);

    ASSERT_TRUE(click("moreGamesButton"));
    ASSERT_TRUE(runEventsUntil([this] { return isShown("messageBar"); }, 3000));
    const QUrl link = zephyrixLinks().moreGames;
    EXPECT_TRUE(textOf("messageBarText", DesktopHost::unopenedLinkMessage(link)));
    // Read through Qt itself rather than the host's wrapper, to see what the clipboard really
    // holds.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link.toString());
    shot(QStringLiteral("link_not_opened"), 200);
}

}  // namespace
