/*
 * Turns typed text into a number and refuses what a floating-point field could not hold exactly.
 * LeNumero parses under the given settings, then builds the program form from the text itself and
 * has DigitosSignificativos count its digits. LeNumeroDigitado accepts that result only within the
 * digit limit and otherwise throws with the wording of MensagemNumeroRecusado.
 */
#include "frame/NumeroDigitado.h"

namespace tarok::frame {

NumeroDigitado LeNumero(const QString& texto, const FormatSettings& settings)
{
    NumeroDigitado n;
    if (!TryStrToFloatGrouped(texto, n.valor, settings)) {
        const bool agrupado = settings.ThousandSeparator != settings.DecimalSeparator
            && texto.contains(settings.ThousandSeparator);
        n.leitura = agrupado ? NumeroDigitado::MarcaDeMilhar : NumeroDigitado::NaoNumero;
        n.valor = 0;
        return n;
    }
    n.leitura = NumeroDigitado::Numero;
    // From the text, not the double: a long whole number keeps every digit.
    n.textoPrograma = texto.trimmed();
    // Grouping goes before the decimal mark is rewritten, or a grouping point would look like a
    // decimal one. With point grouping and a decimal comma, "1.234,50" becomes "1234.50" and
    // counts 5 digits.
    if (settings.ThousandSeparator != settings.DecimalSeparator)
        n.textoPrograma.remove(settings.ThousandSeparator);
    n.fracionario = n.textoPrograma.contains(settings.DecimalSeparator) || n.textoPrograma.contains(u'e')
        || n.textoPrograma.contains(u'E');
    n.textoPrograma.replace(settings.DecimalSeparator, u'.');
    n.digitosSignificativos = DigitosSignificativos(n.textoPrograma);
    return n;
}

int DigitosSignificativos(const QString& texto)
{
    int primeiro = -1;
    int ultimo = -1;
    int posicao = 0;
    for (QChar c : texto) {
        if (c == u'e' || c == u'E')
            break;
        if (c < u'0' || c > u'9')
            continue;
        if (c != u'0') {
            if (primeiro < 0)
                primeiro = posicao;
            ultimo = posicao;
        }
        // Zeros advance the position too, so inner ones count: "1002" gives 4, while a text of
        // zeros gives 0.
        ++posicao;
    }
    return primeiro < 0 ? 0 : ultimo - primeiro + 1;
}

QString MensagemNumeroRecusado(const QString& texto, const QString& campo, const FormatSettings& settings)
{
    const QString decimal = settings.DecimalSeparator;
    const QString exemplo = QStringLiteral("46") + decimal + QStringLiteral("125");
    return QStringLiteral("'%1' não é um número válido para o campo '%2'. Escreva o número sem separador de milhar, "
                          "com \"%3\" como separador decimal: %4 ou 46125.")
        .arg(texto, campo, decimal, exemplo);
}

double LeNumeroDigitado(const QString& texto, const QString& campo)
{
    const NumeroDigitado n = LeNumero(texto);
    if (!n.cabeEmPontoFlutuante())
        throw EConvertError(MensagemNumeroRecusado(texto, campo));
    return n.valor;
}

} // namespace tarok::frame
