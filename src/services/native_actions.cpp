#include "native_actions.h"

#include <QTextBoundaryFinder>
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

// Marks that turn the direction of what follows without showing anything.
bool isDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

// The longest start of `text` of at most `maxCodePoints` code points that
// ends between two graphemes.
QString wholeGraphemesUpTo(const QString& text, int maxCodePoints)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    int codePoints = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next != -1; next = graphemes.toNextBoundary()) {
        const int inGrapheme = int(QStringView(text).mid(cut, next - cut).toUcs4().size());
        if (codePoints + inGrapheme > maxCodePoints)
            break;
        codePoints += inGrapheme;
        cut = next;
    }
    return text.left(cut);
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
    // One code point past the limit tells whether the cut falls inside a
    // grapheme (an emoji with its modifiers, a flag).
    QString text;
    int codePoints = 0;
    for (qsizetype i = 0; i < error.size() && codePoints <= kHostErrorCharacters;) {
        const QChar c = error[i];
        char32_t code = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < error.size() && error[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, error[i + 1]);
            length = 2;
        } else if (c.isSurrogate()) {
            code = QChar::ReplacementCharacter;
        }
        i += length;
        if (isDirectionMark(code))
            continue;
        ++codePoints;
        if (turnsTheLine(code))
            text += QLatin1Char(' ');
        else
            text += QString::fromUcs4(&code, 1);
    }
    return wholeGraphemesUpTo(text, kHostErrorCharacters);
}
