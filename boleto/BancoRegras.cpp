/*
 * Works out nosso número digits, free fields and slip texts that several banks have in common.
 * Fields of the slip come in through the Campo accessors, are zero-filled to fixed widths and
 * joined in the order the rule sums or prints them. The agency and portfolio banks take the digit
 * for the free field and for the printed number from one function, so bar code and page agree.
 */
#include "boleto/BancoRegras.h"
#include "boleto/Relogio.h"

namespace tarok::boleto::regras {

QStringView digitosGuardados(const Campo& c)
{
    for (const QChar ch : c.texto)
        if (ch < u'0' || ch > u'9') [[unlikely]]
            RecusarNaoDigito(c.nome, *c.titulo, c.texto);
    return c.texto;
}

// Remainders 2 to 10 give 9 down to 1, so 4 gives "7". Remainder 1 would give 10, two characters,
// and 0 would give 11, hence their own answers.
Digito digitoP(std::string_view texto)
{
    const int r = ValorModulo11(texto, 7, true);
    if (r == 1)
        return Digito("P");
    if (r == 0)
        return Digito("0");
    return DigitoDe(11 - r);
}

TextoFixo<2> anoCorrente2()
{
    TextoFixo<2> ano;
    ano.numero(DataAtual().year() % 100, 2);
    return ano;
}

Digito digitoAgenciaCarteira(const TTitulo& t)
{
    return modulo10(Digitos() << zeros(CodigoAgencia(t), 4) << zeros(Carteira(t), 3)
                              << zeros(NossoNumero(t), 10));
}

void campoLivreAgenciaCarteira(const TTitulo& t, CampoLivre& c)
{
    // 4 + 3 + 7 + 10 + 1 fills the 25 characters; a changed width shifts every field after it.
    c << zeros(CodigoAgencia(t), 4) << zeros(Carteira(t), 3) << zeros(CodigoConvenio(t), 7)
      << zeros(NossoNumero(t), 10) << digitoAgenciaCarteira(t);
}

void formatarAgenciaCarteira5(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 5) + "/" + Z(CodigoCedente(t), 8)
        + guardado(DigitoCodigoCedente(t));
    x.ANossoNumero = Z(CodigoAgencia(t), 4) + Z(DigitoAgencia(t), 1) + "/" + Z(Carteira(t), 3) + "/"
        + Z(NossoNumero(t), 10) + "-" + digitoAgenciaCarteira(t);
    x.ACarteira = Z(Carteira(t), 3);
    especieDMUsoAparado(t, x);
}

Digito digitoCarteira11(const TTitulo& t)
{
    return digitoP((Digitos() << zeros(Carteira(t), 2) << zeros(NossoNumero(t), 11)).vista());
}

void campoLivreCarteira11(const TTitulo& t, CampoLivre& c)
{
    c << zeros(CodigoAgencia(t), 4) << zeros(Carteira(t), 2) << zeros(NossoNumero(t), 11)
      << zeros(NumeroConta(t), 7) << '0';
}

Digito digitoReal(const TTitulo& t)
{
    return modulo10(Digitos() << zeros(NossoNumero(t), 15) << zeros(CodigoAgencia(t), 4)
                              << zeros(NumeroConta(t), 7));
}

} // namespace tarok::boleto::regras
