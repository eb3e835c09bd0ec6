#include "native_actions.h"

#include <QTimer>

namespace {

HostChannel* g_channel = nullptr;
std::function<void()> g_click;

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
    QString text = error.left(500);
    for (QChar& c : text) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return text;
}
