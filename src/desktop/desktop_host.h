#pragma once

#include "audio_output.h"
#include "host_channel.h"
#include "text_clipboard.h"
#include "url_opener.h"

#include <QObject>
#include <QUrl>

// Where the social buttons lead. These are the only addresses the desktop
// host ever opens; nothing a caller sends ends up in one.
struct DesktopLinks {
    QUrl feedback;
    QUrl moreGames;
    QUrl rating;
};
DesktopLinks zephyrixLinks();

// The game's own host on the desktop: it answers every native action itself.
// Sounds and the volume change inside the call (a pop must be heard with its
// frame, a click right after a volume change at the new volume); sharing and
// links run on the next turn of the event loop so a button press returns at
// once. Every reply arrives later on this object's thread.
class DesktopHost final : public QObject, public HostChannel {
    Q_OBJECT
public:
    DesktopHost(AudioOutput& audio, UrlOpener& opener, TextClipboard& clipboard, DesktopLinks links = zephyrixLinks(),
                QObject* parent = nullptr);
    ~DesktopHost() override;

    QString name() const override;
    void invokeMethod(const QString& method, const std::optional<QVariantMap>& arguments,
                      ReplyHandler onReply = {}) override;

    // Becomes the game's native actions channel, with its click as the
    // platform click sound, until destroyed.
    void install();

    static QString shareText(qint64 score);
    static QString sharedMessage();
    // What the player reads when nothing opened `url`; its address is then on
    // the clipboard.
    static QString unopenedLinkMessage(const QUrl& url);
    // What goes on the clipboard for `url`: a mail address alone, any other
    // link whole.
    static QString clipboardAddress(const QUrl& url);
    // The speakers' volume (0 to 1) for a volume in percent: the square of
    // the fraction, so equal steps of the slider sound like equal steps.
    static double speakerVolume(int percent);

signals:
    // A short note for the player (shown for a moment at the bottom of the page).
    void messageRequested(const QString& message);

private:
    HostReply playSound(const std::optional<QVariantMap>& arguments);
    HostReply setVolume(const std::optional<QVariantMap>& arguments);
    HostReply shareScore(const std::optional<QVariantMap>& arguments);
    HostReply openLink(const QUrl& url);
    void answerLater(std::function<HostReply()> action, ReplyHandler onReply);

    AudioOutput& _audio;
    UrlOpener& _opener;
    TextClipboard& _clipboard;
    DesktopLinks _links;
    bool _installed = false;
};
