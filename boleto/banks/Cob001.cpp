// Banco do Brasil: the 17-digit nosso número of seven-digit agreements, else 11 digits with agency and beneficiary.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco do Brasil SA"); }

// Exactly seven characters as stored, blanks included.
bool convenio7(const TTitulo& t) { return cedente(t).CodigoConvenio.size() == 7; }

Digito digito(const TTitulo& t)
{
    return modulo11(Digitos() << zeros(t.NossoNumero, convenio7(t) ? 17 : 11), 9);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    if (convenio7(t))
        c << "000000" << zeros(t.NossoNumero, 17) << zeros(t.Carteira, 2);
    else
        c << zeros(t.NossoNumero, 11) << zeros(conta(t).CodigoAgencia, 4) << zeros(cedente(t).CodigoCedente, 8)
          << zeros(t.Carteira, 2);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, 8) + "-" + cedente(t).DigitoCodigoCedente;
    const QString n = Z(t.NossoNumero, convenio7(t) ? 17 : 11);
    x.ANossoNumero = conta(t).ImprimirDigitoBoleto == 1 ? n + "-" + digito(t) : n;
    x.ACarteira = Z(t.Carteira, 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("001", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("001", nome); }

} // namespace

ClasseBanco classeBanco001 = classeBanco<campoLivre, digito>("TBanco001", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
