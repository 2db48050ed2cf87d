// Unibanco: the due date inside the free field.
#include "boleto/BancoRegras.h"
#include "boleto/CobrancaErro.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Builds Unibanco's free field, which carries the due date as well as the agency and a nosso
// número with two check digits. The page repeats both digits, the second computed over the first,
// so their order matters. Remittance and return are refused.
QString nome() { return QStringLiteral("UNIBANCO"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 10), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Checked before anything is written to the field, since six of its positions come from this
    // date.
    if (!DataDefinida(t.DataVencimento))
        throw ErroCobranca(QStringLiteral("O banco 409 exige a data de vencimento no código de barras"));
    const Digitos nn = Digitos() << zeros(NossoNumero(t), 10);
    const Digito d = modulo11(nn, 9);
    const QDate vencimento = QDateDe(t.DataVencimento);
    c << "04";
    if (vencimento.isValid() && vencimento.year() > 0) {
        // Two digits each for year, month and day: 7 March 2024 gives 240307.
        c.numero(vencimento.year() % 100, 2).numero(vencimento.month(), 2).numero(vencimento.day(), 2);
    } else {
        // Held in a named variable because the view below points into its bytes.
        const QByteArray aammdd = vencimento.toString(QStringLiteral("yyMMdd")).toLatin1();
        c << std::string_view(aammdd.constData(), size_t(aammdd.size()));
    }
    // The last digit covers a leading 1, the number and its first digit. In all, 2 + 6 + 4 + 1 +
    // 10 + 1 + 1 = 25.
    c << zeros(CodigoAgencia(t), 4) << zeros(DigitoAgencia(t), 1) << nn << d
      << modulo11(Digitos() << '1' << nn << d, 9);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = B(CodigoAgencia(t), 4) + "-" + Z(DigitoAgencia(t), 1) + "/"
        + Z(CodigoCedente(t), 6) + "-" + Z(DigitoCodigoCedente(t), 1);
    const QString d = digito(t);
    x.ANossoNumero = "1/" + Z(NossoNumero(t), 10) + d + "/" + Modulo11("1" + Z(NossoNumero(t), 10) + d, 9);
    x.ACarteira = E(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("409", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("409", nome); }

} // namespace

ClasseBanco classeBanco409 = classeBanco<campoLivre, digito>("TBanco409", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
