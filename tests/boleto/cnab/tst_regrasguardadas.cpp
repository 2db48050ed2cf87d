// Rules of the bank units and file layouts that hold today and must keep holding: each case
// fails on its own if the rule changes.
#include "boleto/BancoRegistro.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include "tests/boleto/cnab/CnabTeste.h"

using namespace tarok::boleto;
using namespace tarok::boleto::teste;
using tarok::boleto::cnab::GerarRemessa104;
using tarok::boleto::cnab::LerRetorno341;

namespace {

// Builds the complete slip of the bank, lets the case change it, then works the digit. A case can
// therefore change one or two fields and leave the rest as tituloCompleto filled them. The
// adjustment is a plain function pointer, so its lambda can capture nothing.
QString digito(const char* banco, void (*ajustar)(TTitulo&))
{
    auto t = tituloCompleto(QString::fromLatin1(banco));
    ajustar(*t);
    return t->CalcularDigitoNossoNumero();
}

// The box goes in holding "1", the slip's own carteira. A bank that left it alone would hand back
// "1" and fail the expected "1 ", so the trailing blank proves that the bank wrote the box.
QString carteiraImpressa(const char* banco)
{
    auto t = tituloCompleto(QString::fromLatin1(banco));
    t->Carteira = QStringLiteral("1");
    TextosBoleto x;
    x.ACarteira = t->Carteira;
    FormatarBoletoPorBanco(*t, x);
    return x.ACarteira;
}

// Line n of bank 104's CNAB 240 remittance of one slip (0 file header, 2 segment P, 3 segment Q).
QString linha240(int n, void (*ajustar)(TTitulo&))
{
    auto t = tituloCompleto(QStringLiteral("104"));
    ajustar(*t);
    auto c = cobrancaCom(*t);
    c->LayoutArquivo = laCNAB240;
    QStringList l;
    // A failed generation is reported here but does not stop the helper. QStringList::value then
    // gives an empty string for a missing line, so a short file shows as a wrong field instead of
    // an access out of range.
    EXPECT_TRUE(GerarRemessa104(*c, l));
    return l.value(n);
}

// The slip work sits in obtido and runs inside the test body, not while the table is built at
// start-up, so a failure or an exception belongs to a running test.
struct Caso {
    const char* regra;
    std::function<QString()> obtido;
    const char* esperado;
};

// Digits worked with the mod 10 / mod 11 rules over the inputs at their full widths; the
// same inputs one position narrower give another digit (104: 7, 033: 8, 341: 5, 356: 4).
const Caso kCasos[] = {
    {"104: nosso número in 17 positions",
     [] { return digito("104", [](TTitulo& t) { t.NossoNumero = QStringLiteral("12345678901234567"); }); }, "5"},
    {"033: nosso número in 12 positions",
     [] { return digito("033", [](TTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); }); }, "3"},
    {"341: nosso número in 8 positions after agency, account and carteira",
     [] {
         return digito("341", [](TTitulo& t) {
             t.NossoNumero = QStringLiteral("12345678");
             t.Carteira = QStringLiteral("109");
         });
     },
     "4"},
    {"356: account in 7 positions after the 15-position nosso número",
     [] {
         return digito("356", [](TTitulo& t) {
             t.NossoNumero = QStringLiteral("123456789012345");
             t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("1234567");
         });
     },
     "2"},
    {"104: a one-digit carteira left-aligned in 2", [] { return carteiraImpressa("104"); }, "1 "},
    {"347: a one-digit carteira left-aligned in 2", [] { return carteiraImpressa("347"); }, "1 "},
    {"748: CobrancaRegistrada 2 starts the free field with 3",
     [] {
         auto t = tituloCompleto(QStringLiteral("748"));
         t->CobrancaRegistrada = 2;
         t->Carteira = QStringLiteral("1");                  // one position in bank 748's free field
         t->Cedente->CodigoCedente = QStringLiteral("12345"); // five
         t->Cedente->ContaBancaria->PostoAgencia = QStringLiteral("02");
         return CampoLivrePorBanco(*t).left(1);
     },
     "3"},
    {"segment P 119-126: interest date without interest is zeros",
     [] {
         // The date is set, to the day after the due date, while the interest is zero: the zeros
         // expected must come from the missing interest, not from a missing date. Column 119
         // counts from 1, hence mid(118, 8).
         return linha240(2, [](TTitulo& t) {
                    t.ValorMoraJuros = Currency();
                    t.DataMoraJuros = t.DataVencimento + 1;
                }).mid(118, 8);
     },
     "00000000"},
    {"segment P 224: write-off on the due date is 2",
     [] { return linha240(2, [](TTitulo& t) { t.DataBaixa = t.DataVencimento; }).mid(223, 1); }, "2"},
    {"segment Q 18: a payer of kind tiOutro is 9",
     [] { return linha240(3, [](TTitulo& t) { t.Sacado->TipoInscricao = tiOutro; }).mid(17, 1); }, "9"},
    {"341 return header 109-113: NumeroArquivo trimmed",
     [] {
         // The number stands as "  042" in its five columns. With the blanks trimmed it reads as
         // 42, and printing the integer drops the leading zero. The file is the shortest shape
         // used here: header, one detail and trailer, numbered 1 to 3.
         TCobranca c;
         const QStringList retorno{
             Linha(400).em(1, QStringLiteral("02RETORNO01COBRANCA")).em(77, QStringLiteral("341"))
                 .em(95, QStringLiteral("150326")).em(109, QStringLiteral("  042")).em(395, QStringLiteral("000001")),
             Linha(400).em(1, QStringLiteral("1")).em(63, QStringLiteral("12345678")).em(109, QStringLiteral("06"))
                 .em(395, QStringLiteral("000002")),
             Linha(400).em(1, QStringLiteral("9")).em(395, QStringLiteral("000003")),
         };
         LerRetorno341(c, retorno);
         return QString::number(c.NumeroArquivo);
     },
     "42"},
};

TEST(RegrasGuardadas, EachRuleStands)
{
    // The trace names the rule in a failure, and EXPECT lets the rules after it run.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(c.obtido(), QString::fromLatin1(c.esperado));
    }
}

} // namespace
