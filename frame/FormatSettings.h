#pragma once
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace tarok::frame {

// A text that is no number (or no date) under the library's format settings.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return QString::fromStdString(what()); }
};

// The library's own format settings, separate from the host's: the decimal and thousands
// separators and the names come from the machine's regional settings (Brazil's where it
// names none), the short date format is set at start-up. A date is written and read as
// day/month/year with the slash in every locale, the form the date edits' refusal names
// ("DD/MM/AAAA"), so that what one edit shows every other takes back. Nothing else in the
// library reads the system locale.
struct FormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames, LongMonthNames; // 12 each
    QStringList ShortDayNames, LongDayNames;     // 7 each, Sunday first

    static FormatSettings fromLocale(const QLocale& locale);
};

// The library's settings (the regional settings' until a test or start-up changes them).
FormatSettings& LibraryFormatSettings();
// Takes the separators and names of a locale (the system's at start-up; tests pin one).
void applyLocaleSeparators(const QLocale& locale);

// Delphi-style number formats: "0" and "#" digit places, "." the decimal place, "," anywhere
// turns on thousands grouping, quoted or other characters are literal, up to three sections
// "positive;negative;zero". Rounds half away from zero at 18 significant digits.
QString FormatFloat(const QString& format, double value,
                    const FormatSettings& settings = LibraryFormatSettings());
// Fixed notation with `decimals` decimals, no grouping.
QString FloatToStrFixed(double value, int decimals,
                        const FormatSettings& settings = LibraryFormatSettings());
// Fixed notation with grouping.
QString FloatToStrNumber(double value, int decimals,
                         const FormatSettings& settings = LibraryFormatSettings());
// Shortest general form of up to 15 significant digits.
QString FloatToStr(double value, const FormatSettings& settings = LibraryFormatSettings());

// Blanks around, a sign, digits with the settings' decimal separator, an exponent.
double StrToFloat(const QString& text, const FormatSettings& settings = LibraryFormatSettings());
bool TryStrToFloat(const QString& text, double& value,
                   const FormatSettings& settings = LibraryFormatSettings());
// A number as a person types it under the settings: as TryStrToFloat, and the integer part
// may be grouped by the thousands separator where that cannot be the decimal one (the
// decimal separator follows the groups, a first group of one to three digits not beginning
// with 0, then groups of exactly three: "1.234,50"). Any other text with a thousands
// separator ("46.125", "0.125", "44.5") is refused.
bool TryStrToFloatGrouped(const QString& text, double& value,
                          const FormatSettings& settings = LibraryFormatSettings());
double StrToFloatDef(const QString& text, double fallback,
                     const FormatSettings& settings = LibraryFormatSettings());

// Leading blanks, a sign, decimal digits or "$"/"0x" hexadecimal, in 32 bits.
bool TryStrToInt(const QString& text, int& value);
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int fallback);
QString IntToStr(qint64 value);

// Dates as text in the short date format; a date-time adds the long time unless it is midnight.
QString DateToStr(const QDate& date);
QString DateTimeToStr(const QDateTime& value);

// A variant as text with the library's settings; Null gives "".
QString VarToStr(const QVariant& value);

} // namespace tarok::frame
