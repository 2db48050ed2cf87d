#include "boleto/Inscricao.h"
#include "boleto/Digitos.h"
#include <algorithm>

namespace tarok::boleto {

namespace {

// Modulo 11 with the weights given from the left, over each character's code minus 48: 11
// minus the remainder, 0 for a remainder below 2.
int digitoVerificador(const QChar* numero, std::initializer_list<int> pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos)
        soma += (numero[i++].unicode() - u'0') * peso;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool digitosCertos(const QChar* n, TTipoInscricao tipo)
{
    const auto confere = [&](qsizetype posicao, int digito) { return n[posicao].unicode() - u'0' == digito; };
    if (tipo == tiPessoaFisica)
        return confere(9, digitoVerificador(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}))
            && confere(10, digitoVerificador(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return confere(12, digitoVerificador(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))
        && confere(13, digitoVerificador(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

constexpr qsizetype kLarguraCNPJ = 14;
qsizetype largura(TTipoInscricao tipo) { return tipo == tiPessoaFisica ? 11 : kLarguraCNPJ; }

enum class Forma { Certa, Errada, Repetida };

// The CPF or CNPJ of a number without blanks around it (not empty), into n as kept
// (largura(tipo) characters), without a text made for it: returns read one a slip.
Forma conferir(TTipoInscricao tipo, QStringView aparado, QChar (&n)[kLarguraCNPJ])
{
    const bool cpf = tipo == tiPessoaFisica;
    const qsizetype w = largura(tipo);
    qsizetype tamanho = 0;
    for (const QChar c : aparado) {
        if (c == u'.' || c == u'-' || c == u'/')
            continue;
        const QChar maiuscula = c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
        const bool letra = maiuscula >= u'A' && maiuscula <= u'Z';
        if ((!digito(maiuscula) && (cpf || !letra)) || tamanho == w)
            return Forma::Errada;
        n[tamanho++] = maiuscula;
    }
    if (tamanho == 0) // marks alone are no number
        return Forma::Errada;
    std::copy_backward(n, n + tamanho, n + w);
    std::fill(n, n + (w - tamanho), QLatin1Char('0'));
    // A CNPJ's letters stand in its first twelve characters only: its check digits are digits.
    if (!cpf && !(digito(n[12]) && digito(n[13])))
        return Forma::Errada;
    if (!digitosCertos(n, tipo))
        return Forma::Errada;
    if (std::all_of(n, n + w, [&](QChar c) { return c == n[0]; }))
        return Forma::Repetida;
    return Forma::Certa;
}

} // namespace

InscricaoLida ConferirInscricao(TTipoInscricao tipo, QStringView numero)
{
    if (tipo != tiPessoaFisica && tipo != tiPessoaJuridica)
        return {numero.toString()};
    const QStringView aparado = Aparado(numero);
    if (aparado.isEmpty())
        return {QString()};
    QChar n[kLarguraCNPJ];
    switch (conferir(tipo, aparado, n)) {
    case Forma::Certa: return {QString(n, largura(tipo))};
    case Forma::Repetida: return {std::nullopt, InscricaoRecusada::DigitoRepetido};
    case Forma::Errada: break;
    }
    return {};
}

bool InscricaoAceita(TTipoInscricao tipo, QStringView numero)
{
    if (tipo != tiPessoaFisica && tipo != tiPessoaJuridica)
        return true;
    QStringView aparado = Aparado(numero);
    if (aparado.isEmpty())
        return true;
    // Zeros on the left beyond its width fill a field of the file, not the number.
    while (aparado.size() > largura(tipo) && aparado.front() == u'0')
        aparado = aparado.sliced(1);
    QChar n[kLarguraCNPJ];
    return conferir(tipo, aparado, n) == Forma::Certa;
}

} // namespace tarok::boleto
