/*
 * Reads the numbers that the records of a return file carry and raises ErroCobranca, worded for
 * the user, when they show a gap, a wrong order or a wrong count. NumeroDoRegistro turns a field
 * into a number; that number can then go to SequenciaRegistros::seguinte, which advances its
 * expected number only on a match. semFim and ContagemDiverge do no checking: they only build the
 * message and throw, so the caller decides that the end or the count is wrong.
 */
#include "boleto/cnab/SequenciaRegistros.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabRegistro.h"
#include <algorithm>

namespace tarok::boleto::cnab {

std::int64_t NumeroDoRegistro(QStringView linha, int inicio, int fim, qsizetype numeroLinha, const char* campo,
                              NomeRegistro registro)
{
    const QStringView texto = Posicoes(linha, inicio, fim);
    // A number is its digits: a blank field is no number here, where the reading of values
    // takes it for zero. Read as it is looked at (at most 6 digits).
    bool digitos = texto.size() == fim - inicio + 1;
    std::int64_t n = 0;
    for (qsizetype i = 0; digitos && i < texto.size(); ++i) {
        // The subtraction is unsigned, so a character below '0' wraps to a huge value and one
        // test, d <= 9, refuses both sides. "00012" gives 12; " 12" stops at the blank.
        const unsigned d = unsigned(texto[i].unicode()) - u'0';
        digitos = d <= 9;
        n = n * 10 + d;
    }
    if (!digitos)
        throw ErroCobranca(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) do %5 não é válido: \"%6\"")
                               .arg(numeroLinha).arg(QLatin1String(campo)).arg(inicio).arg(fim)
                               .arg(registro.texto(), texto.toString()));
    return n;
}

QString NomeRegistro::texto() const
{
    QString t = QString::fromUtf8(nome);
    if (!letra.isNull())
        t += QLatin1Char(' ') + letra;
    return t;
}

// Only the address of cobranca is kept, so it must outlive this object; its file name is read when
// a message is built.
SequenciaRegistros::SequenciaRegistros(const TCobranca& cobranca, QString onde)
    : m_cobranca(&cobranca), m_onde(std::move(onde))
{
}

void SequenciaRegistros::seguinte(std::int64_t numero, qsizetype numeroLinha)
{
    // With 3 expected, a 5 reports record 3 as missing and a 2 is out of order. Either throw
    // leaves m_esperado unchanged.
    if (numero > m_esperado)
        throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 está incompleto: falta o registro %2%3 (a linha %4 "
                                          "traz o registro %5)")
                               .arg(m_cobranca->NomeArquivo).arg(m_esperado).arg(m_onde).arg(numeroLinha).arg(numero));
    if (numero < m_esperado)
        throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 tem registros fora de ordem: a linha %2 traz o "
                                          "registro %3%4, e o esperado era o %5")
                               .arg(m_cobranca->NomeArquivo).arg(numeroLinha).arg(numero).arg(m_onde).arg(m_esperado));
    ++m_esperado;
}

void SequenciaRegistros::semFim(const char* registro) const
{
    throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 está incompleto: falta o registro %2%3, e o arquivo "
                                      "termina sem o %4")
                           .arg(m_cobranca->NomeArquivo).arg(m_esperado).arg(m_onde, QString::fromUtf8(registro)));
}

void ContagemDiverge(const TCobranca& cobranca, const char* trailer, qsizetype numeroLinha, std::int64_t contados,
                     std::int64_t lidos, const QString& de, const char* unidade)
{
    // Fewer records than counted is a file that lost some; more, one that gained some.
    throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 %2: o %3 da linha %4 conta %5 %6 %7, e foram lidos %8")
                           .arg(cobranca.NomeArquivo,
                                lidos < contados ? QStringLiteral("está incompleto") : QStringLiteral("não confere"),
                                QString::fromUtf8(trailer))
                           .arg(numeroLinha).arg(contados).arg(QString::fromUtf8(unidade), de).arg(lidos));
}

} // namespace tarok::boleto::cnab
