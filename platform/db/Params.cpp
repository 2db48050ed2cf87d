/*
 * Keeps NAME=value pairs as whole lines in their given order and searches them from the top at
 * each lookup. Lines without '=' are kept too and count as a name with an empty value.
 */
#include "platform/db/Params.h"
#include <QRegularExpression>

namespace tarok::db {

static QString lineName(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

// The first match wins, so a later line with the same name is hidden from value and setValue.
static qsizetype indexOfName(const QStringList& lines, const QString& name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lineName(lines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Params Params::fromText(const QString& text)
{
    Params p;
    if (text.isEmpty())
        return p;
    // CR LF stands first, or the pair would count as two breaks and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    p.m_lines = text.split(breaks);
    // A text ended by a line break has no further, empty line.
    if (!p.m_lines.isEmpty() && p.m_lines.last().isEmpty())
        p.m_lines.removeLast();
    return p;
}

QString Params::text() const
{
    QString out;
    for (const QString& line : m_lines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool Params::contains(const QString& name) const
{
    return indexOfName(m_lines, name) >= 0;
}

QString Params::value(const QString& name) const
{
    const qsizetype i = indexOfName(m_lines, name);
    if (i < 0)
        return {};
    const QString& line = m_lines[i];
    const qsizetype eq = line.indexOf(u'=');
    // Cut at the first '=': for "A=b=c" the value is "b=c".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

void Params::setValue(const QString& name, const QString& value)
{
    const qsizetype i = indexOfName(m_lines, name);
    // As the engine's string lists do: an empty value removes the line.
    if (value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    // The replaced line keeps its position but takes the caller's spelling of the name.
    const QString line = name + u'=' + value;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
}

void Params::append(const QString& line)
{
    m_lines.append(line);
}

} // namespace tarok::db
