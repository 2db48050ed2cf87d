/*
 * Turns numbers and times into the text the layouts print, and converts between dates and day
 * counts. FormatFloat and FormataHoraLonga read the one settings object behind formatSettings,
 * filled on first use, so a change made through that reference shows in later texts.
 */
#include "printing/Formatos.h"
#include "frame/FormatSettings.h"
#include "frame/LocalClock.h"
#include <QLocale>
#include <cmath>

namespace tarok::printing {

FormatSettings FormatSettings::fromLocale(const QString& localeName)
{
    const QLocale locale(localeName);
    FormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().at(0);
    // A locale without a group separator gives a null character, which FormatFloat takes as no
    // grouping.
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    return s;
}

FormatSettings& formatSettings()
{
    // The Windows locale's separators; TAROK_LOCALE names another locale (harness runs).
    static FormatSettings settings = [] {
        if (qEnvironmentVariableIsSet("TAROK_LOCALE"))
            return FormatSettings::fromLocale(qEnvironmentVariable("TAROK_LOCALE"));
        // The separators are copied once; later changes to the library's settings do not reach
        // this object.
        const frame::FormatSettings& library = frame::LibraryFormatSettings();
        FormatSettings s;
        s.DecimalSeparator = library.DecimalSeparator;
        s.ThousandSeparator = library.ThousandSeparator;
        return s;
    }();
    return settings;
}

// Works on the value as a whole number of its last decimal: 1234.5 with ",0.00" becomes 123450, is
// split into "1234" and "50", and prints as 1.234,50 with the default separators.
QString FormatFloat(const QString& pattern, double value)
{
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    const bool grouped = pattern.contains(QLatin1Char(','));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const int minDigits = int(intPart.count(QLatin1Char('0')));

    const double scale = std::pow(10.0, decimals);
    // Delphi rounds halves away from zero on the decimal it shows.
    const double scaled = std::round(std::fabs(value) * scale);
    // Tested after rounding, so -0.004 with two decimals prints without a minus sign.
    const bool negative = value < 0 && scaled != 0;
    QString digits = QString::number(scaled, 'f', 0);
    // Pads so that the split below has enough digits: 0.05 with "0.00" gives "5", then "005",
    // hence "0" and "05".
    while (digits.size() < decimals + minDigits)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const FormatSettings& fs = formatSettings();
    if (grouped && !fs.ThousandSeparator.isNull()) {
        // Goes from right to left, so an inserted separator does not shift the places still to
        // come.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, fs.ThousandSeparator);
    }
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        out += fs.DecimalSeparator + frac;
    return out;
}

QString FormataHoraLonga(double diaComHora)
{
    const double frac = diaComHora - std::floor(diaComHora);
    // Rounding to the millisecond keeps a fraction just under 08:00:00 from showing 07:59:59; the
    // remainder turns a round-up to 24 hours into midnight.
    const int ms = int(std::lround(frac * 86400000.0)) % 86400000;
    const int h = ms / 3600000, m = (ms / 60000) % 60, s = (ms / 1000) % 60;
    const QString fmt = formatSettings().LongTimeFormat;
    QString out;
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt.at(i).toLower();
        int n = 1;
        while (i + n < fmt.size() && fmt.at(i + n).toLower() == c)
            ++n;
        // Stays -1 for a character that is no time letter, such as ':', and the run is then copied
        // unchanged.
        int v = -1;
        if (c == QLatin1Char('h')) v = h;
        else if (c == QLatin1Char('m') || c == QLatin1Char('n')) v = m;
        else if (c == QLatin1Char('s')) v = s;
        if (v >= 0)
            out += n >= 2 ? QString::number(v).rightJustified(2, QLatin1Char('0')) : QString::number(v);
        else
            out += fmt.mid(i, n);
        i += n;
    }
    return out;
}

namespace {
std::function<QDate()>& relogio()
{
    // Built on first use, so it exists even when setRelogio is called during static
    // initialisation.
    static std::function<QDate()> r;
    return r;
}
} // namespace

QDate Hoje()
{
    if (relogio())
        return relogio()();
    // A harness run may pin the day the documents are dated with (TAROK_HOJE=yyyy-mm-dd).
    const QDate fixada = QDate::fromString(qEnvironmentVariable("TAROK_HOJE"), Qt::ISODate);
    return fixada.isValid() ? fixada : frame::LocalClock::now().date();
}

void setRelogio(std::function<QDate()> hoje)
{
    // An empty function removes the pinned clock, since Hoje tests it before calling.
    relogio() = std::move(hoje);
}

double ParaDiaContado(const QDate& date)
{
    // 1 January 1900 gives 2; an invalid date gives 0, the same as day 0 itself.
    return QDate(1899, 12, 30).daysTo(date);
}

QDate DeDiaContado(double dias)
{
    // The floor drops the time of day, so 2.75 is still 1 January 1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dias)));
}

} // namespace tarok::printing
