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
    // The width follows the same convenio7 test as the barcode and the printed number; all three
    // must agree.
    return modulo11(Digitos() << zeros(NossoNumero(t), convenio7(t) ? 17 : 11), 9);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Both layouts fill the 25 positions of the free field: 6 + 17 + 2 with a seven-character
    // agreement, 11 + 4 + 8 + 2 otherwise.
    if (convenio7(t))
        c << "000000" << zeros(NossoNumero(t), 17) << zeros(Carteira(t), 2);
    else
        c << zeros(NossoNumero(t), 11) << zeros(CodigoAgencia(t), 4) << zeros(CodigoCedente(t), 8)
          << zeros(Carteira(t), 2);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), 8) + "-" + guardado(DigitoCodigoCedente(t));
    const QString n = Z(NossoNumero(t), convenio7(t) ? 17 : 11);
    // The check digit is printed only when the account's setting is exactly 1; campoLivre leaves
    // it out either way.
    x.ANossoNumero = conta(t).ImprimirDigitoBoleto == 1 ? n + "-" + digito(t) : n;
    x.ACarteira = Z(Carteira(t), 2);
    especieDMUsoAparado(t, x);
}
// There is no return statement, so this relies on RecusarRemessa never coming back.
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("001", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("001", nome); }

} // namespace

// Here retorno is passed before remessa, the reverse of their definition order.
ClasseBanco classeBanco001 = classeBanco<campoLivre, digito>("TBanco001", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
