/*
 * Formats text, dates and numbers for fixed-width output. The functions keep no state of their own
 * and return new values; the alignment helper builds on the blank-trimming and repeating ones.
 * Only ArredondaDecimais touches something shared, the floating-point rounding mode, and it puts
 * that back before returning.
 */
#include "frame/Rotinas.h"
#include <cfenv>
#include <cmath>

namespace tarok::frame {

const std::array<const char*, 12> MesesPorExtenso = {
    "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro",
};

// A text wider than Largura is trimmed but not cut. " ab " in a width of 6 gets 2 filler blanks
// and comes back 4 characters long.
QString AlinhaDireita(const QString& Texto, int32_t Largura)
{
    // The filler counts the untrimmed text, so surrounding blanks shorten the result.
    return RepeteCaractere(u' ', Largura - int32_t(Texto.size())) + RemoveEspacos(Texto);
}

QString Trim(const QString& Texto)
{
    qsizetype begin = 0;
    qsizetype end = Texto.size();
    while (begin < end && Texto.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && Texto.at(end - 1).unicode() <= u' ')
        --end;
    return Texto.mid(begin, end - begin);
}

QString RemoveEspacosDireita(const QString& Texto)
{
    qsizetype end = Texto.size();
    while (end > 0 && Texto.at(end - 1) == u' ')
        --end;
    return Texto.left(end);
}

QString RemoveEspacosEsquerda(const QString& Texto)
{
    qsizetype start = 0;
    while (start < Texto.size() && Texto.at(start) == u' ')
        ++start;
    return Texto.mid(start);
}

QString RemoveEspacos(const QString& Texto)
{
    return RemoveEspacosEsquerda(RemoveEspacosDireita(Texto));
}

// Zero or a negative count gives an empty text, which AlinhaDireita relies on when the text is
// wider than the column.
QString RepeteCaractere(QChar Caractere, int32_t Quantidade)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString RepeteTexto(const QString& Texto, int32_t Quantidade)
{
    return Quantidade > 0 ? Texto.repeated(Quantidade) : QString();
}

QString NomeMes(uint8_t Mes)
{
    if (Mes < 1 || Mes > 12)
        return QString(); // callers pass the month of a decoded date
    return QString::fromUtf8(MesesPorExtenso[Mes - 1]);
}

TPartesDataHora DecompoeDataHora(TDateTime DataHora)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(DataHora, year, month, day);
    DecodeTime(DataHora, hour, minute, second, msec);
    TPartesDataHora p;
    p.Ano = uint16_t(year);
    p.Mes = uint16_t(month);
    p.Dia = uint16_t(day);
    p.Hora = uint16_t(hour);
    p.Minuto = uint16_t(minute);
    p.Segundo = uint16_t(second);
    p.Milissegundo = uint16_t(msec);
    return p;
}

// Cuts a longer text to Largura and widens a shorter one in a single pass from the left, one extra
// blank for each blank found. A text without blanks has nowhere to grow and comes back short. "a b
// c" at width 9 needs 4 more: one goes into each gap, then the other two join the last gap, giving
// 2 and 4 blanks.
QString JustificaLinha(const QString& Texto, int32_t Largura)
{
    const int32_t length = int32_t(Texto.size());
    if (length >= Largura)
        return Texto.left(Largura);
    if (!Texto.contains(u' '))
        return Texto;
    QString line = Texto;
    qsizetype position = 0;
    for (int32_t added = 0; added < Largura - length; ++added) {
        const qsizetype blank = line.indexOf(u' ', position);
        if (blank >= 0) {
            line.insert(blank + 1, u' ');
            position = blank + 2; // past the inserted blank
        } else {
            // Blanks used up: the rest gathers in front of the text after the last blank.
            line.insert(position, u' ');
            ++position;
        }
    }
    return line;
}

double ArredondaDecimais(uint8_t Casas, double Valor)
{
    const float power = std::pow(10.0f, float(Casas)); // single precision, exact up to 10 places
    const long double scaled = static_cast<long double>(Valor) * static_cast<long double>(power);
    // The processor's default rounding: to nearest, ties to even.
    const int previous = std::fegetround();
    // llrintl follows the thread's current rounding mode, so the mode is set for this one call and
    // then restored for the caller.
    std::fesetround(FE_TONEAREST);
    const long long rounded = std::llrintl(scaled);
    std::fesetround(previous);
    return double(static_cast<long double>(rounded) / static_cast<long double>(power));
}

} // namespace tarok::frame
