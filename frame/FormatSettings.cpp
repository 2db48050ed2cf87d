#include "frame/FormatSettings.h"
#include <QLocale>

namespace tarok::frame {

FormatSettings& LibraryFormatSettings()
{
    static FormatSettings settings = [] {
        FormatSettings s;
        const QLocale system = QLocale::system();
        s.DecimalSeparator = system.decimalPoint().at(0);
        s.ThousandSeparator = system.groupSeparator().isEmpty() ? QChar() : system.groupSeparator().at(0);
        return s;
    }();
    return settings;
}

void applyLocaleSeparators(const QLocale& locale)
{
    FormatSettings& s = LibraryFormatSettings();
    s.DecimalSeparator = locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
}

// Delphi-style format patterns: d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss.
static QString formatWith(const QString& pattern, const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        auto two = [&](int v) { return run >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v); };
        switch (c.unicode()) {
        case 'd': out += two(date.day()); break;
        case 'm': out += two(date.month()); break;
        case 'y': out += run >= 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')); break;
        case 'h': out += two(time.hour()); break;
        case 'n': out += two(time.minute()); break;
        case 's': out += two(time.second()); break;
        default: out += QString(run, pattern.at(i)); break;
        }
        i += run;
    }
    return out;
}

QString FloatToStr(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), LibraryFormatSettings().DecimalSeparator);
    text.replace(QLatin1String("e+"), QLatin1String("E"));
    text.replace(QLatin1String("e-"), QLatin1String("E-"));
    return text;
}

QString DateToStr(const QDate& date)
{
    return formatWith(LibraryFormatSettings().ShortDateFormat, QDateTime(date, QTime(0, 0)));
}

QString DateTimeToStr(const QDateTime& value)
{
    const FormatSettings& s = LibraryFormatSettings();
    QString text = formatWith(s.ShortDateFormat, value);
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + formatWith(s.LongTimeFormat, value);
    return text;
}

QString VarToStr(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::QDate:
        return DateToStr(value.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace tarok::frame
