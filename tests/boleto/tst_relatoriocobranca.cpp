// The collection report: a return file read back, and the header and slip rules.
#include "tests/support/QtPrinters.h"
#include "boleto/Cobranca.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// Checks the text that TCobranca makes of its slips, line by line against exact strings. One test
// fills the collection from a return file on disk through LerRetorno and takes the lines from
// Relatorio(); the others build TTitulo objects by hand, add them to Titulos() and take the lines
// from GerarRelatorio(). A nine-line header comes first, then one block per slip, closed by a
// blank line and a dashed ruling. Several tests reach their lines by fixed index, so a line added
// to the header or ahead of a slip's amounts shifts them all.
class RelatorioCobranca : public ::testing::Test {
protected:
    // The expected amounts use a decimal comma and a thousands dot. The default locale is shared
    // by the whole process, so TearDown puts the C locale back for whatever test runs next.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

const QString kIgual(80, QLatin1Char('='));
const QString kTraco(80, QLatin1Char('-'));

TEST_F(RelatorioCobranca, ReturnFileOfBank341)
{
    TCobranca c;
    // The path is joined at compile time from the source directory, and the expected name line is
    // built from the same field, so the test holds wherever the tree lies.
    c.NomeArquivo = QStringLiteral(TAROK_SOURCE_DIR "/host/demo.d/retorno341.ret");
    ASSERT_TRUE(c.LerRetorno());
    // Header: file 42 of 15/03/2026; one slip settled (occurrence 06), seu número PED-1 in
    // its 25 positions, the cedente's CNPJ 12345678000195, agency 1234, account 56789-7,
    // 1 500,75 credited on 20/03/2026, payer JOSE in 30 positions and always of kind "other".
    const QStringList esperado{
        kIgual,
        QString(),
        QStringLiteral("Nome do arquivo  : ") + c.NomeArquivo,
        QStringLiteral("Número do arquivo: 42"),
        QStringLiteral("Data do arquivo  : 15/03/2026"),
        QStringLiteral("Layout do arquivo: CNAB400"),
        QStringLiteral("Tipo de movimento: Retorno"),
        QString(),
        kIgual,
        QString(),
        QStringLiteral("Tipo ocorrência  : O título foi liquidado"),
        QStringLiteral("Seu número       : PED-1                    "),
        QStringLiteral("Nosso número     : 12345678"),
        QStringLiteral("Carteira         : 109"),
        QStringLiteral("Data crédito     : 20/03/2026"),
        QStringLiteral("Valor documento  : 1.500,75"),
        QStringLiteral("Valor do crédito : 1.500,75"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95"),
        QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 56789-7"),
        QStringLiteral(" Código cedente  : 56789-7"),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / Inscrição: JOSE                           / "),
        QString(),
        kTraco,
    };
    // Nothing calls GerarRelatorio here: after LerRetorno alone, Relatorio() must give the full
    // report.
    const QStringList relatorio = c.Relatorio();
    // The sizes must agree before the loop, which indexes both lists up to the expected length.
    ASSERT_EQ(relatorio.size(), esperado.size()) << ::testing::PrintToString(relatorio);
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(relatorio[i], esperado[i]) << "line " << i + 1;
}

TEST_F(RelatorioCobranca, EmptyCollectionIsTheHeaderAlone)
{
    TCobranca c;
    c.LayoutArquivo = laOutro;
    c.TipoMovimento = tmRemessaTeste;
    const QStringList r = c.GerarRelatorio();
    // Two rulings, two blank lines and the five file fields; with no slip, no block and no dashed
    // ruling follow.
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0], kIgual);
    EXPECT_EQ(r[1], QString());
    EXPECT_EQ(r[2], QStringLiteral("Nome do arquivo  : "));
    // An unset date leaves its label with nothing after it, not a zero date.
    EXPECT_EQ(r[4], QStringLiteral("Data do arquivo  : "));
    EXPECT_EQ(r[5], QStringLiteral("Layout do arquivo: Outro"));
    EXPECT_EQ(r[6], QStringLiteral("Tipo de movimento: Remessa - Teste"));
    EXPECT_EQ(r[7], QString());
    EXPECT_EQ(r[8], kIgual);
}

TEST_F(RelatorioCobranca, SlipLines)
{
    TCobranca c;
    TTitulo t;
    // The only field set: the other amounts, still zero, print no line. The empty CPF still goes
    // through its mask, which leaves the dots and the dash between blanks.
    t.ValorDocumento = Currency::fromCentavos(1000);
    c.Titulos().Add(t); // value alone, all texts blank

    TTitulo u;
    u.TipoOcorrencia = toRetornoBaixaSolicitada;
    u.ValorDesconto = Currency::fromCentavos(150);
    // With a date, the discount prints as two lines, the limit date and the amount per day.
    // Without one, as in CreditedAmountTakesEveryAmountIn, it is the single line "Valor desconto".
    u.DataDesconto = DataDe(2026, 4, 1);
    u.ValorMoraJuros = Currency::fromCentavos(20);
    u.DataCredito = DataDe(2026, 4, 5);
    // This kind changes the label to "Inscrição" and lets "X-9" through without a mask.
    u.Sacado->TipoInscricao = tiOutro;
    u.Sacado->Nome = QStringLiteral("Ana");
    u.Sacado->NumeroCPFCGC = QStringLiteral("X-9");
    u.Cedente->NumeroCPFCGC = QStringLiteral("12345678909");
    u.Cedente->Endereco->Rua = QStringLiteral("Rua A");
    // Only street and CEP are filled: the blank parts of the address keep their separators, and
    // the CEP gains its dash.
    u.Cedente->Endereco->setCEP(QStringLiteral("74000100"));
    // Both instructions come back as one list entry joined by a line break, so they add one
    // element to the report, not two.
    u.Instrucoes = QStringList{QStringLiteral("um"), QStringLiteral("dois")};
    c.Titulos().Add(u);

    const QStringList r = c.GerarRelatorio();
    const QStringList primeiro{
        QString(),
        QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
        QStringLiteral("Valor documento  : 10,00"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CPF      :  /    .   .   .   -  "),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / CPF      :  /    .   .   .   -  "),
        QString(),
        kTraco,
    };
    // The header takes indexes 0 to 8, so the first slip starts at 9.
    EXPECT_EQ(r.mid(9, primeiro.size()), primeiro);
    // The document amount prints even at zero, and the credited amount may fall below it: 0,00 -
    // 1,50 + 0,20 = -1,30.
    const QStringList segundo{
        QString(),
        QStringLiteral("Tipo ocorrência  : Outra ocorrência não identificada"),
        QStringLiteral("Data crédito     : 05/04/2026"),
        QStringLiteral("Valor documento  : 0,00"),
        QStringLiteral("Desconto até     : 01/04/2026"),
        QStringLiteral("Vr. desconto/dia : 1,50"),
        QStringLiteral("Valor mora/juros : 0,20"),
        QStringLiteral("Valor do crédito : -1,30"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CPF      :  /    .123.456.789-09"),
        QStringLiteral(" Endereço        : Rua A   -  -  -  - 74000-100"),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / Inscrição: Ana / X-9"),
        QStringLiteral("<INSTRUÇÕES>     :"),
        QStringLiteral("um\ndois"),
        QString(),
        kTraco,
    };
    // With no length given, mid runs to the end, so this also proves that nothing follows the last
    // slip's ruling.
    EXPECT_EQ(r.mid(9 + primeiro.size()), segundo);
}

// The report's amounts are the cents a slip's bar code and the files carry: a half cent to
// the even cent, negative amounts alike.
TEST_F(RelatorioCobranca, HalfCentToTheEvenCent)
{
    // Raw values count ten-thousandths: 1250 is 0,1250 and goes down to 0,12, while 1350 is 0,1350
    // and goes up to 0,14. Rounding halves away from zero would give 0,13 for the first and 1,01
    // for 10050.
    const std::pair<std::int64_t, const char*> casos[] = {
        {10050, "1,00"}, {1250, "0,12"}, {1350, "0,14"}, {12345650, "1.234,56"}, {-1250, "-0,12"},
    };
    for (auto [decimosMilesimos, texto] : casos) {
        TCobranca c;
        TTitulo t;
        t.ValorDocumento = Currency::fromRaw(decimosMilesimos);
        c.Titulos().Add(t);
        // Index 11 is the amount: nine header lines, the slip's blank line and its occurrence come
        // before it.
        EXPECT_EQ(c.GerarRelatorio().value(11), QStringLiteral("Valor documento  : ") + QLatin1String(texto));
    }
}

// Every amount that enters the credited amount, and the two that do not print nor enter
// alike: 100,00 - 2,00 - 3,00 - 4,00 + 5,00 + 6,00 - 7,50 = 94,50 (the IOF is left out).
TEST_F(RelatorioCobranca, CreditedAmountTakesEveryAmountIn)
{
    TCobranca c;
    TTitulo t;
    t.TipoOcorrencia = toRetornoLiquidado;
    t.DataCredito = DataDe(2026, 4, 5);
    t.ValorDocumento = Currency::fromCentavos(10000);
    t.ValorDespesaCobranca = Currency::fromCentavos(200);
    t.ValorAbatimento = Currency::fromCentavos(300);
    t.ValorDesconto = Currency::fromCentavos(400);
    t.ValorMoraJuros = Currency::fromCentavos(500);
    t.ValorOutrosCreditos = Currency::fromCentavos(600);
    // Enters the sum without a line of its own; were it left out, the credited amount would be
    // 102,00.
    t.ValorOutrasDespesas = Currency::fromCentavos(750);
    // The reverse case: it prints, but taking it off as well would give 93,70.
    t.ValorIOF = Currency::fromCentavos(80);
    c.Titulos().Add(t);
    const QStringList r = c.GerarRelatorio();
    const QStringList valores{
        QStringLiteral("Data crédito     : 05/04/2026"),
        QStringLiteral("Valor documento  : 100,00"),
        QStringLiteral("Despesa cobrança : 2,00"),
        QStringLiteral("Valor abatimento : 3,00"),
        QStringLiteral("Valor desconto   : 4,00"),
        QStringLiteral("Valor mora/juros : 5,00"),
        QStringLiteral("Outros acréscimos: 6,00"),
        QStringLiteral("Valor IOF        : 0,80"),
        QStringLiteral("Valor do crédito : 94,50"),
        QStringLiteral("CEDENTE"),
    };
    // Ending the slice at "CEDENTE" pins the block's end, so an extra amount line would fail too.
    EXPECT_EQ(r.mid(11, valores.size()), valores) << ::testing::PrintToString(r);
}

// A CPF or CNPJ prints through the mask of its kind, filled from the right; a number that is
// no CPF or CNPJ of its kind (as a return may hold one) prints as it is, where the mask would
// place its characters shifted.
TEST_F(RelatorioCobranca, ANumberThatIsNoCpfOrCnpjOfItsKindPrintsAsItIs)
{
    // Both masks have 14 places. An 11-digit CPF leaves the first three blank, and one led by
    // three zeros fills them. Letters are accepted in a CNPJ. The last three numbers are 15
    // characters long, trailing blanks included, and come out untouched.
    const struct {
        TTipoInscricao tipo;
        const char* numero;
        const char* linha;
    } casos[] = {
        {tiPessoaFisica, "52998224725", " Nome / CPF      : JOSE /    .529.982.247-25"},
        {tiPessoaFisica, "00052998224725", " Nome / CPF      : JOSE / 000.529.982.247-25"},
        {tiPessoaJuridica, "12ABC34501DE35", " Nome / CNPJ     : JOSE / 12.ABC.345/01DE-35"},
        {tiPessoaJuridica, "11222333000181", " Nome / CNPJ     : JOSE / 11.222.333/0001-81"},
        {tiPessoaJuridica, "11222333000180 ", " Nome / CNPJ     : JOSE / 11222333000180 "},
        {tiPessoaJuridica, "52998224725    ", " Nome / CNPJ     : JOSE / 52998224725    "},
        {tiPessoaFisica, "100112345678909", " Nome / CPF      : JOSE / 100112345678909"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        TTitulo t;
        t.Sacado->TipoInscricao = caso.tipo;
        t.Sacado->Nome = QStringLiteral("JOSE");
        t.Sacado->NumeroCPFCGC = QString::fromLatin1(caso.numero);
        c.Titulos().Add(t);
        const QStringList r = c.GerarRelatorio();
        // The beneficiary's line can carry the same label, so the payer's is found as the one
        // after its heading.
        const qsizetype sacado = r.indexOf(QStringLiteral("SACADO"));
        ASSERT_GE(sacado, 0);
        EXPECT_EQ(r.value(sacado + 1).toStdString(), caso.linha) << caso.numero;
    }
}

} // namespace
