/*
 * Turns text into a form fit for an error message, one code point at a time. Both public functions
 * walk the text with forEachCodePoint and hand code points to append, which writes each as it is
 * or as an escape; quotedForMessage also counts them to cut long values.
 */
#include "message_quote.h"

namespace {

bool needsEscape(char32_t c)
{
    // The direction marks belong to the general format category, so they are listed by number;
    // others in it, such as the zero width joiner of emoji, pass unescaped.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate || c == 0x061C ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString escape(char32_t c)
{
    if (c == u'\\' || c == u'"')
        return QStringLiteral("\\") + QChar(c);
    const QString digits = QString::number(uint(c), 16).toUpper();
    if (c < 0x100)
        return QStringLiteral("\\x") + digits.rightJustified(2, u'0');
    return QStringLiteral("\\u") + digits.rightJustified(4, u'0');
}

// Calls `take(code point)` for each code point of `text` until it returns
// false; a lone surrogate comes as itself (and is escaped).
template <typename Take>
void forEachCodePoint(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t code = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (!take(code))
            return;
        i += length;
    }
}

void append(QString& out, char32_t code, bool inQuotes)
{
    // A backslash outside quotes stays as it is, which lets an escaped line pass through again
    // unchanged.
    if (needsEscape(code) || (inQuotes && (code == u'\\' || code == u'"')))
        out += escape(code);
    else
        out += QString::fromUcs4(&code, 1);
}

}  // namespace

QString escapedForMessage(QStringView text)
{
    QString out;
    forEachCodePoint(text, [&](char32_t code) {
        append(out, code, false);
        return true;
    });
    return out;
}

QString quotedForMessage(QStringView value)
{
    QString out = QStringLiteral("\"");
    qsizetype characters = 0;
    forEachCodePoint(value, [&](char32_t code) {
        // Counting goes on past the limit so that the suffix can give the full length. An escape
        // counts as one character.
        if (++characters <= kQuotedCharacters)
            append(out, code, true);
        return true;
    });
    out += u'"';
    if (characters > kQuotedCharacters)
        out += QStringLiteral("... (%1 characters)").arg(characters);
    return out;
}
