/*
 * Turns dates and amounts into the text printed on slips. The four separator functions ask the
 * regional locale anew on each call and fall back to a fixed mark when it yields none. DataTexto
 * lays out the day, month and year; DataHoraTexto starts from its result and appends a time.
 * ValorTexto works on whole cents in integers, so no floating-point rounding enters the printed
 * amount.
 */
#include "boleto/FormatoBoleto.h"
#include "platform/locale/RegionalSettings.h"
#include <QLocale>
#include <cmath>

namespace tarok::boleto {

namespace {

QChar primeiro(const QString& s, QChar padrao)
{
    return s.isEmpty() ? padrao : s.at(0);
}

QChar separadorDe(const QString& formato, QChar padrao)
{
    // The first character that is no letter, quote or blank is the separator: "dd/MM/yyyy" gives
    // "/", "HH:mm" gives ":". A format of letters alone gives the fallback.
    for (QChar c : formato)
        if (!c.isLetter() && c != u'\'' && c != u' ')
            return c;
    return padrao;
}

} // namespace

// The machine's regional settings, decided in one place for every program of the house.
QChar SeparadorData() { return separadorDe(regional::RegionalLocale().dateFormat(QLocale::ShortFormat), u'/'); }
QChar SeparadorHora() { return separadorDe(regional::RegionalLocale().timeFormat(QLocale::ShortFormat), u':'); }
QChar SeparadorDecimal() { return primeiro(regional::RegionalLocale().decimalPoint(), u','); }
QChar SeparadorMilhar() { return primeiro(regional::RegionalLocale().groupSeparator(), u'.'); }

QString DataTexto(TDateTime data)
{
    const QDate d = QDateDe(data);
    if (!DataDefinida(data) || !d.isValid())
        return {};
    const QChar s = SeparadorData();
    return QStringLiteral("%1%2%3%4%5")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(s)
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(s)
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString DataHoraTexto(TDateTime data)
{
    QString texto = DataTexto(data);
    const double fracao = data - std::floor(data);
    const int segundos = int(std::llround(fracao * 86400.0)) % 86400;
    if (segundos == 0)
        return texto;
    const QChar s = SeparadorHora();
    return texto + QStringLiteral(" %1%2%3%4%5")
                       .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
                       .arg(s)
                       .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(s)
                       .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

QString ValorTexto(Currency valor)
{
    // The cents the bar code and the files carry: a page never shows another amount.
    const std::int64_t c = valor.centavos();
    // The digits are cut from the magnitude, since a negative remainder would spoil the two
    // decimals; the sign goes back on at the end.
    const std::uint64_t centavos = c < 0 ? std::uint64_t(-c) : std::uint64_t(c);
    const QString inteiro = QString::number(centavos / 100);
    QString agrupado;
    agrupado.reserve(inteiro.size() + inteiro.size() / 3 + 4);
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // A separator goes before a digit when a multiple of three digits remains, never before
        // the first: 1234567 cents give "12345", split before the "3", so "12.345,67" with the
        // fallback marks.
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += SeparadorMilhar();
        agrupado += inteiro[i];
    }
    const QString texto = agrupado + SeparadorDecimal() + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return c < 0 ? QLatin1Char('-') + texto : texto;
}

} // namespace tarok::boleto
