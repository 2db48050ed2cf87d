#include "boleto/BancoRegras.h"
#include "boleto/Relogio.h"

namespace tarok::boleto::regras {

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
    return modulo10(Digitos() << zeros(conta(t).CodigoAgencia, 4) << zeros(t.Carteira, 3)
                              << zeros(t.NossoNumero, 10));
}

void campoLivreAgenciaCarteira(const TTitulo& t, CampoLivre& c)
{
    c << zeros(conta(t).CodigoAgencia, 4) << zeros(t.Carteira, 3) << zeros(cedente(t).CodigoConvenio, 7)
      << zeros(t.NossoNumero, 10) << digitoAgenciaCarteira(t);
}

void formatarAgenciaCarteira5(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 5) + "/" + Z(cedente(t).CodigoCedente, 8)
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + Z(conta(t).DigitoAgencia, 1) + "/" + Z(t.Carteira, 3) + "/"
        + Z(t.NossoNumero, 10) + "-" + digitoAgenciaCarteira(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}

Digito digitoCarteira11(const TTitulo& t)
{
    return digitoP((Digitos() << zeros(t.Carteira, 2) << zeros(t.NossoNumero, 11)).vista());
}

void campoLivreCarteira11(const TTitulo& t, CampoLivre& c)
{
    c << zeros(conta(t).CodigoAgencia, 4) << zeros(t.Carteira, 2) << zeros(t.NossoNumero, 11)
      << zeros(conta(t).NumeroConta, 7) << '0';
}

Digito digitoReal(const TTitulo& t)
{
    return modulo10(Digitos() << zeros(t.NossoNumero, 15) << zeros(conta(t).CodigoAgencia, 4)
                              << zeros(conta(t).NumeroConta, 7));
}

} // namespace tarok::boleto::regras
