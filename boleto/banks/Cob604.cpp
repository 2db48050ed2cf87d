// Banco Industrial do Brasil.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    // Z fills with zeros on the left: agency 1 with digit 9 and beneficiary 123 with digit 4 print
    // as 00019/000001234, both digits joined without a hyphen.
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + Z(DigitoAgencia(t), 1) + "/"
        + Z(CodigoCedente(t), 8) + Z(DigitoCodigoCedente(t), 1);
    x.ANossoNumero = Z(CodigoAgencia(t), 4) + Z(DigitoAgencia(t), 1) + "/" + Z(Carteira(t), 3) + "/"
        + Z(NossoNumero(t), 10) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("604", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("604", nome); }

} // namespace

// The return reader is passed before the remittance writer, the reverse of the order in which the
// two are defined above.
ClasseBanco classeBanco604 = classeBanco<campoLivre, digito>("TBanco604", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
