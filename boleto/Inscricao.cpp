#include "boleto/Inscricao.h"
#include "boleto/Digitos.h"
#include <algorithm>

namespace tarok::boleto {

namespace {

// Modulo 11 with the weights given from the left, over each character's code minus 48: 11
// minus the remainder, 0 for a remainder below 2.
int digitoVerificador(const QString& numero, std::initializer_list<int> pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos)
        soma += (numero[i++].unicode() - u'0') * peso;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool digitosCertos(const QString& n, TTipoInscricao tipo)
{
    const auto confere = [&](qsizetype posicao, int digito) { return n[posicao].unicode() - u'0' == digito; };
    if (tipo == tiPessoaFisica)
        return confere(9, digitoVerificador(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}))
            && confere(10, digitoVerificador(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return confere(12, digitoVerificador(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))
        && confere(13, digitoVerificador(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

InscricaoLida ConferirInscricao(TTipoInscricao tipo, QStringView numero)
{
    if (tipo != tiPessoaFisica && tipo != tiPessoaJuridica)
        return {numero.toString()};
    const QStringView aparado = Aparado(numero);
    if (aparado.isEmpty())
        return {QString()};
    const bool cpf = tipo == tiPessoaFisica;
    const qsizetype largura = cpf ? 11 : 14;
    QString n;
    n.reserve(largura);
    for (const QChar c : aparado) {
        if (c == u'.' || c == u'-' || c == u'/')
            continue;
        const QChar maiuscula = c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
        const bool letra = maiuscula >= u'A' && maiuscula <= u'Z';
        if ((!digito(maiuscula) && (cpf || !letra)) || n.size() == largura)
            return {};
        n += maiuscula;
    }
    if (n.isEmpty()) // marks alone are no number
        return {};
    n = n.rightJustified(largura, QLatin1Char('0'));
    // A CNPJ's letters stand in its first twelve characters only: its check digits are digits.
    if (!cpf && !(digito(n[12]) && digito(n[13])))
        return {};
    if (!digitosCertos(n, tipo))
        return {};
    if (std::all_of(n.cbegin(), n.cend(), [&](QChar c) { return c == n.front(); }))
        return {std::nullopt, InscricaoRecusada::DigitoRepetido};
    return {n};
}

} // namespace tarok::boleto
