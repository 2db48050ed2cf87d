/*
 * Overloads of PrintTo, kept in the global namespace beside Qt's own types so that GoogleTest
 * finds them by argument-dependent lookup.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt texts in GoogleTest failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    // One item per line; an empty list prints as "{ }".
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}
