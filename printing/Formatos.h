#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace tarok::printing {

// The library's own format settings (separate from the host's): separators of the
// Windows locale, the long time format, the short date format "dd/mm/yyyy".
struct FormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QString LongTimeFormat = QStringLiteral("hh:mm:ss"); // h, hh, m, mm (n, nn), s, ss
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");

    static FormatSettings fromLocale(const QString& localeName);
};

FormatSettings& formatSettings();

// FormatFloat of the patterns the layouts use: ",0.000", ",0.00", "0.00", "00", "0".
// Halves round away from zero; a ',' asks for grouped thousands.
QString FormatFloat(const QString& pattern, double value);

// The time of a day count in the long time format.
QString FormataHoraLonga(double diaComHora);

// Today's local date; a test or the host may pin it.
QDate Hoje();
void setRelogio(std::function<QDate()> hoje);

// Day count (30 December 1899 = 0) and back.
double ParaDiaContado(const QDate& date);
QDate DeDiaContado(double dias);

} // namespace tarok::printing
