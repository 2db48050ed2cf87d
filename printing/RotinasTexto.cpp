/*
 * Trims, pads and names months for the layouts, with pure functions that keep no state;
 * out-of-range input gives an empty string.
 */
#include "printing/RotinasTexto.h"

namespace tarok::printing {

QString Trim(const QString& texto)
{
    int b = 0, e = int(texto.size());
    // Tab and line break go too, being below U+0020; a no-break space stays.
    while (b < e && texto.at(b).unicode() <= ' ')
        ++b;
    while (e > b && texto.at(e - 1).unicode() <= ' ')
        --e;
    return texto.mid(b, e - b);
}

QString RemoveEspacos(const QString& texto)
{
    int b = 0, e = int(texto.size());
    while (e > 0 && texto.at(e - 1) == QLatin1Char(' '))
        --e;
    while (b < e && texto.at(b) == QLatin1Char(' '))
        ++b;
    return texto.mid(b, e - b);
}

QString RepeteCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString AlinhaDireita(const QString& texto, int largura)
{
    // "ab " in width 5 gets 5 - 3 = 2 blanks and then "ab", four characters in all.
    return RepeteCaractere(QLatin1Char(' '), largura - int(texto.size())) + RemoveEspacos(texto);
}

QString NomeMes(int mes)
{
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Month 3 reads meses[2]; fromUtf8 is needed for its "ç".
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(meses[mes - 1]) : QString();
}

} // namespace tarok::printing
