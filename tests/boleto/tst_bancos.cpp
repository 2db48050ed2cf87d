// Every bank unit: nosso-número digit, free field, slip texts, bar code and typeable line.
// One slip with the same account data for all banks, then each bank's own variants.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Relogio.h"
#include "boleto/SaidaBoleto.h"
#include "boleto/banks/Cob021.h"
#include "boleto/banks/Cob399.h"
#include "boleto/banks/Cob756.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace tarok::boleto;

namespace {

// Bank 237 reads the year from the clock: 2024 unless a case says otherwise.
class RelogioFixo {
public:
    // DefinirRelogio hands back the clock it replaces, which is kept so that the destructor can
    // restore it. The date is captured by value, because the clock outlives the constructor's
    // argument. Objects of this class must end in reverse order of their start, as scopes do, or
    // an older clock would come back.
    explicit RelogioFixo(QDate d) : m_anterior(DefinirRelogio([d] { return d; })) {}
    ~RelogioFixo() { DefinirRelogio(m_anterior); }

private:
    Relogio m_anterior;
};

// Expects a fresh slip and sets only the fields below; the others keep their defaults, which some
// cases rely on, such as the empty BancoCorrespondente and UsoBanco. The values differ from one
// another, so a free field that took the wrong one shows it.
void preencher(TTitulo& t, const char* banco)
{
    TContaBancaria& c = *t.Cedente->ContaBancaria;
    c.Banco.setCodigo(QLatin1String(banco));
    c.CodigoAgencia = QStringLiteral("1234");
    c.DigitoAgencia = QStringLiteral("5");
    c.PostoAgencia = QStringLiteral("07");
    c.NumeroConta = QStringLiteral("67890");
    c.DigitoConta = QStringLiteral("1");
    c.TipoConta = QStringLiteral("01");
    c.TipoContrato = QStringLiteral("12");
    c.NumeroContrato = QStringLiteral("345");
    c.DigitoContrato = QStringLiteral("6");
    t.Cedente->CodigoCedente = QStringLiteral("2468");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente->CodigoConvenio = QStringLiteral("97531");
    t.Cedente->CodigoEmpresaBanco = QStringLiteral("888");
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("1357");
    t.Parcela = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    // With the value below, this gives the fourteen digits that all the expected bar codes of the
    // first table share at positions 6 to 19: factor 9656 and 0000123456, the value in centavos
    // filled to ten digits.
    t.DataVencimento = DataDe(2024, 3, 15);
    t.ValorDocumento = Currency::fromCentavos(123456);
    // Bank 453's bar code holds three positions of the agency: a fourth digit would be cut.
    if (QLatin1String(banco) == QLatin1String("453"))
        c.CodigoAgencia = QStringLiteral("234");
    // Bank 341's bar code computes the account digit a slip types: 0 for 1234 and 67890.
    if (QLatin1String(banco) == QLatin1String("341"))
        c.DigitoConta = QStringLiteral("0");
    // Bank 104's carries the beneficiary code's digit its rule gives: 6 for 002468.
    if (QLatin1String(banco) == QLatin1String("104"))
        t.Cedente->DigitoCodigoCedente = QStringLiteral("6");
}

// The texts handed in are marked, so that a box the bank leaves alone shows.
TextosBoleto formatar(const TTitulo& t)
{
    // The markers follow the member order of TextosBoleto: agency and beneficiary, nosso número,
    // carteira, kind, bank use. Banks 399 and 745 expect "ca" back for the carteira, which means
    // they do not write that box; an empty expected text means the bank cleared it.
    TextosBoleto x{QStringLiteral("ag"), QStringLiteral("nn"), QStringLiteral("ca"), QStringLiteral("es"),
                   QStringLiteral("us")};
    EXPECT_TRUE(FormatarBoletoPorBanco(t, x));
    return x;
}

// A null pointer means the box is not compared, while "" demands an empty one. The difference
// matters in the variants, which name only the boxes their change touches.
struct Textos {
    const char* agencia;
    const char* nossoNumero;
    const char* carteira;
    const char* especie;
    const char* uso;
};

// The results build on each other: the nosso-número digit goes into many of the free fields, the
// 25-digit free field ends the bar code, and the typeable line rearranges the bar code. When
// several checks of one bank fail, the first in this order is the one to look at.
struct CasoBanco {
    const char* banco;
    const char* digito;
    const char* campoLivre;
    Textos textos;
    const char* codigo;
    const char* linha;
};

// The expected texts are read as UTF-8, and the name of the case is added to each failure because
// the comparisons sit in a helper shared by both tables.
void verificarTextos(const TextosBoleto& x, const Textos& e, const char* nome)
{
    if (e.agencia) EXPECT_EQ(x.AAgenciaCodigoCedente, QString::fromUtf8(e.agencia)) << nome;
    if (e.nossoNumero) EXPECT_EQ(x.ANossoNumero, QString::fromUtf8(e.nossoNumero)) << nome;
    if (e.carteira) EXPECT_EQ(x.ACarteira, QString::fromUtf8(e.carteira)) << nome;
    if (e.especie) EXPECT_EQ(x.AEspecieDocumento, QString::fromUtf8(e.especie)) << nome;
    if (e.uso) EXPECT_EQ(x.AUsoBanco, QString::fromUtf8(e.uso)) << nome;
}

// Bank 707 as an example: bank 707, currency 9, check digit 1, factor 9656, value 0000123456, then
// the free field. Its typeable line starts with 7079 and the free field's first five digits,
// 12340. Mod 10 over 707912340 sums 33, and 40 - 33 gives the 7 that closes the first field. The
// next ten digits, 0900975310, sum 35 and give 5.
const CasoBanco kBancos[] = {
    {"707", "0", "1234009009753100000013570", {"1234-5/0002468-3", "12345/009/0000001357-0", "009", "DM", ""},
     "70791965600001234561234009009753100000013570", "70791.23407 09009.753105 00000.135707 1 96560000123456"},
    {"237", "1", "1234090000000135700678900", {"1234-5/0002468-3", "09/00000001357-1", "09", "DM", ""},
     "23798965600001234561234090000000135700678900", "23791.23405 90000.000134 57006.789002 8 96560000123456"},
    {"001", "9", "0000000135712340000246809", {"1234-5/00002468-3", "00000001357", "09", "DM", ""},
     "00195965600001234560000000135712340000246809", "00190.00009 00135.712347 00002.468098 5 96560000123456"},
    {"004", "9", "1234006789010001357909000", {"1234-5/0002468-3", "0001357-9", "09", "DM", ""},
     "00493965600001234561234006789010001357909000", "00491.23409 06789.010003 13579.090005 3 96560000123456"},
    {"275", "7", "1234006789010000000001357", {"1234/0067890-1", "000000000001357-7", "9", "", ""},
     "27591965600001234561234006789010000000001357", "27591.23405 06789.010003 00000.013573 1 96560000123456"},
    {"356", "7", "1234006789070000000001357", {"1234/0067890-7", "0001357", "09", "DM", ""},
     "35693965600001234561234006789070000000001357", "35691.23403 06789.070007 00000.013573 3 96560000123456"},
    {"033", "9", "9000246800000000135790009", {"1234/0002468", "0001357-9", "009", "DM", ""},
     "03394965600001234569000246800000000135790009", "03399.00029 46800.000005 01357.900099 4 96560000123456"},
    {"341", "0", "0090000135701234678900000", {"1234/02468-3", "009/00001357-0", "009", "DM", ""},
     "34191965600001234560090000135701234678900000", "34190.09000 00135.701233 46789.000000 1 96560000123456"},
    {"453", "8", "0234120000345600013578000", {"0234 01.0067890-1", "0001357-8", "CV", "DM", "0000000000"},
     "45391965600001234560234120000345600013578000", "45390.23418 20000.345601 00135.780005 1 96560000123456"},
    {"422", "9", "7012340006789030000135792", {"01234/00002468-3", "00001357-9", "09", "DM", ""},
     "42299965600001234567012340006789030000135792", "42297.01232 40006.789032 00001.357920 9 96560000123456"},
    {"399", "9", "0000001357912346789001001", {"1234/67890-01", "0000001357-9", "ca", "", ""},
     "39992965600001234560000001357912346789001001", "39990.00007 01357.912342 67890.010019 2 96560000123456"},
    {"479", "9", "0000024680000000000135798", {"1234/2468", "          1357-9", "09 ", "DM", ""},
     "47995965600001234560000024680000000000135798", "47990.00007 24680.000007 00001.357987 5 96560000123456"},
    {"409", "9", "0424031512345000000135793", {"1234-5/002468-3", "1/00000013579/3", "09 ", "DM", ""},
     "40991965600001234560424031512345000000135793", "40990.42402 31512.345005 00001.357938 1 96560000123456"},
    {"347", "3", "1234000246800000000001357", {"1234.0002468.0", "0000000001357", "09", "01", ""},
     "34798965600001234561234000246800000000001357", "34791.23402 00246.800007 00000.013573 8 96560000123456"},
    {"653", "3", "3000000001357000008880000", {"1234/000002468-3", "00001357", "009", "DM", ""},
     "65391965600001234563000000001357000008880000", "65393.00001 00001.357003 00088.800008 1 96560000123456"},
    {"745", "9", "3009000097531000000013579", {"1234/000097531", "0000001357-9", "ca", "DM", ""},
     "74594965600001234563009000097531000000013579", "74593.00906 00097.531008 00000.135798 4 96560000123456"},
    {"748", "2", "1900001357212340702468107", {"1234.07.02468", "00/001357-2", "009", "DM", "us"},
     "74897965600001234561900001357212340702468107", "74891.90004 01357.212347 07024.681079 7 96560000123456"},
    {"756", "2", "9123409002468300013572100", {"1234/0024683", "0001357", "9", "DM", ""},
     "75693965600001234569123409002468300013572100", "75699.12343 09002.468305 00135.721009 3 96560000123456"},
    {"104", "9", "0024686000000000000013571", {"1234/002468-6", "00000000000001357-9", "09", "DM", ""},
     "10491965600001234560024686000000000000013571", "10490.02460 86000.000009 00000.135715 1 96560000123456"},
    {"246", "0", "1234009009753100000013570", {"01234/000024683", "12345/009/0000001357-0", "009", "DM", ""},
     "24699965600001234561234009009753100000013570", "24691.23406 09009.753105 00000.135707 9 96560000123456"},
    {"212", "0", "1234009009753100000013570", {"01234/000024683", "12345/009/0000001357-0", "009", "DM", ""},
     "21294965600001234561234009009753100000013570", "21291.23408 09009.753105 00000.135707 4 96560000123456"},
    {"643", "0", "1234009009753100000013570", {"1234/0002468", "1234/009/00000013570", "009", "DM", ""},
     "64391965600001234561234009009753100000013570", "64391.23404 09009.753105 00000.135707 1 96560000123456"},
    {"224", "0", "1234009009753100000013570", {"1234/0000024683", "1234/009/0000001357-0", "009", "DM", ""},
     "22498965600001234561234009009753100000013570", "22491.23403 09009.753105 00000.135707 8 96560000123456"},
    {"021", "98", "0000135700000678901402106", {"1234/00000002468-3", "00001357-98", "09", "DM", ""},
     "02199965600001234560000135700000678901402106", "02190.00015 35700.000678 89014.021060 9 96560000123456"},
    {"604", "0", "1234009009753100000013570", {"12345/000024683", "12345/009/0000001357-0", "009", "DM", ""},
     "60499965600001234561234009009753100000013570", "60491.23406 09009.753105 00000.135707 9 96560000123456"},
    {"329", "1", "1234090000000135700678900", {"1234/0002468-3", "00000001357-1", "009", "DM", "us"},
     "32993965600001234561234090000000135700678900", "32991.23400 90000.000134 57006.789002 3 96560000123456"},
    {"457", "1", "1234090000000135700678900", {"1234-5/0002468-3", "09/00000001357-1", "09", "DM", ""},
     "45795965600001234561234090000000135700678900", "45791.23409 90000.000134 57006.789002 5 96560000123456"},
    {"094", "P", "0000000024680000001357093", {"1234-5/0002468-3", "0000001357-P", "09", "DM", "us"},
     "09491965600001234560000000024680000001357093", "09490.00004 00024.680001 00013.570932 1 96560000123456"},
};

class Bancos : public ::testing::TestWithParam<CasoBanco> {
protected:
    // As a member of the fixture, the fixed clock is in place before the test body starts and is
    // taken away after it, once per bank.
    RelogioFixo relogio{QDate(2024, 6, 1)};
};

TEST_P(Bancos, DigitoCampoLivreTextosECodigo)
{
    const CasoBanco& c = GetParam();
    TTitulo t;
    preencher(t, c.banco);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), QLatin1String(c.digito));
    // The digit is asked for twice, through the slip and straight from the class, so that the
    // slip's own lookup cannot pick another bank's rule unnoticed.
    EXPECT_EQ(EncontrarClasseBanco(QLatin1String(c.banco))->CalcularDigitoNossoNumero(t), QLatin1String(c.digito));
    EXPECT_EQ(CampoLivrePorBanco(t), QLatin1String(c.campoLivre));
    verificarTextos(formatar(t), c.textos, c.banco);
    // Held once, so that the typeable line is read from the same bar code object that was just
    // compared.
    const TCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo, QLatin1String(c.codigo));
    EXPECT_EQ(codigo.LinhaDigitavel(), QLatin1String(c.linha));
    // The bank operations only read the slip.
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1357"));
}

// The prefix gives names such as Banco707, which can be used to run one bank alone. The codes in
// the table must stay unique, since GoogleTest refuses two instances with the same name.
INSTANTIATE_TEST_SUITE_P(TodosOsBancos, Bancos, ::testing::ValuesIn(kBancos),
                         [](const auto& info) { return std::string("Banco") + info.param.banco; });

// A bank's variant: what the case changes on the common slip and what then comes out.
struct Variante {
    // A variant states only what it is about: a null digito or campoLivre is not checked, and
    // textos follows the same rule box by box. An empty string would be a demand, not an omission.
    // The date matters to the forms that read the clock.
    const char* nome;
    const char* banco;
    std::function<void(TTitulo&)> mudar;
    const char* digito = nullptr;
    const char* campoLivre = nullptr;
    Textos textos = {};
    QDate hoje = QDate(2024, 6, 1);
};

// Account 12345 with agency 1234 needs its own digit, or the bar code would be refused. Mod 10
// over 123412345 sums 1 + 4 + 6 + 2 + 2 + 4 + 6 + 2 + 2 = 29, so the digit is 1.
void carteira341(TTitulo& t, const char* carteira)
{
    t.Carteira = QLatin1String(carteira);
    t.NossoNumero = QStringLiteral("12345678");
    t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("12345");
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("1"); // the rule's digit of 1234 and 12345
}

// The remainder cases choose numbers that reach the edges of a rule. For bank 104, 14 gives 4*2 +
// 1*3 = 11, remainder 0; 6 gives 12, remainder 1; both print 0. 5 gives 10 and prints 1. For bank
// 237, carteira 09 adds 9*7 = 63: number 2 makes 67, remainder 1, printed as P, and number 7 makes
// 77, remainder 0, printed as 0.
const Variante kVariantes[] = {
    {"NossoNumeroVazio104", "104", [](TTitulo& t) { t.NossoNumero.clear(); }, "0"},
    {"NossoNumeroVazio653", "653", [](TTitulo& t) { t.NossoNumero.clear(); }, "0"},
    {"NossoNumeroVazio422", "422", [](TTitulo& t) { t.NossoNumero.clear(); }, "1"},
    {"Resto0Mod11_104", "104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("14"); }, "0"},
    {"Resto1Mod11_104", "104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("6"); }, "0"},
    {"Resto10Mod11_104", "104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("5"); }, "1"},
    {"Resto0Mod10_341", "341", [](TTitulo& t) { t.NossoNumero = QStringLiteral("8"); }, "0",
     "0090000000801234678900000"},
    {"Resto10Base7_399", "399", [](TTitulo& t) { t.NossoNumero = QStringLiteral("5"); }, "1",
     "0000000005112346789001001"},
    {"Resto1DaP237", "237", [](TTitulo& t) { t.NossoNumero = QStringLiteral("2"); }, "P",
     "1234090000000000200678900", {nullptr, "09/00000000002-P"}},
    {"Resto0DaZero237", "237", [](TTitulo& t) { t.NossoNumero = QStringLiteral("7"); }, "0"},
    {"Resto0DaZero094", "094", [](TTitulo& t) { t.NossoNumero = QStringLiteral("6"); }, "0"},
    {"Resto1DaP329", "329", [](TTitulo& t) { t.NossoNumero = QStringLiteral("2"); }, "P"},
    {"Resto0DaZero457", "457", [](TTitulo& t) { t.NossoNumero = QStringLiteral("7"); }, "0"},
    {"Pesos0DaZero453", "453", [](TTitulo& t) { t.NossoNumero = QStringLiteral("4"); }, "0",
     "0234120000345600000040000"},
    {"ChaveASBACEAvanca021", "021", [](TTitulo& t) { t.NossoNumero = QStringLiteral("9"); }, nullptr,
     "0000000900000678901402148"},
    {"Convenio7Digitos001", "001",
     [](TTitulo& t) {
         // A seven-character convênio changes the layout of the free field: six zeros, the nosso
         // número in 17 positions and carteira 09. Agency and beneficiary are no longer in it.
         // With six or eight characters, as in the cases further down, it is 11 positions of nosso
         // número, agency 1234, beneficiary 00002468 and carteira.
         t.Cedente->CodigoConvenio = QStringLiteral("1234567");
         t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
     },
     "9", "0000000000000000000135709", {nullptr, "00000000000001357-9"}},
    {"Convenio7ComBranco001", "001", [](TTitulo& t) { t.Cedente->CodigoConvenio = QStringLiteral("123456 "); },
     "9", "0000000000000000000135709", {nullptr, "00000000000001357"}},
    {"Convenio6Digitos001", "001", [](TTitulo& t) { t.Cedente->CodigoConvenio = QStringLiteral("123456"); }, "9",
     "0000000135712340000246809"},
    {"Convenio8Digitos001", "001", [](TTitulo& t) { t.Cedente->CodigoConvenio = QStringLiteral("12345678"); },
     "9", "0000000135712340000246809"},
    {"ImprimirDigito001", "001", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; }, nullptr,
     nullptr, {nullptr, "00000001357-9"}},
    {"NossoNumero7Digitos033", "033", [](TTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); }, "9",
     "9000246800000123456790009", {nullptr, "1234567-9"}},
    {"NossoNumero12Digitos033", "033", [](TTitulo& t) { t.NossoNumero = QStringLiteral("000001234567"); }, "9",
     "9000246800000123456790009", {nullptr, "000001234567-9"}},
    {"Cedente9Digitos033", "033", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("12345678"); },
     nullptr, nullptr, {"1234/012345678"}},
    {"Correspondente320_237", "237",
     [](TTitulo& t) {
         // Correspondent 320 moves only the digit here, from 1 to 7: the free field is the one of
         // the common slip.
         t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("320");
         t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente = QStringLiteral("12");
     },
     "7", "1234090000000135700678900", {nullptr, "09/00000001357-7", "09", "DM", ""}},
    {"Correspondente422Em2024_237", "237",
     [](TTitulo& t) { t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("422"); }, "1",
     "1234092400001357900678900", {nullptr, "09/24000013579-1", "09", "DM", "CIP130"}},
    {"Correspondente422Em2025_237", "237",
     [](TTitulo& t) {
         // Under 422 the eleven digits become the year, the nosso número in eight positions and 9,
         // the digit that bank 422 itself gives 1357. For 2025 that is 25000013579. With carteira
         // 09 and weights 2 to 7 from the right the sum is 180, remainder 4, digit 7. In 2024 the
         // sum is 175, remainder 10, digit 1. The blanks around X1 are trimmed, and with no text
         // at all the box shows CIP130.
         t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("422");
         t.Cedente->ContaBancaria->UsoBanco = QStringLiteral(" X1 ");
     },
     "7", "1234092500001357900678900", {nullptr, "09/25000013579-7", "09", "DM", "X1"}, QDate(2025, 1, 2)},
    {"Correspondente229_237", "237",
     [](TTitulo& t) { t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("229"); }, "1",
     "1234090000000135700024680"},
    {"Correspondente707_237", "237",
     [](TTitulo& t) { t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707"); }, "1",
     "1234090000000135700024680"},
    // Form 1 prints the eleven digits of the bar code as four and seven.
    {"RegraPadrao237", "237", [](TTitulo& t) { t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1; }, "1",
     "1234090000000135700678900", {nullptr, "009/0000/0001357-1", "009", "DM", "us"}},
    {"RegraPadraoUmDigito237", "237",
     [](TTitulo& t) {
         // A short number shows that the split comes after the zero filling: 7 becomes
         // 00000000007, cut as 0000 and 0000007. Cutting first would leave nothing for one of the
         // parts.
         t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
         t.NossoNumero = QStringLiteral("7");
     },
     "0", "1234090000000000700678900", {nullptr, "009/0000/0000007-0"}},
    {"RegraPadraoComUso237", "237",
     [](TTitulo& t) {
         // In form 1 the bank-use text is filled with zeros to seven positions. Without a text the
         // box is left alone, which is the "us" expected two cases above.
         t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
         t.Cedente->ContaBancaria->UsoBanco = QStringLiteral("12");
     },
     nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, "0000012"}},
    {"UsoEmBrancoGuardado237", "237", [](TTitulo& t) { t.Cedente->ContaBancaria->UsoBanco = QStringLiteral("  "); },
     nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, "  "}},
    {"CedenteLongo237", "237", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("123456789"); },
     nullptr, nullptr, {"1234-5/123456789-3"}},
    {"Conta637_399", "399",
     [](TTitulo& t) {
         // Two layouts of equal length: with correspondent 637 the account takes six positions and
         // its digit one (006789 and 1); without it the account takes five and the digit two
         // (06789 and 01). Both end in 001. The four-digit account makes the difference visible.
         t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("637");
         t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("6789");
     },
     "9", "0000001357912340067891001", {"1234/006789-1", "0000001357-9", "ca", "", ""}},
    {"ContaSemCorrespondente399", "399",
     [](TTitulo& t) { t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("6789"); }, "9",
     "0000001357912340678901001", {"1234/06789-01"}},
    {"NaoRegistrada11_399", "399",
     [](TTitulo& t) {
         // The unregistered free field is beneficiary 0002468, the nosso número in 13 positions
         // without its last three characters (12345678901 leaves 0000012345678), the Julian date
         // 0744 and a closing 2. The page texts keep their markers except the kind, which is
         // cleared.
         t.CobrancaRegistrada = 0;
         t.NossoNumero = QStringLiteral("12345678901");
         t.DataJuliana = QStringLiteral("0744");
     },
     "0", "0002468000001234567807442", {"ag", "nn", "ca", "", "us"}},
    {"Registrada2_399", "399", [](TTitulo& t) { t.CobrancaRegistrada = 2; }, "9", "0000001357912346789001001",
     {"ag", "nn", "ca", "", "us"}},
    {"CedenteVazio748", "748", [](TTitulo& t) { t.Cedente->CodigoCedente.clear(); }, "9",
     "1900001357912340767890100"},
    {"CedenteZerosNaoRegistrada748", "748",
     [](TTitulo& t) {
         // A beneficiary code of zeros counts as absent, like the empty one in the case before:
         // account 67890 takes its five positions, and the nosso-número digit moves from 2 to 9
         // with it. The leading 3 comes from CobrancaRegistrada being 0.
         t.Cedente->CodigoCedente = QStringLiteral("00000");
         t.CobrancaRegistrada = 0;
     },
     "9", "3900001357912340767890104"},
    {"UsoBanco748", "748", [](TTitulo& t) { t.Cedente->ContaBancaria->UsoBanco = QStringLiteral("5"); }, nullptr,
     nullptr, {nullptr, nullptr, nullptr, nullptr, "0000005"}},
    {"ImprimirDigito756", "756", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; }, nullptr,
     nullptr, {nullptr, "0001357-2"}},
    {"Parcela2_756", "756", [](TTitulo& t) { t.Parcela = QStringLiteral("12"); }, nullptr,
     "9123409002468300013572120"},
    {"CedenteZerosEsquerda756", "756", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("0002468"); },
     "2", "9123409002468300013572100", {"1234/0024683"}},
    {"Cedente7Posicoes104", "104",
     [](TTitulo& t) {
         // A seven-position code fills the positions that six digits and a check digit share
         // otherwise, so the bar code has no room for the digit. The printed 6 is the one
         // preencher typed.
         t.Cedente->Cedente7posicoes = true;
         t.Cedente->CodigoCedente = QStringLiteral("1234567");
     },
     "9", "1234567000000000000013571", {"1234/1234567-6"}},
    {"AgenciaCurta409", "409", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("12"); },
     nullptr, nullptr, {"  12-5/002468-3"}},
    {"ImprimirDigitoSemEfeito347", "347", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
     nullptr, nullptr, {nullptr, "0000000001357"}},
    {"ImprimirDigitoSemEfeito356", "356", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
     nullptr, nullptr, {nullptr, "0001357"}},
    {"ImprimirDigitoSemEfeito653", "653", [](TTitulo& t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
     nullptr, nullptr, {nullptr, "00001357"}},
    {"UsoBanco453", "453", [](TTitulo& t) { t.Cedente->ContaBancaria->UsoBanco = QStringLiteral("12"); }, nullptr,
     nullptr, {nullptr, nullptr, nullptr, nullptr, "0000000012"}},
    {"UsoBanco094", "094", [](TTitulo& t) { t.Cedente->ContaBancaria->UsoBanco = QStringLiteral("12"); }, nullptr,
     nullptr, {nullptr, nullptr, nullptr, nullptr, "0000012"}},
    {"UsoAparado341", "341", [](TTitulo& t) { t.Cedente->ContaBancaria->UsoBanco = QStringLiteral(" 8 "); }, nullptr,
     nullptr, {nullptr, nullptr, nullptr, nullptr, "8"}},
    {"EspecieIndicacao745", "745", [](TTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
     nullptr, nullptr, {nullptr, nullptr, "ca", "DMI"}},
    {"EspecieRecibo745", "745", [](TTitulo& t) { t.EspecieDocumento = edRecibo; }, nullptr, nullptr,
     {nullptr, nullptr, "ca", "es"}},
    {"Especie275", "275", [](TTitulo& t) { t.EspecieDocumento = edFatura; }, nullptr, nullptr,
     {nullptr, nullptr, nullptr, ""}},
    // Carteiras whose digit is mod 10 of carteira and nosso número alone; agency 1234 and
    // account 12345 stay in the free field (their own digit 1). Nosso número 12345678 from
    // the right, weights 2 and 1: 7 + 7 + 3 + 5 + 8 + 3 + 4 + 1 = 38; the carteira's digits
    // take weights 2, 1, 2 from its last one: 126 gives 3 + 2 + 2 = 7, so 45 and digit 5
    // (agency and account in the sum gave 82 and digit 8); 131 gives 2 + 3 + 2, 45, 5;
    // 146 gives 3 + 4 + 2, 47, 3; 150 gives 0 + 5 + 2, 45, 5; 168 gives 7 + 6 + 2, 53, 7.
    {"Carteira126_341", "341", [](TTitulo& t) { carteira341(t, "126"); }, "5", "1261234567851234123451000",
     {nullptr, "126/12345678-5"}},
    {"Carteira131_341", "341", [](TTitulo& t) { carteira341(t, "131"); }, "5", "1311234567851234123451000",
     {nullptr, "131/12345678-5"}},
    {"Carteira146_341", "341", [](TTitulo& t) { carteira341(t, "146"); }, "3", "1461234567831234123451000",
     {nullptr, "146/12345678-3"}},
    {"Carteira150_341", "341", [](TTitulo& t) { carteira341(t, "150"); }, "5", "1501234567851234123451000",
     {nullptr, "150/12345678-5"}},
    {"Carteira168_341", "341", [](TTitulo& t) { carteira341(t, "168"); }, "7", "1681234567871234123451000",
     {nullptr, "168/12345678-7"}},
};

class VariantesBanco : public ::testing::TestWithParam<Variante> {};

TEST_P(VariantesBanco, Resultado)
{
    const Variante& v = GetParam();
    // Set from the case itself and before the slip is touched, because the bank 237 variants need
    // different years. It lives until the end of the body and so covers the calculations below.
    RelogioFixo relogio(v.hoje);
    TTitulo t;
    preencher(t, v.banco);
    v.mudar(t);
    if (v.digito)
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QLatin1String(v.digito));
    if (v.campoLivre) {
        EXPECT_EQ(CampoLivrePorBanco(t), QLatin1String(v.campoLivre));
        // The bar code's first 19 characters are bank, currency, check digit, factor and value.
        // What follows must be the free field just compared, which shows that building the whole
        // code takes the same route as asking for the part.
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), QLatin1String(v.campoLivre));
    }
    verificarTextos(formatar(t), v.textos, v.nome);
}

INSTANTIATE_TEST_SUITE_P(Casos, VariantesBanco, ::testing::ValuesIn(kVariantes),
                         [](const auto& info) { return std::string(info.param.nome); });

// A value with more significant characters than the bank's field holds refuses the slip,
// naming slip, field, value and width, instead of being cut into another slip's number or
// another agency's or account's.
enum class Leitura { CodigoBarra, Textos };

// leitura selects the operation that has to refuse. It is needed because a field can be absent
// from the bar code and still be printed: bank 341 puts the beneficiary code only in the texts, so
// only formatting can find it too long.
struct Longo {
    const char* nome;
    const char* banco;
    std::function<void(TTitulo&)> mudar;
    Leitura leitura;
    const char* mensagem;
};

// Bank 021 reads number and digit as one run of 11 positions, so both are set together and a case
// can put the excess in either. The common slip gives 67890 and 1, which stand as 00000678901 in
// its free field.
void conta021(TTitulo& t, const char* numero, const char* digito)
{
    t.Cedente->ContaBancaria->NumeroConta = QLatin1String(numero);
    t.Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
}

// The Julian date has to be filled, since the unregistered form carries it; the refusal is then
// about the nosso número alone.
void naoRegistrada399(TTitulo& t, const char* nossoNumero)
{
    t.CobrancaRegistrada = 0;
    t.NossoNumero = QLatin1String(nossoNumero);
    t.DataJuliana = QStringLiteral("0744");
}

// The first two cases differ only in their ninth digit: cut to eight positions, both would be
// 00000001 and share a bar code. The messages show the value as the bank took it: bank 756's
// beneficiary 00012345678 appears as 12345678, while its parcela 01235 keeps the zero. Dropping
// that zero would still leave four characters for three positions. A width of 1 is written in the
// singular.
const Longo kLongos[] = {
    {"NossoNumero341", "341", [](TTitulo& t) { t.NossoNumero = QStringLiteral("100000001"); }, Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"100000001\" não comporta o valor \"100000001\" em 8 posições"},
    {"OutroNossoNumero341", "341", [](TTitulo& t) { t.NossoNumero = QStringLiteral("200000001"); },
     Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"200000001\" não comporta o valor \"200000001\" em 8 posições"},
    {"Agencia341", "341", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("91234"); },
     Leitura::CodigoBarra,
     "O campo CodigoAgencia do título de nosso número \"1357\" não comporta o valor \"91234\" em 4 posições"},
    {"Conta341", "341", [](TTitulo& t) { t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("967890"); },
     Leitura::CodigoBarra,
     "O campo NumeroConta do título de nosso número \"1357\" não comporta o valor \"967890\" em 5 posições"},
    {"Carteira341", "341", [](TTitulo& t) { t.Carteira = QStringLiteral("1109"); }, Leitura::CodigoBarra,
     "O campo Carteira do título de nosso número \"1357\" não comporta o valor \"1109\" em 3 posições"},
    {"CedenteImpresso341", "341", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("123456"); },
     Leitura::Textos,
     "O campo CodigoCedente do título de nosso número \"1357\" não comporta o valor \"123456\" em 5 posições"},
    {"NossoNumero104", "104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("123456789012345678"); },
     Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"123456789012345678\" não comporta o valor "
     "\"123456789012345678\" em 17 posições"},
    {"Cedente104", "104", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("1234567"); },
     Leitura::CodigoBarra,
     "O campo CodigoCedente do título de nosso número \"1357\" não comporta o valor \"1234567\" em 6 posições"},
    {"NossoNumero237", "237", [](TTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); },
     Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"123456789012\" não comporta o valor \"123456789012\" em 11 "
     "posições"},
    {"Conta237", "237", [](TTitulo& t) { t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("12345678"); },
     Leitura::CodigoBarra,
     "O campo NumeroConta do título de nosso número \"1357\" não comporta o valor \"12345678\" em 7 posições"},
    {"NossoNumero001", "001", [](TTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); },
     Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"123456789012\" não comporta o valor \"123456789012\" em 11 "
     "posições"},
    {"Cedente001", "001", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("123456789"); },
     Leitura::CodigoBarra,
     "O campo CodigoCedente do título de nosso número \"1357\" não comporta o valor \"123456789\" em 8 posições"},
    {"Carteira756", "756", [](TTitulo& t) { t.Carteira = QStringLiteral("12"); }, Leitura::CodigoBarra,
     "O campo Carteira do título de nosso número \"1357\" não comporta o valor \"12\" em 1 posição"},
    {"CedenteSemZeros756", "756", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("00012345678"); },
     Leitura::CodigoBarra,
     "O campo CodigoCedente do título de nosso número \"1357\" não comporta o valor \"12345678\" em 6 posições"},
    {"Cedente748", "748", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("123456"); },
     Leitura::CodigoBarra,
     "O campo CodigoCedente do título de nosso número \"1357\" não comporta o valor \"123456\" em 5 posições"},
    {"NossoNumero021", "021", [](TTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); }, Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"123456789\" não comporta o valor \"123456789\" em 8 posições"},
    {"Agencia453", "453", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("1234"); },
     Leitura::CodigoBarra,
     "O campo CodigoAgencia do título de nosso número \"1357\" não comporta o valor \"1234\" em 3 posições"},
    // The first characters a bank takes: what would go beyond them must be leading zeros.
    {"ContaDoze021", "021", [](TTitulo& t) { conta021(t, "123456789012", "3"); }, Leitura::CodigoBarra,
     "O campo NumeroConta+DigitoConta do título de nosso número \"1357\" não comporta o valor \"1234567890123\" em "
     "11 posições"},
    {"ContaOnzeDigito2_021", "021", [](TTitulo& t) { conta021(t, "12345678901", "2"); }, Leitura::CodigoBarra,
     "O campo NumeroConta+DigitoConta do título de nosso número \"1357\" não comporta o valor \"123456789012\" em "
     "11 posições"},
    {"ContaOnzeDigito9_021", "021", [](TTitulo& t) { conta021(t, "12345678901", "9"); }, Leitura::CodigoBarra,
     "O campo NumeroConta+DigitoConta do título de nosso número \"1357\" não comporta o valor \"123456789019\" em "
     "11 posições"},
    {"Parcela4_756", "756", [](TTitulo& t) { t.Parcela = QStringLiteral("1234"); }, Leitura::CodigoBarra,
     "O campo Parcela do título de nosso número \"1357\" não comporta o valor \"1234\" em 3 posições"},
    {"Parcela5_756", "756", [](TTitulo& t) { t.Parcela = QStringLiteral("01235"); }, Leitura::CodigoBarra,
     "O campo Parcela do título de nosso número \"1357\" não comporta o valor \"01235\" em 3 posições"},
    // Unregistered 399 keeps the nosso número without its last three characters: a shorter
    // one would leave nothing of it in the bar code.
    {"NaoRegistrada1_399", "399", [](TTitulo& t) { naoRegistrada399(t, "7"); }, Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"7\" precisa de mais de 3 caracteres além dos zeros à "
     "esquerda: \"7\""},
    {"NaoRegistrada3_399", "399", [](TTitulo& t) { naoRegistrada399(t, "123"); }, Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"123\" precisa de mais de 3 caracteres além dos zeros à "
     "esquerda: \"123\""},
    {"NaoRegistradaZeros_399", "399", [](TTitulo& t) { naoRegistrada399(t, "0008"); }, Leitura::CodigoBarra,
     "O campo NossoNumero do título de nosso número \"0008\" precisa de mais de 3 caracteres além dos zeros à "
     "esquerda: \"0008\""},
};

class CamposLongos : public ::testing::TestWithParam<Longo> {
protected:
    RelogioFixo relogio{QDate(2024, 6, 1)};
};

TEST_P(CamposLongos, RecusadosComOCampo)
{
    const Longo& c = GetParam();
    TTitulo t;
    preencher(t, c.banco);
    c.mudar(t);
    // Written out instead of EXPECT_THROW because the message is compared too. Without the failure
    // inside the block, a slip that was accepted would pass the test in silence.
    try {
        if (c.leitura == Leitura::CodigoBarra)
            (void)t.CodigoBarra();
        else
            (void)formatar(t);
        ADD_FAILURE() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CamposLongos, ::testing::ValuesIn(kLongos),
                         [](const auto& info) { return std::string(info.param.nome); });

// Leading zeros beyond the width go as before: the slip is the one of the shorter value.
TEST(CamposLongosZeros, IgualAoValorCurto)
{
    RelogioFixo relogio(QDate(2024, 6, 1));
    // An empty lambda for curto means that the common slip already holds the short value. Parcela
    // 0012 is compared with 012 and not with 12, because that field fills from the left: 12 gives
    // 120 in the free field. For bank 021 the zeros stand before the joined number and digit, so
    // 00001234567 and 8 fit as 12345678.
    const struct {
        const char* banco;
        void (*longo)(TTitulo&);
        void (*curto)(TTitulo&);
    } casos[] = {
        {"341", [](TTitulo& t) { t.NossoNumero = QStringLiteral("000000002"); },
         [](TTitulo& t) { t.NossoNumero = QStringLiteral("2"); }},
        {"104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("000000000000000001357"); }, [](TTitulo&) {}},
        {"237", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("001234"); },
         [](TTitulo&) {}},
        {"001", [](TTitulo& t) { t.Cedente->CodigoCedente = QStringLiteral("0000000002468"); }, [](TTitulo&) {}},
        {"756", [](TTitulo& t) { t.Carteira = QStringLiteral("0009"); }, [](TTitulo& t) { t.Carteira = QStringLiteral("9"); }},
        {"453", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("0234"); }, [](TTitulo&) {}},
        {"479", [](TTitulo& t) { t.NossoNumero = QStringLiteral(" 0000000000000001357 "); }, [](TTitulo&) {}},
        // The first characters a bank takes of a field: leading zeros go before them.
        {"094", [](TTitulo& t) { t.NossoNumero = QStringLiteral("0001234567890"); },
         [](TTitulo& t) { t.NossoNumero = QStringLiteral("1234567890"); }},
        {"329", [](TTitulo& t) { t.NossoNumero = QStringLiteral("0012345678901"); },
         [](TTitulo& t) { t.NossoNumero = QStringLiteral("12345678901"); }},
        {"748", [](TTitulo& t) { t.NossoNumero = QStringLiteral("026200001"); },
         [](TTitulo& t) { t.NossoNumero = QStringLiteral("26200001"); }},
        {"021", [](TTitulo& t) { conta021(t, "00001234567", "8"); }, [](TTitulo& t) { conta021(t, "1234567", "8"); }},
        {"756", [](TTitulo& t) { t.Parcela = QStringLiteral("0012"); }, [](TTitulo& t) { t.Parcela = QStringLiteral("012"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        TTitulo longo, curto;
        preencher(longo, c.banco);
        preencher(curto, c.banco);
        c.longo(longo);
        c.curto(curto);
        // Bar code, typeable line, digit and texts are compared because they read the fields
        // separately: one of them could drop the zeros while another still used or printed them.
        EXPECT_EQ(longo.CodigoBarra().Codigo, curto.CodigoBarra().Codigo);
        EXPECT_EQ(longo.CodigoBarra().LinhaDigitavel(), curto.CodigoBarra().LinhaDigitavel());
        EXPECT_EQ(longo.CalcularDigitoNossoNumero(), curto.CalcularDigitoNossoNumero());
        const TextosBoleto a = formatar(longo), b = formatar(curto);
        EXPECT_EQ(a.AAgenciaCodigoCedente, b.AAgenciaCodigoCedente);
        EXPECT_EQ(a.ACarteira, b.ACarteira);
        if (QLatin1String(c.banco) != QLatin1String("479")) // 479 prints the stored number blank-filled
            EXPECT_EQ(a.ANossoNumero, b.ANossoNumero);
    }
}

// Every text a filled page shows, component by component.
QStringList textosDaPagina(TTitulo& t)
{
    // The layout is held for the whole function, since the loops go over bands and elements that
    // belong to it. The component's name is put before its text, so a difference says which box
    // changed.
    const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
    QStringList textos;
    for (const tarok::report::Band& b : l->Relatorio().bands())
        for (const tarok::report::Element& e : b.elements())
            textos << e.name + QLatin1Char('=') + e.text;
    return textos;
}

// Blanks around a numeric field change nothing: every take reads it trimmed, as the digit
// routines do, so the slip has one bar code, one line, one set of bank texts and one page.
TEST(BrancosEmVolta, MesmoBoletoQueSemEles)
{
    RelogioFixo relogio(QDate(2024, 6, 1));
    using Campo = QString& (*)(TTitulo&);
    // Each entry returns a reference to the field itself, so one function serves to read it and to
    // change it. The return type is written out because a lambda would otherwise deduce a plain
    // QString and the blanks would go into a copy.
    const std::pair<const char*, Campo> campos[] = {
        {"NossoNumero", [](TTitulo& t) -> QString& { return t.NossoNumero; }},
        {"Carteira", [](TTitulo& t) -> QString& { return t.Carteira; }},
        {"Parcela", [](TTitulo& t) -> QString& { return t.Parcela; }},
        {"DataJuliana", [](TTitulo& t) -> QString& { return t.DataJuliana; }},
        {"CodigoAgencia", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->CodigoAgencia; }},
        {"DigitoAgencia", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->DigitoAgencia; }},
        {"PostoAgencia", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->PostoAgencia; }},
        {"NumeroConta", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->NumeroConta; }},
        {"DigitoConta", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->DigitoConta; }},
        {"CodigoAgenciaCorrespondente",
         [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente; }},
        {"TipoConta", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->TipoConta; }},
        {"TipoContrato", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->TipoContrato; }},
        {"NumeroContrato", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->NumeroContrato; }},
        {"DigitoContrato", [](TTitulo& t) -> QString& { return t.Cedente->ContaBancaria->DigitoContrato; }},
        {"CodigoCedente", [](TTitulo& t) -> QString& { return t.Cedente->CodigoCedente; }},
        {"DigitoCodigoCedente", [](TTitulo& t) -> QString& { return t.Cedente->DigitoCodigoCedente; }},
        {"CodigoConvenio", [](TTitulo& t) -> QString& { return t.Cedente->CodigoConvenio; }},
        {"CodigoEmpresaBanco", [](TTitulo& t) -> QString& { return t.Cedente->CodigoEmpresaBanco; }},
    };
    // One slip a bank, and the forms a bank chooses by its account or collection.
    struct Forma {
        // ajuste fills the whole slip, starting from preencher, so it can be applied to an empty
        // one. The name shows in the trace and also picks out the bank 001 forms below.
        QString nome;
        std::function<void(TTitulo&)> ajuste;
    };
    std::vector<Forma> formas;
    // The forms come from the registry, so a newly registered bank is tested here without a change
    // to this list. The code is captured by value because the lambda runs after this loop has
    // ended.
    for (const ClasseBanco* classe : ClassesBanco())
        formas.push_back({classe->codigo(), [codigo = classe->codigo()](TTitulo& t) { preencher(t, codigo.toLatin1().constData()); }});
    // The copied pointers stay valid after the call only because the arguments are string
    // literals. A temporary's characters would be gone by the time the form is applied.
    const auto correspondente = [](const char* banco, const char* corr) {
        return [=](TTitulo& t) {
            preencher(t, banco);
            t.Cedente->ContaBancaria->BancoCorrespondente = QLatin1String(corr);
        };
    };
    formas.push_back({"237/422", correspondente("237", "422")});
    formas.push_back({"237/229", correspondente("237", "229")});
    formas.push_back({"237/707", correspondente("237", "707")});
    formas.push_back({"237/320", correspondente("237", "320")});
    formas.push_back({"399/637", correspondente("399", "637")});
    formas.push_back({"237 regra padrão", [](TTitulo& t) {
                          preencher(t, "237");
                          t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
                      }});
    formas.push_back({"399 sem registro", [](TTitulo& t) {
                          preencher(t, "399");
                          // This form has its own bar code layout, which needs a Julian date and
                          // more than three characters of nosso número. 0754 is day 75 of a year
                          // ending in 4.
                          t.CobrancaRegistrada = 0;
                          t.NossoNumero = QStringLiteral("1234");
                          t.DataJuliana = QStringLiteral("0754");
                      }});
    formas.push_back({"104 cedente de 7", [](TTitulo& t) {
                          preencher(t, "104");
                          t.Cedente->Cedente7posicoes = true;
                      }});
    formas.push_back({"001 convênio de 7", [](TTitulo& t) {
                          preencher(t, "001");
                          t.Cedente->CodigoConvenio = QStringLiteral("1234567");
                      }});
    for (const Forma& forma : formas) {
        for (const auto& [nome, campo] : campos) {
            // Bank 001 chooses its form by the convênio's stored length, blanks included.
            if (forma.nome.startsWith(QLatin1String("001")) && QLatin1String(nome) == QLatin1String("CodigoConvenio"))
                continue;
            SCOPED_TRACE(forma.nome.toStdString() + " " + nome);
            // Both slips are new for each field, so only one field at a time differs and the
            // blanks of an earlier round cannot hide or cause a difference.
            TTitulo sem, com;
            forma.ajuste(sem);
            forma.ajuste(com);
            // Blanks around nothing would test an empty field and not a padded one, so a field the
            // form leaves empty, such as CodigoAgenciaCorrespondente in the plain bank forms,
            // first gets the same digit in both slips.
            if (campo(sem).isEmpty())
                campo(sem) = campo(com) = QStringLiteral("1");
            // Two blanks before and one after: the unequal numbers also catch a reader that trims
            // one side only, or takes a fixed number of characters from either end.
            campo(com) = QStringLiteral("  ") + campo(sem) + QLatin1Char(' ');
            EXPECT_EQ(sem.CodigoBarra().Codigo.toStdString(), com.CodigoBarra().Codigo.toStdString());
            EXPECT_EQ(sem.CalcularDigitoNossoNumero().toStdString(), com.CalcularDigitoNossoNumero().toStdString());
            const TextosBoleto x = formatar(sem), y = formatar(com);
            EXPECT_EQ(x.AAgenciaCodigoCedente.toStdString(), y.AAgenciaCodigoCedente.toStdString());
            EXPECT_EQ(x.ANossoNumero.toStdString(), y.ANossoNumero.toStdString());
            EXPECT_EQ(x.ACarteira.toStdString(), y.ACarteira.toStdString());
            EXPECT_EQ(x.AUsoBanco.toStdString(), y.AUsoBanco.toStdString());
            // The page is compared last and in full, because it also prints fields that reach
            // neither the bar code nor the four bank texts above.
            const QStringList a = textosDaPagina(sem), b = textosDaPagina(com);
            // Stops here when the pages have different numbers of texts, since the loop below
            // reads both lists with one index.
            ASSERT_EQ(a.size(), b.size());
            for (qsizetype i = 0; i < a.size(); ++i)
                EXPECT_EQ(a[i].toStdString(), b[i].toStdString());
        }
    }
}

// Bank 399 unregistered cuts the last three characters after trimming: "1234   " and "1234 "
// are "1234", whose bar code holds its "1".
TEST(BrancosEmVolta, Banco399SemRegistroCortaOsDigitos)
{
    // Holds the bar code of the first spelling, the plain "1234", as the reference for the padded
    // ones. It is empty until that round has run.
    std::optional<QString> codigo;
    for (const char* nosso : {"1234", "1234   ", "1234 ", " 1234"}) {
        SCOPED_TRACE(nosso);
        TTitulo t;
        preencher(t, "399");
        t.CobrancaRegistrada = 0;
        t.DataJuliana = QStringLiteral("0754");
        // Cutting before trimming would take the three blanks of "1234   " and leave 1234 in the
        // bar code. After trimming, 234 goes and 1 stays, filled to thirteen positions.
        t.NossoNumero = QLatin1String(nosso);
        // Free field positions 8-20, of the bar code's 20-44.
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(19 + 7, 13), QStringLiteral("0000000000001"));
        if (!codigo)
            codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(t.CodigoBarra().Codigo, *codigo);
    }
}

// Bank 748 splits its nosso número once zero-filled to the bar code's eight positions: "123"
// prints as "00000123" does, and the bar code holds 00000123.
TEST(BrancosEmVolta, Banco748DivideONumeroCompleto)
{
    TTitulo curto, cheio;
    preencher(curto, "748");
    preencher(cheio, "748");
    curto.NossoNumero = QStringLiteral("123");
    cheio.NossoNumero = QStringLiteral("00000123");
    // Taken from the full number and expected for both, so the short one must also give the same
    // digit. Splitting "123" before filling it would print 12/3 and not 00/000123.
    const QString digito = cheio.CalcularDigitoNossoNumero();
    EXPECT_EQ(formatar(curto).ANossoNumero, QStringLiteral("00/000123-") + digito);
    EXPECT_EQ(formatar(cheio).ANossoNumero, QStringLiteral("00/000123-") + digito);
    EXPECT_EQ(curto.CodigoBarra().Codigo, cheio.CodigoBarra().Codigo);
    // The free field starts with two positions, the leading 1 and carteira 9; then come the eight
    // digits and their check digit, nine characters in one run.
    EXPECT_EQ(cheio.CodigoBarra().Codigo.mid(19 + 2, 9), QStringLiteral("00000123") + digito);
}

// Bank 237's eleven digits in two parts, and the bank code's own normalisation, stay.
TEST(CamposLongosZeros, PrimeirosCaracteresEBancoFicam)
{
    RelogioFixo relogio(QDate(2024, 6, 1));
    TTitulo t237;
    preencher(t237, "237");
    t237.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
    // All eleven positions are taken, so no filling hides where the cut falls: 1234 and 5678901.
    t237.NossoNumero = QStringLiteral("12345678901");
    EXPECT_TRUE(formatar(t237).ANossoNumero.startsWith(QStringLiteral("009/1234/5678901-")))
        << formatar(t237).ANossoNumero.toStdString();

    TTitulo banco;
    // Four digits in the bank code are reduced to the last three and not refused, unlike a slip
    // field that is too long. The slip then finds bank 237's class.
    preencher(banco, "1237");
    EXPECT_EQ(banco.CodigoBarra().Codigo.left(3), QStringLiteral("237"));
}

TEST(BancosEspecie, Banco104)
{
    // The index is the numeric value of TEspecieDocumento, so the order must follow the enum:
    // edDuplicataMercantil is 9, the entry DM. A kind inserted in the enum shifts the entries
    // after it. An empty entry means that the box is cleared, since formatar hands it in as "es".
    const char* const esperado[31] = {
        "", "AP", "CH", "", "", "", "", "", "", "DM", "DMI", "DR", "DS", "DSI", "FAT", "LC", "ME", "NCC",
        "NCE", "NCI", "NCR", "ND", "NP", "NPR", "NS", "", "PC", "RC", "TM", "TS", "",
    };
    for (int e = 0; e < 31; ++e) {
        TTitulo t;
        preencher(t, "104");
        t.EspecieDocumento = TEspecieDocumento(e);
        EXPECT_EQ(formatar(t).AEspecieDocumento, QLatin1String(esperado[e])) << e;
    }
}

TEST(BancosEspecie, Banco347)
{
    for (int e = 0; e < 31; ++e) {
        TTitulo t;
        preencher(t, "347");
        t.EspecieDocumento = TEspecieDocumento(e);
        // Bank 347 prints numeric codes, and a mercantile or service duplicate shares its code
        // with its own indication form. The other kinds must give an empty box, not the marker.
        const char* esperado = e == edDuplicataMercantil || e == edDuplicataMercantialIndicacao ? "01"
            : e == edDuplicataServico || e == edDuplicataServicoIndicacao                       ? "08"
            : e == edNotaSeguro                                                                 ? "03"
            : e == edRecibo                                                                     ? "05"
                                                                                                : "";
        EXPECT_EQ(formatar(t).AEspecieDocumento, QLatin1String(esperado)) << e;
    }
}

TEST(BancosFalhas, DigitoNaoNumericoNaoProduzCodigo)
{
    for (const CasoBanco& c : kBancos) {
        TTitulo t;
        preencher(t, c.banco);
        // Letters go into several fields at once because the free fields are not built from the
        // same ones: bank 653 takes CodigoEmpresaBanco, for instance, and bank 707 the convênio.
        // The nosso número is common to them.
        t.NossoNumero = QStringLiteral("12A4");
        t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("12B4");
        t.Cedente->CodigoCedente = QStringLiteral("24C8");
        t.Cedente->CodigoConvenio = QStringLiteral("97D31");
        t.Cedente->CodigoEmpresaBanco = QStringLiteral("8E8");
        EXPECT_THROW((void)t.CodigoBarra(), ErroCobranca) << c.banco;
    }
}

// A character that is no digit where the bar code needs digits: the message names it as
// typed, the field, the slip and the value.
TEST(BancosFalhas, NaoDigitoNomeiaOCampo)
{
    // Carteira "abc" holds three characters that are no digits, and the message names c, the last
    // one. A change in the direction of reading would change this text. The hyphen case shows an
    // account typed together with its digit.
    const struct {
        const char* banco;
        void (*mudar)(TTitulo&);
        const char* mensagem;
    } casos[] = {
        {"341", [](TTitulo& t) { t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("12a4"); },
         "'a' não é um valor inteiro válido no campo CodigoAgencia do título de nosso número \"1357\": \"12a4\""},
        {"341", [](TTitulo& t) { t.Carteira = QStringLiteral("abc"); },
         "'c' não é um valor inteiro válido no campo Carteira do título de nosso número \"1357\": \"abc\""},
        {"237", [](TTitulo& t) { t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("12345-6"); },
         "'-' não é um valor inteiro válido no campo NumeroConta do título de nosso número \"1357\": \"12345-6\""},
        {"756", [](TTitulo& t) { t.Parcela = QStringLiteral("1x"); },
         "'x' não é um valor inteiro válido no campo Parcela do título de nosso número \"1357\": \"1x\""},
    };
    for (const auto& c : casos) {
        TTitulo t;
        preencher(t, c.banco);
        c.mudar(t);
        // The catch asks for ErroConversao, so the type is tested along with the text. The
        // field-width refusals are caught as ErroCobranca.
        try {
            (void)t.CodigoBarra();
            ADD_FAILURE() << "no error for " << c.mensagem;
        } catch (const ErroConversao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Bank 341's bar code carries the account digit its rule gives; a slip that types another is
// refused, naming the slip, the key and the rule's digit, where its bar code used to carry the
// one and its remittance the other. The right digit and an empty one give the same bar code.
TEST(BancosFalhas, Banco341DigitoDaContaDiferenteDaRegra)
{
    TTitulo t;
    preencher(t, "341");
    // The reference is the common slip, which types 0, the digit the rule gives. Mod 10 over
    // 123467890 sums 0 + 9 + 7 + 7 + 3 + 4 + 6 + 2 + 2 = 40, so nothing is missing to the next
    // ten.
    const QString codigo = t.CodigoBarra().Codigo;
    // Leading zeros beyond the digit's one position go, as in every field: "00" is 0.
    for (const char* digito : {"", " ", "0", " 0", "00"}) {
        // An empty or blank digit counts as not typed and is accepted, since the bar code takes
        // the rule's digit. It must not be read as a wrong one.
        t.Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
        EXPECT_EQ(t.CodigoBarra().Codigo, codigo) << '"' << digito << '"';
    }
    // "01" and "10" stand for the two sides of the zero rule: the first loses its zero and is 1,
    // the second keeps both characters and is no single digit. The message repeats them as typed,
    // so "01" appears with its zero.
    for (const char* digito : {"1", "9", "01", "10"}) {
        t.Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
        try {
            (void)t.CodigoBarra();
            ADD_FAILURE() << "no error for " << digito;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem().toStdString(),
                      QStringLiteral("O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"1357\" traz o "
                                     "dígito %1, e o banco 341 dá o dígito 0 à agência 1234 e conta 67890 (módulo 10): o "
                                     "banco não acharia a conta")
                          .arg(QLatin1String(digito))
                          .toStdString());
        }
    }
    // Another agency gives another digit, and the slip that types it passes.
    t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("1235");
    // With agency 1235 the sum above goes from 40 to 41, so 9 is missing to 50. The two codes must
    // differ anyway, as the agency itself stands in the free field. What this shows is that 9,
    // refused before, now passes.
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("9");
    EXPECT_NE(t.CodigoBarra().Codigo, codigo);
}

// Bank 104's bar code carries the six-digit beneficiary code and its digit at 20-26; Caixa's
// rule (modulo 11, weights 2 to 7 from the right, 10 and 11 giving 0) gives 005507 the digit 7
// and 123456 the digit 0. A slip that types another is refused naming the slip, the key and
// the rule's digit; the right one (its zeros and blanks around it aside) and an empty one
// are taken, an empty one giving the bar code the rule's; the page prints the digit taken.
TEST(BancosFalhas, Banco104DigitoDoCodigoCedenteDaRegra)
{
    // naPosicao26 chooses the half of the test: a digit means the slip is accepted and carries it,
    // nullptr means a refusal in which regra appears. For 123456 the sum is 12 + 15 + 16 + 15 + 12
    // + 7 = 77, remainder 0, and the resulting 11 is written as 0.
    const struct {
        const char* codigo;
        const char* digito;
        const char* naPosicao26; // nullptr: refused, the rule's digit being `regra`
        const char* regra;
    } casos[] = {
        {"005507", "7", "7", nullptr},   {"5507", " 7 ", "7", nullptr}, {"005507", "07", "7", nullptr},
        {"005507", "", "7", nullptr},    {"123456", "0", "0", nullptr}, {"123456", "00", "0", nullptr},
        {"123456", "", "0", nullptr},    {"5507", "", "7", nullptr},    {"005507", "   ", "7", nullptr},
        {"005507", "6", nullptr, "7"},   {"005507", "8", nullptr, "7"}, {"005507", "0", nullptr, "7"},
        {"005507", "77", nullptr, "7"},  {"123456", "7", nullptr, "0"}, {"123456", "1", nullptr, "0"},
    };
    for (const auto& caso : casos) {
        TTitulo t;
        preencher(t, "104");
        t.Cedente->CodigoCedente = QLatin1String(caso.codigo);
        t.Cedente->DigitoCodigoCedente = QLatin1String(caso.digito);
        const std::string onde = std::string(caso.codigo) + " \"" + caso.digito + '"';
        if (caso.naPosicao26) {
            const QString codigo = t.CodigoBarra().Codigo;
            // Code and digit are checked apart. Index 19 is position 20, where the free field
            // starts, and 5507 must be filled to 005507 there; the digit follows at index 25.
            EXPECT_EQ(codigo.mid(19, 6), QString::fromLatin1(caso.codigo).rightJustified(6, u'0')) << onde;
            EXPECT_EQ(codigo.mid(25, 1), QLatin1String(caso.naPosicao26)) << onde;
            // The page prints beside the code the digit the bar code carries, as it was taken.
            EXPECT_EQ(formatar(t).AAgenciaCodigoCedente.toStdString(),
                      ("1234/" + QString::fromLatin1(caso.codigo).rightJustified(6, u'0') + '-' + caso.naPosicao26)
                          .toStdString())
                << onde;
            continue;
        }
        try {
            (void)t.CodigoBarra();
            ADD_FAILURE() << "no error for " << onde;
        } catch (const ErroCobranca& e) {
            // Here the digit is shown trimmed and the code filled to six positions, the form in
            // which the rule was worked, even when the slip types fewer digits.
            EXPECT_EQ(e.mensagem().toStdString(),
                      QStringLiteral("O campo Cedente.DigitoCodigoCedente do título de nosso número \"1357\" traz o "
                                     "dígito %1, e a Caixa (banco 104) dá o dígito %2 ao código do beneficiário %3 "
                                     "(módulo 11): o banco não acharia o beneficiário")
                          .arg(QString::fromLatin1(caso.digito).trimmed(), QLatin1String(caso.regra),
                               QString::fromLatin1(caso.codigo).rightJustified(6, u'0'))
                          .toStdString())
                << onde;
        }
    }
    // A seven-digit code goes to the bar code without its digit, which is printed as typed.
    TTitulo t;
    preencher(t, "104");
    // The flag alone selects the seven-position form. Without it, a code of this length is refused
    // for not fitting in six positions.
    t.Cedente->Cedente7posicoes = true;
    t.Cedente->CodigoCedente = QStringLiteral("1234567");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("3");
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19, 7), QStringLiteral("1234567"));
    // With the digit cleared the seven positions stay the same: no rule digit is worked out or
    // demanded in this form. The page then prints the hyphen with nothing after it.
    t.Cedente->DigitoCodigoCedente.clear();
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19, 7), QStringLiteral("1234567"));
    EXPECT_EQ(formatar(t).AAgenciaCodigoCedente, QStringLiteral("1234/1234567-"));
}

// Where a bank 104 slip types no beneficiary digit, the bank finds its beneficiary only by the
// digit Caixa's rule gives: the slip carries it in the bar code, the typeable line and beside
// the code it prints. Nosso número 1234567890, 99,90 due 2025-04-01 (factor 1038), code
// 005507. The rule's digit: 0*7 + 0*6 + 5*5 + 5*4 + 0*3 + 7*2 = 59, 59 mod 11 = 4, 11 - 4 = 7.
// Free field: code and digit 0055077, then the 17-digit nosso número 00000001234567890 as
// positions 3-5 (000), 1 (0), 6-8 (001), 2 (0), 9-17 (234567890): 005507700000010234567890;
// its mod-11 digit (weights 2 to 9 from the right): sum 346, 346 mod 11 = 5, 11 - 5 = 6.
// Bar code without its digit: 104 9 1038 0000009990 0055077000000102345678906, 43 digits
// whose weighted sum is 697, 697 mod 11 = 4, 11 - 4 = 7 at position 5.
// Typeable line: 10490.0550(5) 77000.00010(7) 23456.78906(6) 7 10380000009990, the field
// digits by mod 10 (weights 2, 1 from the right, digits of products summed): 7700000010
// sums 13, 20 - 13 = 7; 2345678906 sums 44, 50 - 44 = 6; the first field is the code's start
// and keeps its 5. With the digit 0 the bar code was 10494103800000099900055070000000102345678905.
TEST(BancosFalhas, Banco104SemDigitoDoCodigoCedenteLevaODaRegra)
{
    TTitulo t;
    preencher(t, "104");
    // Ten different digits make the rearranged blocks of the free field recognisable, which a
    // number made mostly of zeros would not.
    t.NossoNumero = QStringLiteral("1234567890");
    t.ValorDocumento = Currency::fromCentavos(9990);
    t.DataVencimento = DataDe(2025, 4, 1);
    t.Cedente->CodigoCedente = QStringLiteral("005507");
    t.Cedente->DigitoCodigoCedente.clear();
    const TCobCodBar barras = t.CodigoBarra();
    EXPECT_EQ(barras.Codigo, QStringLiteral("10497103800000099900055077000000102345678906"));
    EXPECT_EQ(barras.LinhaDigitavel(), QStringLiteral("10490.05505 77000.000107 23456.789066 7 10380000009990"));
    EXPECT_EQ(formatar(t).AAgenciaCodigoCedente, QStringLiteral("1234/005507-7"));
    // Typing the rule's digit changes nothing; a code whose rule digit is 0 (123456) prints
    // and codes what it did with its digit empty, the typed 0's.
    t.Cedente->DigitoCodigoCedente = QStringLiteral("7");
    // The empty and the typed digit must agree in bar code and text, so whoever types 7 and
    // whoever leaves it out get the same slip.
    EXPECT_EQ(t.CodigoBarra().Codigo, barras.Codigo);
    EXPECT_EQ(formatar(t).AAgenciaCodigoCedente, QStringLiteral("1234/005507-7"));
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("0");
    const QString zero = t.CodigoBarra().Codigo;
    // Taken first with the digit typed, then compared with the empty field. Since 0 is both the
    // rule's digit here and a natural filler, code 005507 above is the case that tells a computed
    // digit from a filled one.
    EXPECT_EQ(zero.mid(19, 7), QStringLiteral("1234560"));
    t.Cedente->DigitoCodigoCedente.clear();
    EXPECT_EQ(t.CodigoBarra().Codigo, zero);
    EXPECT_EQ(formatar(t).AAgenciaCodigoCedente, QStringLiteral("1234/123456-0"));
}

// Bank 341's typed account digit loses its leading zeros as every field does: "07" is 7.
TEST(BancosFalhas, Banco341DigitoDaContaComZeros)
{
    TTitulo t;
    preencher(t, "341");
    // Mod 10 over 123456789 sums 9 + 8 + 5 + 6 + 1 + 4 + 6 + 2 + 2 = 43, and 50 - 43 = 7. A digit
    // other than 0 is needed here, because "00" and "0" cannot show which zero was dropped.
    t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("56789"); // 7 by the rule, with agency 1234
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("7");
    const QString codigo = t.CodigoBarra().Codigo;
    for (const char* digito : {"07", "007", " 07 "}) {
        t.Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
        EXPECT_EQ(t.CodigoBarra().Codigo, codigo) << digito;
    }
    // A zero after the digit is significant, so 70 stays two characters and is refused. Only zeros
    // in front are dropped.
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("70");
    EXPECT_THROW((void)t.CodigoBarra(), ErroCobranca);
}

// Bank 756's beneficiary digit is the cooperative's, part of the client code: Sicoob's rule
// computes no digit of it from other keys, so any one is taken, and it moves the nosso-número
// digit (cooperative, client code with its digit and nosso número, weights 3, 1, 9 and 7,
// remainders 0 and 1 giving 0): agency 1234, code 2468, nosso número 1357.
TEST(BancosFalhas, Banco756DigitoDoCodigoCedenteEntraNoDigitoDoNossoNumero)
{
    // Indexed by the beneficiary digit, which has weight 1. With 0 the sum is 248, remainder 6,
    // digit 5; each step adds one. 4 gives remainder 10 and digit 1, 5 gives remainder 0 and 6
    // gives remainder 1, both digit 0, and 7 starts again with remainder 2 and digit 9.
    const char* const digitoNossoNumero = "5432100987"; // for the beneficiary digits 0 to 9
    for (int d = 0; d <= 9; ++d) {
        TTitulo t;
        preencher(t, "756");
        t.Cedente->DigitoCodigoCedente = QString::number(d);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString(QLatin1Char(digitoNossoNumero[d]))) << d;
        // The free field (from 20): carteira, agency, modality, code, its digit at 14, nosso
        // número, its digit at 22, parcela.
        const QString codigo = t.CodigoBarra().Codigo;
        // The first position shows that the typed digit goes into the bar code unchanged, the
        // second that the digit worked from it is the one carried there too.
        EXPECT_EQ(codigo.mid(19 + 13, 1), QString::number(d)) << d;
        EXPECT_EQ(codigo.mid(19 + 21, 1), QString(QLatin1Char(digitoNossoNumero[d]))) << d;
    }
}

TEST(BancosFalhas, Banco409SemVencimento)
{
    TTitulo t;
    preencher(t, "409");
    // Zero stands for no due date. Bank 409's free field holds the date itself, 240315 for the
    // common slip, so without one it cannot be built and the slip is refused.
    t.DataVencimento = 0;
    try {
        (void)t.CodigoBarra();
        ADD_FAILURE() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O banco 409 exige a data de vencimento no código de barras"));
    }
}

// For the first key, replacing 3 by 4 raises the sum by two, since the last position has weight 2:
// remainder 1 becomes 3, and 11 - 3 = 8, hence 48. Remainder 1 would ask for 10, which is no
// single digit.
TEST(BancosRotinas, ChaveASBACEESicoob)
{
    // 23 positions of bank 021's key: the first check digit 3 gives remainder 1 and moves on to 4.
    EXPECT_EQ(CalcularDigitosChaveASBACE(QStringLiteral("00000009000006789014021")), QStringLiteral("48"));
    // Client code and nosso número are filled inside the routine, to 10 and 7 positions. The short
    // arguments below must give the same digit, because the weights go by position from the left
    // and unfilled values would meet other weights.
    EXPECT_EQ(CalcularDigitoSicoob(QStringLiteral("1234"), QStringLiteral("0000024683"), QStringLiteral("0001357")),
              QStringLiteral("2"));
    EXPECT_EQ(CalcularDigitoSicoob(QStringLiteral("1234"), QStringLiteral("24683"), QStringLiteral("1357")),
              QStringLiteral("2"));
    // Day of the year followed by the last digit of the year: 15 March 2024 is day 31 + 29 + 15 =
    // 75, and 4 follows it. The date 0 means none and gives 0.
    EXPECT_EQ(DataJuliano(DataDe(2024, 3, 15)), 754);
    EXPECT_EQ(DataJuliano(0), 0);
}

} // namespace
