/*
 * Turns attribute lists such as Name[Key="value"] into pairs that value can search, writes pairs
 * back as text without the name, and renders flag bits as letters.
 */
#include "platform/soap/AttributeText.h"
#include "platform/soap/SoapFlags.h"

namespace soap {

QString flagLetters(unsigned flags)
{
    // The table's order sets the output's: Nillable with Optional gives "o n".
    static const std::pair<unsigned, char> letters[] = {
        {Optional, 'o'}, {Unbounded, 'u'}, {Nillable, 'n'}, {Unqualified, 'q'}, {Reference, 'r'}};
    QString out;
    for (auto [bit, letter] : letters)
        if (flags & bit) {
            if (!out.isEmpty())
                out += u' ';
            out += QLatin1Char(letter);
        }
    return out.isEmpty() ? QStringLiteral("-") : out;
}

QString AttributeText::value(QStringView key) const
{
    // With a repeated key the first pair wins.
    for (const auto& [k, v] : attributes)
        if (k == key)
            return v;
    return {};
}

AttributeText AttributeText::parse(const QString& text)
{
    AttributeText result;
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        result.externalName = text;
        return result;
    }
    result.externalName = text.left(open);
    qsizetype i = open + 1;
    const qsizetype n = text.size();
    // Pairs Key="value" separated by ", " up to the closing bracket; a value
    // holds no quote, so the scan stops at the next one.
    while (i < n && text[i] != u']') {
        while (i < n && (text[i] == u' ' || text[i] == u','))
            ++i;
        const qsizetype eq = text.indexOf(u'=', i);
        // Malformed text ends the scan and keeps the pairs read so far.
        if (eq < 0 || eq + 1 >= n || text[eq + 1] != u'"')
            break;
        const qsizetype close = text.indexOf(u'"', eq + 2);
        if (close < 0)
            break;
        // For [A="x"], i is 1, eq 2 and close 5: the key is one character from 1, the value 5 - 2
        // - 2 = 1 character from 4.
        result.attributes.emplace_back(text.mid(i, eq - i).trimmed(), text.mid(eq + 2, close - eq - 2));
        i = close + 1;
    }
    return result;
}

QString AttributeText::format(const std::vector<std::pair<QString, QString>>& attributes)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const auto& [k, v] : attributes) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        // v is written as it stands, so it must hold no quote: parse ends a value at the next one.
        out += k + QStringLiteral("=\"") + v + u'"';
    }
    return out + u']';
}

} // namespace soap
