/*
 * Turns actions asked for by name into sounds, clipboard text and opened links, and gives each a
 * reply. invokeMethod picks the action: sounds and the volume run there and their reply is kept,
 * while sharing and links are wrapped up to run later. Both kinds end in answerLater, which
 * delivers the reply from the event loop. Badly typed arguments and unknown names come back as
 * failed replies. What install hands out, the destructor takes back.
 */
#include "desktop_host.h"

#include "native_actions.h"

#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

DesktopLinks zephyrixLinks()
{
    return {
        QUrl(QStringLiteral("mailto:feedback@quillmoth.com?subject=Zephyrix%20feedback")),
        QUrl(QStringLiteral("https://quillmoth.com/games")),
        QUrl(QStringLiteral("https://quillmoth.com/zephyrix/rate")),
    };
}

namespace {

HostReply ok()
{
    return {true, {}, {}};
}

HostReply failed(QString error)
{
    return {false, {}, std::move(error)};
}

// The click is not among these: a request for it gets the unknown sound reply, as it is played
// only through the function install sets. The size is written out, so a new entry must raise it
// too.
const std::array<std::pair<QLatin1StringView, SoundEffect>, 6> kRequestableSounds = {{
    {QLatin1StringView("shoot"), SoundEffect::shoot},
    {QLatin1StringView("pop"), SoundEffect::pop},
    {QLatin1StringView("golden"), SoundEffect::golden},
    {QLatin1StringView("bomb"), SoundEffect::bomb},
    {QLatin1StringView("freeze"), SoundEffect::freeze},
    {QLatin1StringView("victory"), SoundEffect::victory},
}};

// Asks for the stored type because QVariant converts freely: the text "50" could become a number
// but is refused here, as is the double 50.0.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

}  // namespace

DesktopHost::DesktopHost(AudioOutput& audio, UrlOpener& opener, TextClipboard& clipboard, DesktopLinks links,
                         QObject* parent)
    : QObject(parent), _audio(audio), _opener(opener), _clipboard(clipboard), _links(std::move(links))
{
}

DesktopHost::~DesktopHost()
{
    // A host that was never installed must not take away a channel or click sound that someone
    // else set.
    if (!_installed)
        return;
    // Another channel may have been set since install, and that one has to stay.
    if (nativeActionsChannel() == this)
        setNativeActionsChannel(nullptr);
    // The click plays through our audio even when another channel replaced us.
    setPlatformClickSound({});
}

QString DesktopHost::name() const
{
    return nativeActionsChannelName();
}

void DesktopHost::install()
{
    setNativeActionsChannel(this);
    // The function holds a bare pointer to this host, so the destructor has to clear it.
    setPlatformClickSound([this] { _audio.play(SoundEffect::click); });
    _installed = true;
}

QString DesktopHost::shareText(qint64 score)
{
    return QStringLiteral("I scored %1 points in Zephyrix! 🎈 Can you beat me?").arg(score);
}

QString DesktopHost::sharedMessage()
{
    return QStringLiteral("Score copied to the clipboard: paste it anywhere to share!");
}

QString DesktopHost::unopenedLinkMessage(const QUrl& url)
{
    if (url.scheme() == QLatin1StringView("mailto"))
        return QStringLiteral("No mail program opened. The address is on your clipboard: ") + clipboardAddress(url);
    return QStringLiteral("No browser opened. The link is on your clipboard: ") + clipboardAddress(url);
}

QString DesktopHost::clipboardAddress(const QUrl& url)
{
    if (url.scheme() == QLatin1StringView("mailto"))
        return url.path();
    return url.toString();
}

double DesktopHost::speakerVolume(int percent)
{
    // Values outside the range are clamped first, so 150 gives 1.0. Within it, 50 becomes 0.5 and
    // then 0.25.
    const double fraction = std::clamp(percent, 0, 100) / 100.0;
    return fraction * fraction;
}

void DesktopHost::invokeMethod(const QString& method, const std::optional<QVariantMap>& arguments,
                               ReplyHandler onReply)
{
    if (method == QLatin1StringView("playSound")) {
        const HostReply reply = playSound(arguments);
        answerLater([reply] { return reply; }, std::move(onReply));
    } else if (method == QLatin1StringView("setVolume")) {
        const HostReply reply = setVolume(arguments);
        answerLater([reply] { return reply; }, std::move(onReply));
    } else if (method == QLatin1StringView("shareScore")) {
        // The arguments are copied into the function, since the caller's reference may be gone
        // when it runs.
        answerLater([this, arguments] { return shareScore(arguments); }, std::move(onReply));
    } else if (method == QLatin1StringView("sendFeedback")) {
        answerLater([this] { return openLink(_links.feedback); }, std::move(onReply));
    } else if (method == QLatin1StringView("openMoreGames")) {
        answerLater([this] { return openLink(_links.moreGames); }, std::move(onReply));
    } else if (method == QLatin1StringView("rateApp")) {
        answerLater([this] { return openLink(_links.rating); }, std::move(onReply));
    } else {
        const HostReply reply =
            failed(QStringLiteral("No implementation found for method ") + method + QStringLiteral(" on channel ") + name());
        answerLater([reply] { return reply; }, std::move(onReply));
    }
}

HostReply DesktopHost::playSound(const std::optional<QVariantMap>& arguments)
{
    // Missing arguments and a missing key both give an invalid QVariant, which fails the type
    // check below.
    const QVariant sound = arguments ? arguments->value(QStringLiteral("sound")) : QVariant();
    if (sound.typeId() == QMetaType::QString) {
        const QString name = sound.toString();
        for (const auto& [known, effect] : kRequestableSounds) {
            if (name == known) {
                _audio.play(effect);
                return ok();
            }
        }
    }
    return failed(QStringLiteral("Unknown sound: ") + sound.toString());
}

HostReply DesktopHost::setVolume(const std::optional<QVariantMap>& arguments)
{
    const QVariant volume = arguments ? arguments->value(QStringLiteral("volume")) : QVariant();
    // The range is checked on the 64-bit value, so the toInt below only sees 0 to 100 and cannot
    // overflow.
    if (!isInteger(volume) || volume.toLongLong() < 0 || volume.toLongLong() > 100)
        return failed(QStringLiteral("setVolume needs a volume from 0 to 100"));
    _audio.setVolume(speakerVolume(volume.toInt()));
    return ok();
}

HostReply DesktopHost::shareScore(const std::optional<QVariantMap>& arguments)
{
    const QVariant score = arguments ? arguments->value(QStringLiteral("score")) : QVariant();
    if (!isInteger(score))
        return failed(QStringLiteral("shareScore needs an integer score"));
    _clipboard.setText(shareText(score.toLongLong()));
    emit messageRequested(sharedMessage());
    return ok();
}

HostReply DesktopHost::openLink(const QUrl& url)
{
    if (_opener.open(url))
        return ok();
    // The player still gets where the button leads, by pasting it.
    _clipboard.setText(clipboardAddress(url));
    // Comes after setText because the note says the address is already on the clipboard.
    emit messageRequested(unopenedLinkMessage(url));
    return failed(QStringLiteral("Could not open ") + url.toString());
}

// A zero timer runs its function once control is back in the event loop, so no reply comes before
// invokeMethod returns. The tie to this object also covers the bare this pointers inside the
// waiting actions.
void DesktopHost::answerLater(std::function<HostReply()> action, ReplyHandler onReply)
{
    // Tied to this object: a host that is gone answers nothing.
    QTimer::singleShot(0, this, [action = std::move(action), onReply = std::move(onReply)] {
        const HostReply reply = action();
        if (onReply)
            onReply(reply);
    });
}
