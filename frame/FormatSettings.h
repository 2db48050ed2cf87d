#pragma once
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tarok::frame {

// The library's own format settings, separate from the host's: start-up sets the short
// date format; the separators come from the system locale.
struct FormatSettings {
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
};

FormatSettings& LibraryFormatSettings();
// Takes the separators of a locale (the system's at start-up; tests pin one).
void applyLocaleSeparators(const QLocale& locale);

// Text forms with the library's settings.
QString FloatToStr(double value);
QString DateToStr(const QDate& date);
QString DateTimeToStr(const QDateTime& value); // the time only when it is not midnight
QString VarToStr(const QVariant& value);       // Null gives ""

} // namespace tarok::frame
