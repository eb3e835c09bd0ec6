#include "native_actions.h"

#include <QTimer>

namespace {

HostChannel* g_channel = nullptr;
std::function<void()> g_click;

constexpr int kHostErrorCharacters = 500;

// Characters that could start a new line or turn the direction of the rest of
// the line, so a host's text could make its log line read as something else.
bool turnsTheLine(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString nativeActionsChannelName()
{
    return kApplicationId + QStringLiteral("/native_actions");
}

void setNativeActionsChannel(HostChannel* channel)
{
    g_channel = channel;
}

HostChannel* nativeActionsChannel()
{
    return g_channel;
}

void invokeNativeAction(const QString& method, const std::optional<QVariantMap>& arguments,
                        HostChannel::ReplyHandler onReply)
{
    if (g_channel) {
        g_channel->invokeMethod(method, arguments, std::move(onReply));
        return;
    }
    if (!onReply)
        return;
    QTimer::singleShot(0, [method, onReply = std::move(onReply)] {
        onReply({false, {}, QStringLiteral("No implementation found for method ") + method + QStringLiteral(" on channel ") +
                                nativeActionsChannelName()});
    });
}

void setPlatformClickSound(std::function<void()> click)
{
    g_click = std::move(click);
}

void playPlatformClickSound()
{
    if (g_click)
        g_click();
}

QString sanitizedHostError(const QString& error)
{
    QString text;
    int characters = 0;
    for (qsizetype i = 0; i < error.size() && characters < kHostErrorCharacters; ++characters) {
        const QChar c = error[i];
        if (c.isHighSurrogate() && i + 1 < error.size() && error[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, error[i + 1]);
            if (turnsTheLine(code))
                text += QLatin1Char(' ');
            else
                text.append(error.constData() + i, 2);
            i += 2;
            continue;
        }
        if (c.isSurrogate())
            text += QChar(QChar::ReplacementCharacter);
        else
            text += turnsTheLine(c.unicode()) ? QLatin1Char(' ') : c;
        ++i;
    }
    return text;
}
