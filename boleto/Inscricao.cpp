#include "boleto/Inscricao.h"

namespace tarok::boleto {

namespace {

// Modulo 11 with the weights given from the left: 11 minus the remainder, 0 for a remainder
// below 2.
int digitoVerificador(const QString& digitos, qsizetype ate, std::initializer_list<int> pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos) {
        if (i >= ate)
            break;
        soma += (digitos[i++].unicode() - u'0') * peso;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool digitosCertos(const QString& d, TTipoInscricao tipo)
{
    const auto confere = [&](qsizetype posicao, int digito) { return d[posicao].unicode() - u'0' == digito; };
    if (tipo == tiPessoaFisica)
        return confere(9, digitoVerificador(d, 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}))
            && confere(10, digitoVerificador(d, 10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return confere(12, digitoVerificador(d, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))
        && confere(13, digitoVerificador(d, 13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

} // namespace

std::optional<QString> InscricaoConferida(TTipoInscricao tipo, QStringView numero)
{
    if (tipo != tiPessoaFisica && tipo != tiPessoaJuridica)
        return numero.toString();
    const qsizetype largura = tipo == tiPessoaFisica ? 11 : 14;
    QString digitos;
    digitos.reserve(largura);
    for (const QChar c : numero) {
        if (c == u'.' || c == u'-' || c == u'/')
            continue;
        if (c < u'0' || c > u'9' || digitos.size() == largura)
            return std::nullopt;
        digitos += c;
    }
    digitos = digitos.rightJustified(largura, QLatin1Char('0'));
    if (!digitosCertos(digitos, tipo))
        return std::nullopt;
    return digitos;
}

} // namespace tarok::boleto
