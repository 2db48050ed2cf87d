#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarok {

// A text that is no number (or no date) under the library's format settings.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return QString::fromStdString(what()); }
};

// The library's own format settings, separate from the host's: separators and names come
// from the system locale, the short date format is set at start-up.
struct TFormatSettings {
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

    static TFormatSettings fromLocale(const QLocale& locale);
};

// The library's settings (the system locale's until a test or start-up changes them).
TFormatSettings& LibraryFormatSettings();
void ResetLibraryFormatSettings(const QLocale& locale = QLocale::system());

// Delphi-style number formats: "0" and "#" digit places, "." the decimal place, "," anywhere
// turns on thousands grouping, quoted or other characters are literal, up to three sections
// "positive;negative;zero". Rounds half away from zero at 18 significant digits.
QString FormatFloat(const QString& format, double value,
                    const TFormatSettings& settings = LibraryFormatSettings());
// Fixed notation with `decimals` decimals, no grouping.
QString FloatToStrFixed(double value, int decimals,
                        const TFormatSettings& settings = LibraryFormatSettings());
// Fixed notation with grouping.
QString FloatToStrNumber(double value, int decimals,
                         const TFormatSettings& settings = LibraryFormatSettings());
// Shortest general form of up to 15 significant digits.
QString FloatToStr(double value, const TFormatSettings& settings = LibraryFormatSettings());

// Blanks around, a sign, digits with the settings' decimal separator, an exponent.
double StrToFloat(const QString& text, const TFormatSettings& settings = LibraryFormatSettings());
bool TryStrToFloat(const QString& text, double& value,
                   const TFormatSettings& settings = LibraryFormatSettings());
double StrToFloatDef(const QString& text, double fallback,
                     const TFormatSettings& settings = LibraryFormatSettings());

// Leading blanks, a sign, decimal digits or "$"/"0x" hexadecimal, in 32 bits.
bool TryStrToInt(const QString& text, int& value);
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int fallback);
QString IntToStr(qint64 value);

} // namespace tarok
