/*
 * Checks the 400-character records exchanged with bank 341: the remittance GerarRemessa341 builds
 * from slips, and the return LerRetorno341 reads back into a TCobranca. Remittance tests take a
 * complete slip, alter it, put it in a batch and compare columns of the lines, or the text of the
 * refusal. Return tests start from header341, detalhe341 and trailer341, numbered 1, 2 and 3 so
 * that together they form a whole file; added records need numerado400, because the reader checks
 * the sequence. Several tests also run LerRetorno653, with 653 in the header. Positions given to
 * em count from 1, those given to mid from 0.
 */
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include "tests/boleto/cnab/CnabTeste.h"

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::teste;

namespace {

// Builds the remittance for tests that expect success. It uses EXPECT_TRUE because ASSERT_TRUE
// contains a plain return and cannot stand in a function that returns a value.
QStringList remessa341(TCobranca& c)
{
    QStringList linhas;
    EXPECT_TRUE(GerarRemessa341(c, linhas));
    return linhas;
}

TEST(Cnab400Banco341, HeaderDetailAndTrailerOfOneSlip)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    auto c = cobrancaCom(*t);
    const QStringList linhas = remessa341(*c);
    // One header, one detail and one trailer. The check is fatal because the lines are indexed
    // below.
    ASSERT_EQ(linhas.size(), 3);

    // Each em gives the 1-based start of a field, and the lengths must meet: the 294 blanks from
    // 95 + 6 = 101 end at 394, just before the sequence number at 395.
    const QString header = Esperado()
        .em(1, "01REMESSA01").em(12, esq("COBRANCA", 15)).em(27, "1234").em(31, "00").em(33, "56789")
        .em(38, "7").em(39, brancos(8)).em(47, esq("FRIGORIFICO SAO JOAO LTDA", 30)).em(77, "341")
        .em(80, "BANCO ITAU S.A.").em(95, "150326").em(101, brancos(294)).em(395, "000001").texto();
    compararRegistro(linhas[0], header);

    // Amounts are 13 digits with two implied decimals, so 1500,75 is 0000000150075. The fixture
    // has no discount, which gives six zeros for the date at 174 and thirteen for the amount at
    // 180.
    const QString detalhe = Esperado()
        .em(1, "1").em(2, "02").em(4, "12345678000195").em(18, "1234").em(22, "00").em(24, "56789").em(29, "7")
        .em(30, brancos(8)).em(38, esq("PED-1001", 25)).em(63, "12345678").em(71, zeros(13)).em(84, "109")
        .em(87, brancos(21)).em(108, "I").em(109, "01").em(111, esq("NF1001", 10)).em(121, "200326")
        .em(127, "0000000150075").em(140, "341").em(143, "00000").em(148, "01").em(150, "N").em(151, "180226")
        .em(157, brancos(4)).em(161, "0000000000050").em(174, "000000").em(180, zeros(13)).em(193, zeros(13))
        .em(206, zeros(13)).em(219, "01").em(221, "00012345678909").em(235, esq("JOSE ACAO DA SILVA", 30))
        .em(265, brancos(10)).em(275, esq("RUA DAS FLORES 123 AP 4", 40)).em(315, esq("CENTRO", 12))
        .em(327, "80010000").em(335, esq("CURITIBA", 15)).em(350, "PR").em(352, brancos(43)).em(395, "000002")
        .texto();
    compararRegistro(linhas[1], detalhe);

    // The trailer is its type digit, 393 blanks and a six-digit sequence number: 1 + 393 + 6 =
    // 400.
    compararRegistro(linhas[2], QStringLiteral("9") + brancos(393) + QStringLiteral("000003"));
}

TEST(Cnab400Banco341, FieldEdgeCases)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    // The leading zero can be dropped without changing the number, so positions 63 to 70 hold
    // 12345678. A nine-digit number that starts with another digit is refused, as a later test
    // shows.
    t->NossoNumero = QStringLiteral("012345678"); // nine positions, the extra one a zero
    // A raw Currency unit is a ten-thousandth, so 15000 is 1.5 and must come out as 150 centavos,
    // not as the raw figure.
    t->ValorDocumento = Currency::fromRaw(15000);  // 1.5
    t->DataDesconto = DataDe(2026, 3, 10);
    t->ValorDesconto = Currency::fromCentavos(125);
    // Covers three conversions at once: ô loses its accent, lower case becomes upper case, and ª
    // and ? each become one blank. Replacing one character by one keeps the rest of the name in
    // its column.
    t->Sacado->Nome = QStringLiteral("Mª Côrte? Ltda");
    t->Sacado->Endereco->setEstado(QStringLiteral("S"));
    t->Sacado->Endereco->setCEP(QStringLiteral("01232-010"));
    auto c = cobrancaCom(*t);
    // Index 1 is the first detail, as index 0 is the header.
    const QString d = remessa341(*c)[1];
    // The hyphen of 01232-010 is dropped and the leading zero kept, which fills the eight
    // positions from 327 exactly.
    EXPECT_EQ(d.mid(326, 8), QStringLiteral("01232010"));
    EXPECT_EQ(d.mid(62, 8), QStringLiteral("12345678"));
    EXPECT_EQ(d.mid(126, 13), QStringLiteral("0000000000150"));
    // With a discount set, its date and amount replace the zeros: 10 March 2026 becomes 100326 at
    // 174, and 1,25 becomes 125 centavos at 180.
    EXPECT_EQ(d.mid(173, 6), QStringLiteral("100326"));
    EXPECT_EQ(d.mid(179, 13), QStringLiteral("0000000000125"));
    EXPECT_EQ(d.mid(234, 30), esq(QStringLiteral("M  CORTE  LTDA"), 30));
    // A one-letter state is padded on the left, unlike the names and texts, which are padded on
    // the right.
    EXPECT_EQ(d.mid(349, 2), QStringLiteral(" S"));
}

TEST(Cnab400Banco341, SequenceNumbersOfThreeSlips)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    auto c = cobrancaCom(*t, 3);
    const QStringList linhas = remessa341(*c);
    // Three slips give five records, because the header and the trailer take numbers in the same
    // sequence as the details.
    ASSERT_EQ(linhas.size(), 5);
    const char* esperados[] = {"000001", "000002", "000003", "000004", "000005"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(linhas[i].size(), 400);
        EXPECT_EQ(linhas[i].right(6), QLatin1String(esperados[i]));
    }
    EXPECT_EQ(linhas[4].left(1), QStringLiteral("9"));
}

// Shows which occurrences a remittance can carry. One without a code must stop the generation with
// an error that names the slip, rather than send the bank a code the slip did not ask for. The
// last case is a return occurrence, which is refused in the same way.
TEST(Cnab400Banco341, MovementCodeOrRefusal)
{
    const struct {
        TTipoOcorrencia ocorrencia;
        const char* codigo; // nullptr: refused
    } casos[] = {
        {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"},
        {toRemessaAlterarNumeroControle, "08"}, {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "18"}, {toRemessaDispensarJuros, "47"},
        {toRemessaDebitarEmConta, nullptr}, {toRemessaConcederDesconto, nullptr},
        {toRemessaCancelarDesconto, nullptr}, {toRemessaAlterarNomeEnderecoSacado, nullptr},
        {toRemessaOutrasOcorrencias, nullptr}, {toRetornoLiquidado, nullptr},
    };
    for (const auto& caso : casos) {
        auto t = tituloCompleto(QStringLiteral("341"));
        t->TipoOcorrencia = caso.ocorrencia;
        auto c = cobrancaCom(*t);
        QStringList linhas;
        // A null code selects the refusal branch. The success branch asserts before it reads
        // linhas[1], since that element exists just when the detail was built.
        if (caso.codigo) {
            ASSERT_TRUE(GerarRemessa341(*c, linhas));
            // The movement code stands at positions 109 and 110.
            EXPECT_EQ(linhas[1].mid(108, 2), QLatin1String(caso.codigo));
        } else {
            EXPECT_EQ(mensagemDe([&] { GerarRemessa341(*c, linhas); }),
                      QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PED-1001"))
                << caso.ocorrencia;
            // The output list is filled as the records are built and is not emptied by a refusal,
            // so a caller must not take a non-empty list as a finished file.
            EXPECT_EQ(linhas.size(), 1); // the header built before the refused slip
        }
    }
}

// Several species share one code: both forms of edDuplicataServico give 08, and cheque, warrant
// and others all give 99. The mapping therefore cannot be reversed to recover the species.
TEST(Cnab400Banco341, SpeciesCodes)
{
    const struct {
        TEspecieDocumento especie;
        const char* codigo;
    } casos[] = {
        {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
        {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
        {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
        {edLetraCambio, "09"}, {edNotaDebito, "13"}, {edCheque, "99"}, {edWarrant, "99"}, {edOutros, "99"},
    };
    for (const auto& caso : casos) {
        auto t = tituloCompleto(QStringLiteral("341"));
        t->EspecieDocumento = caso.especie;
        // Acceptance is changed from the fixture's value, which the first test sees as N, so
        // position 150 must now show A.
        t->AceiteDocumento = adSim;
        auto c = cobrancaCom(*t);
        const QString d = remessa341(*c)[1];
        EXPECT_EQ(d.mid(147, 2), QLatin1String(caso.codigo)) << caso.especie;
        EXPECT_EQ(d.mid(149, 1), QStringLiteral("A"));
    }
}

// Reference texts and names keep their first characters: the format holds no more.
TEST(Cnab400Banco341, TextsLongerThanTheirFieldAreCut)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    t->NumeroDocumento = QStringLiteral("NF-000001001");
    t->SeuNumero = QStringLiteral("PEDIDO-2026-000000000000001234");
    t->Sacado->Nome = QStringLiteral("Supermercado Central do Bairro Novo Ltda");
    auto c = cobrancaCom(*t);
    QStringList linhas;
    ASSERT_TRUE(GerarRemessa341(*c, linhas));
    // Cut at the right after ten characters: NF-000001001 loses its last two digits, so two long
    // document numbers can look alike in the file.
    EXPECT_EQ(linhas[1].mid(110, 10), QStringLiteral("NF-0000010"));
    // The field holds 25 characters: the 12 of PEDIDO-2026- and 13 zeros. The distinguishing 1234
    // at the end is lost.
    EXPECT_EQ(linhas[1].mid(37, 25), QStringLiteral("PEDIDO-2026-0000000000000"));
    EXPECT_EQ(linhas[1].mid(234, 30), QStringLiteral("SUPERMERCADO CENTRAL DO BAIRRO"));
}

// In contrast to texts, amounts, dates and the bank's number are not cut, since a shortened one
// would be a different value. The message gives the field, its 1-based positions, the value and
// then the slip.
TEST(Cnab400Banco341, ValuesThatDoNotFitAreRefusedNamingFieldAndSlip)
{
    const struct {
        // The lambdas capture nothing, so they convert to this plain function pointer and can sit
        // in a constant table.
        void (*alterar)(TTitulo&);
        const char* mensagem;
    } casos[] = {
        {[](TTitulo& t) { t.ValorDocumento = Currency::fromCentavos(-150); },
         "O campo ValorDocumento (posições 127 a 139) do registro de detalhe não aceita o valor negativo -1,50"},
        {[](TTitulo& t) { t.ValorDocumento = Currency::fromCentavos(10000000000000LL); },
         "O campo ValorDocumento (posições 127 a 139) do registro de detalhe não comporta o valor 100000000000,00"},
        {[](TTitulo& t) { t.NossoNumero = QStringLiteral("912345678"); },
         "O campo NossoNumero (posições 63 a 70) do registro de detalhe não comporta o valor \"912345678\""},
        {[](TTitulo& t) { t.DataVencimento = DataDe(2070, 1, 1); },
         "O campo DataVencimento (posições 121 a 126) do registro de detalhe não comporta o valor 01/01/2070"},
    };
    // The four cases are a negative amount, an amount of 14 digits for 13 positions, a nine-digit
    // number whose first digit is not zero, and the year 2070, which two digits cannot tell from
    // 1970.
    for (const auto& caso : casos) {
        auto t = tituloCompleto(QStringLiteral("341"));
        caso.alterar(*t);
        auto c = cobrancaCom(*t);
        QStringList linhas;
        // The suffix takes NossoNumero from the altered slip, so in the third case 912345678
        // appears twice: once as the refused value and once to identify the slip.
        EXPECT_EQ(mensagemDe([&] { GerarRemessa341(*c, linhas); }),
                  QString::fromUtf8(caso.mensagem) + QStringLiteral(" - Nosso número: ") + t->NossoNumero
                      + QStringLiteral(" / Seu número: PED-1001"));
    }
}

TEST(Cnab400Banco341, LongDescriptiveTextsAreCut)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    // The name has 41 characters and the field 30, so the A and 29 of the letters b remain, in
    // upper case.
    t->Sacado->Nome = QStringLiteral("A") + QString(40, QLatin1Char('b'));
    auto c = cobrancaCom(*t);
    EXPECT_EQ(remessa341(*c)[1].mid(234, 30), QStringLiteral("A") + QString(29, QLatin1Char('B')));
}

// --- Return files

QString header341(const QString& banco = QStringLiteral("341"))
{
    return Linha(400).em(1, "02RETORNO01COBRANCA").em(47, "FRIGORIFICO SAO JOAO LTDA").em(77, banco)
        .em(80, "BANCO ITAU SA").em(95, "150326").em(109, "00042").em(395, "000001");
}

// Detail numbered 2. A nossoNumero shorter than eight characters leaves blanks after it, and those
// blanks are part of what the reader returns. The amounts differ from one another, so two fields
// read from each other's columns would fail the comparison.
QString detalhe341(const QString& ocorrencia, const QString& nossoNumero)
{
    return Linha(400).em(1, "1").em(2, "02").em(4, "12345678000195").em(18, "1234").em(24, "56789")
        .em(29, "0").em(38, "PED-1001").em(63, nossoNumero).em(83, "109").em(109, ocorrencia)
        .em(153, "0000000150075").em(174, "01").em(176, "0000000000250").em(215, "0000000000010")
        .em(228, "0000000000020").em(241, "0000000000030").em(267, "0000000000040").em(280, "0000000000050")
        .em(296, "200326").em(325, "JOSE ACAO DA SILVA").em(395, "000002");
}

// Numbered 3, which fits a file with a single detail. With more records before it, the number must
// be restamped or the reader reports a gap or a wrong order.
QString trailer341() { return Linha(400).em(1, "9").em(395, "000003"); }

TEST(Cnab400Banco341, ReadsHeaderAndDetail)
{
    TCobranca c;
    c.Titulos().Add(TTitulo()); // replaced by the file's slips
    ASSERT_TRUE(LerRetorno341(c, {header341(), detalhe341("06", "12345678"), trailer341()}));
    // The date, the file number, the cedente's name and the bank come from the header; the
    // remaining values compared here come from the detail or from a default.
    EXPECT_EQ(c.DataArquivo, DataDe(2026, 3, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 1);
    const TTitulo& t = *c.Titulos().GetItem(0);
    EXPECT_EQ(t.Cedente->TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(t.Cedente->Nome, QStringLiteral("FRIGORIFICO SAO JOAO LTDA"));
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, QStringLiteral("56789"));
    // One field of the detail, positions 24 to 28, fills both the account number and
    // CodigoCedente. The digit at 29 likewise fills both digit members.
    EXPECT_EQ(t.Cedente->CodigoCedente, QStringLiteral("56789"));
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, QStringLiteral("0"));
    EXPECT_EQ(t.Cedente->DigitoCodigoCedente, QStringLiteral("0"));
    EXPECT_EQ(t.SeuNumero, esq(QStringLiteral("PED-1001"), 25)); // texts as they stand
    EXPECT_EQ(t.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    // Amounts are read as centavos: 0000000150075 is 1500,75.
    EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(150075));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCentavos(250));
    EXPECT_EQ(t.ValorIOF, Currency::fromCentavos(10));
    EXPECT_EQ(t.ValorAbatimento, Currency::fromCentavos(20));
    EXPECT_EQ(t.ValorDesconto, Currency::fromCentavos(30));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCentavos(40));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCentavos(50));
    EXPECT_EQ(t.DataCredito, DataDe(2026, 3, 20));
    // The detail brings a name for the payer but no registration type, hence tiOutro.
    EXPECT_EQ(t.Sacado->TipoInscricao, tiOutro);
    EXPECT_EQ(t.Sacado->Nome, esq(QStringLiteral("JOSE ACAO DA SILVA"), 30));
}

// Maps each code of the return to an occurrence. Several codes fall together, such as 06 and 08 as
// settled, and a numeric code without a meaning of its own, such as 57 or 99, becomes
// toRetornoOutrasOcorrencias instead of an error. Letters in the field are refused, as later tests
// show.
TEST(Cnab400Banco341, OccurrenceCodes)
{
    const struct {
        const char* codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", toRetornoRegistroConfirmado}, {"03", toRetornoRegistroRecusado}, {"06", toRetornoLiquidado},
        {"08", toRetornoLiquidado}, {"09", toRetornoBaixado}, {"11", toRetornoTituloEmSer},
        {"12", toRetornoAbatimentoConcedido}, {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado}, {"16", toRetornoComandoRecusado}, {"17", toRetornoComandoRecusado},
        {"19", toRetornoRecebimentoInstrucaoProtestar}, {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio}, {"32", toRetornoProtestado}, {"34", toRetornoDespesasProtesto},
        {"45", toRetornoDespesasProtesto}, {"35", toRetornoDespesasSustacaoProtesto},
        {"46", toRetornoDespesasSustacaoProtesto}, {"26", toRetornoDebitoTarifas}, {"30", toRetornoDebitoTarifas},
        {"33", toRetornoDebitoTarifas}, {"36", toRetornoDebitoTarifas}, {"44", toRetornoDebitoTarifas},
        {"48", toRetornoDebitoTarifas}, {"51", toRetornoDebitoTarifas}, {"56", toRetornoDebitoTarifas},
        {"01", toRetornoOutrasOcorrencias}, {"31", toRetornoOutrasOcorrencias}, {"47", toRetornoOutrasOcorrencias},
        {"57", toRetornoOutrasOcorrencias}, {"99", toRetornoOutrasOcorrencias},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        ASSERT_TRUE(LerRetorno341(c, {header341(), detalhe341(caso.codigo, "1"), trailer341()}));
        ASSERT_EQ(c.Titulos().Count(), 1);
        EXPECT_EQ(c.Titulos().GetItem(0)->TipoOcorrencia, caso.tipo) << caso.codigo;
    }
}

// A blank species and 99 both read as edOutros. A credit date of zeros or blanks means no date and
// gives 0, while two-digit years fall in two centuries: 95 is 1995 and 05 is 2005.
TEST(Cnab400Banco341, SpeciesAndCreditDateAsRead)
{
    const struct {
        const char* especie;
        TEspecieDocumento esperada;
        const char* credito;
        TDateTime data;
    } casos[] = {
        {"  ", edOutros, "010195", DataDe(1995, 1, 1)},
        {"99", edOutros, "010105", DataDe(2005, 1, 1)},
        {"13", edNotaDebito, "000000", 0},
        {"05", edRecibo, "      ", 0},
    };
    for (const auto& caso : casos) {
        // The whole detail is laid down from position 1 first and then two fields are written over
        // it. The order matters, because the detail would overwrite anything placed before it.
        const QString d = Linha(400).em(1, detalhe341("06", "1")).em(174, caso.especie).em(296, caso.credito);
        TCobranca c;
        ASSERT_TRUE(LerRetorno341(c, {header341(), d, trailer341()}));
        EXPECT_EQ(c.Titulos().GetItem(0)->EspecieDocumento, caso.esperada) << caso.especie;
        EXPECT_EQ(c.Titulos().GetItem(0)->DataCredito, caso.data) << caso.credito;
    }
}

TEST(Cnab400Banco341, DetailsAreFoundByTheirTypeWhereverTheyStand)
{
    // A blank line and a record of another type between the details.
    const QStringList linhas{header341(), detalhe341("02", "11"), QString(), numerado400(Linha(400).em(1, "4"), 3),
                             numerado400(detalhe341("09", "22"), 4), numerado400(trailer341(), 5)};
    TCobranca c;
    ASSERT_TRUE(LerRetorno341(c, linhas));
    ASSERT_EQ(c.Titulos().Count(), 2);
    // The two characters written come back padded to the full eight positions, as the reader does
    // not trim this field.
    EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, esq(QStringLiteral("11"), 8));
    EXPECT_EQ(c.Titulos().GetItem(1)->NossoNumero, esq(QStringLiteral("22"), 8));
    EXPECT_EQ(c.Titulos().GetItem(1)->TipoOcorrencia, toRetornoBaixado);
    // The trailer ends the file: a detail after it, numbered on, would report its payment
    // beyond the file (twice, when it repeats one), and is refused naming its line.
    EXPECT_EQ(mensagemDe([&] { LerRetorno341(c, QStringList(linhas) << numerado400(detalhe341("06", "33"), 6)); }),
              QStringLiteral("Linha 7: o trailer de arquivo da linha 6 termina o arquivo, e depois dele só pode haver "
                             "linhas em branco"));
}

// What docs/cnab-files.md's return gets after its trailer: its own detail once more, a second
// trailer, a record after blank lines; blank lines alone and a final Ctrl-Z are no records.
TEST(Cnab400Banco341, NothingIsReadAfterTheFileTrailer)
{
    const QStringList retorno{header341(), detalhe341("06", "12345678"), trailer341()};
    const QString fim = QStringLiteral("Linha %1: o trailer de arquivo da linha 3 termina o arquivo, e depois dele só "
                                       "pode haver linhas em branco");
    const struct {
        const char* caso;
        // These records carry the number that would come next, so the sequence check has nothing
        // to object to and the refusal must come from their place after the trailer.
        QStringList depois;
        int linha;
    } casos[] = {
        {"the detail again, numbered 4", {numerado400(detalhe341("06", "12345678"), 4)}, 4},
        {"a second trailer", {numerado400(trailer341(), 4)}, 4},
        {"a credit split", {numerado400(Linha(400).em(1, "4"), 4)}, 4},
        {"a record after blank lines", {QString(), brancos(400), numerado400(detalhe341("06", "12345678"), 4)}, 6},
    };
    // Both readers have the same signature, so one loop can hold pointers to them and check that
    // they refuse alike.
    for (const auto ler : {&LerRetorno341, &LerRetorno653}) {
        for (const auto& caso : casos) {
            QStringList linhas = retorno + caso.depois;
            // LerRetorno653 refuses a header of bank 341 before it reaches the later records, so
            // positions 77 to 79 are rewritten and the rest of the header is kept.
            if (ler == &LerRetorno653)
                linhas[0] = Linha(400).em(1, linhas[0]).em(77, "653");
            TCobranca c;
            EXPECT_EQ(mensagemDe([&] { ler(c, linhas); }), fim.arg(caso.linha)) << caso.caso;
            EXPECT_EQ(c.Titulos().Count(), 1) << caso.caso; // the slips before it stay, as for any refusal
        }
    }
    QByteArray bytes;
    for (const QString& l : retorno)
        bytes += l.toLatin1() + "\r\n";
    // Keeps the three complete lines without any tail, for the Ctrl-Z variants that follow.
    const QByteArray inteiro = bytes;
    bytes += "\r\n\r\n\x1a";
    TCobranca c;
    // Goes through DoConteudo, which splits raw bytes into lines, because the Ctrl-Z is handled as
    // part of the file's content.
    ASSERT_TRUE(LerRetorno341(c, LinhasArquivo::DoConteudo(bytes)));
    EXPECT_EQ(c.Titulos().Count(), 1);
    // A Ctrl-Z with a line end and blanks after it reads as the file's end; a record after it
    // is refused naming the Ctrl-Z.
    for (const char* depois : {"\x1a\r\n", "\x1a\n", "\x1a  \r\n\r\n"}) {
        TCobranca lido;
        ASSERT_TRUE(LerRetorno341(lido, LinhasArquivo::DoConteudo(inteiro + depois, kMaiorRegistro))) << depois;
        EXPECT_EQ(lido.Titulos().Count(), 1);
    }
    TCobranca recusado;
    EXPECT_EQ(mensagemDe([&] {
                  LerRetorno341(recusado, LinhasArquivo::DoConteudo(
                                              inteiro + "\x1a\r\n" + numerado400(detalhe341("06", "12345678"), 4).toLatin1(),
                                              kMaiorRegistro));
              }),
              QStringLiteral("Linha 4: o Ctrl-Z (0x1A) na posição 1 marca o fim do arquivo, e depois dele só pode haver "
                             "linhas em branco"));
    EXPECT_EQ(mensagemDe([&] { LerRetorno341(recusado, LinhasArquivo::DoConteudo(" \x1a\r\n" + inteiro, kMaiorRegistro)); }),
              QStringLiteral("Linha 1: o Ctrl-Z (0x1A) na posição 2 marca o fim do arquivo, e depois dele só pode haver "
                             "linhas em branco"));
}

// Each case breaks one level of the checks: no content, the wrong kind of file, the wrong bank, a
// bad field, a short record, a missing end. The bank is compared before the next record's number,
// since the cases with a wrong bank go straight from header 1 to trailer 3 and still report the
// bank.
TEST(Cnab400Banco341, ReturnRefusals)
{
    const struct {
        bool (*ler)(TCobranca&, const LinhasArquivo&);
        // The cases with a bad field have no trailer either, yet the field is what gets reported:
        // records are read in order, and the missing end is found after the last one. The amount
        // written has 14 characters for a field of 13, so the message shows it without its last
        // digit.
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {&LerRetorno341, {}, "O retorno está vazio. Não há dados para processar"},
        {&LerRetorno341, {Linha(400).em(1, "02REMESSA01COBRANCA"), trailer341()},
         "ret.txt não é um arquivo de retorno de cobrança: o header de arquivo na linha 1 não começa com "
         "02RETORNO01COBRANCA"},
        {&LerRetorno341, {header341("653"), trailer341()},
         "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.: o header de arquivo na linha 1 traz o banco "
         "653 nas posições 77 a 79"},
        {&LerRetorno653, {header341("341"), trailer341()},
         "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter: o header de arquivo na linha 1 "
         "traz o banco 341 nas posições 77 a 79"},
        {&LerRetorno341, {header341(), Linha(400).em(1, detalhe341("06", "1")).em(153, "00000001500,75")},
         "Linha 2: o campo ValorDocumento (posições 153 a 165) do registro de detalhe não é válido: \"00000001500,7\""},
        {&LerRetorno341, {header341(), Linha(400).em(1, detalhe341("06", "1")).em(296, "310226")},
         "Linha 2: o campo DataCredito (posições 296 a 301) do registro de detalhe não é válido: \"310226\""},
        {&LerRetorno341, {header341(), detalhe341("06", "1").left(300)},
         "Linha 2: o registro de detalhe tem 300 caracteres e não 400"},
        {&LerRetorno341, {header341(), detalhe341("06", "1")},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 3, e o arquivo termina sem o trailer de arquivo"},
        {&LerRetorno653, {header341("653")},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 2, e o arquivo termina sem o trailer de arquivo"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        // The messages about the file as a whole quote this name, so it has to be set before the
        // reader runs.
        c.NomeArquivo = QStringLiteral("ret.txt");
        EXPECT_EQ(mensagemDe([&] { caso.ler(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
    }
}

// Slips are added as their records are read. When record 3 fails on the occurrence X6, the slip of
// record 2 remains, so a caller that catches the error holds a partial list.
TEST(Cnab400Banco341, SlipsBeforeAFailingRecordStay)
{
    TCobranca c;
    const QString ruim = Linha(400).em(1, detalhe341("06", "2")).em(109, "X6");
    EXPECT_THROW(LerRetorno341(c, {header341(), detalhe341("06", "1"), numerado400(ruim, 3), numerado400(trailer341(), 4)}),
                 ErroCobranca);
    EXPECT_EQ(c.Titulos().Count(), 1);
}

TEST(Cnab400Banco341, WorkingSlipCarriesTheHeaderForEveryDetail)
{
    TCobranca c;
    ASSERT_TRUE(LerRetorno653(c, {header341("653"), detalhe341("02", "1"), numerado400(detalhe341("02", "2"), 3),
                                  numerado400(trailer341(), 4)}));
    ASSERT_EQ(c.Titulos().Count(), 2);
    // Both slips must have the bank and name from the header, which appears once in the file.
    // NumeroDocumento is checked on the second too, since a value left over from the previous slip
    // would show there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(c.Titulos().GetItem(i)->Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("653"));
        EXPECT_EQ(c.Titulos().GetItem(i)->Cedente->Nome, QStringLiteral("FRIGORIFICO SAO JOAO LTDA"));
        EXPECT_EQ(c.Titulos().GetItem(i)->NumeroDocumento, QString()); // not carried: the default
    }
}

// Every record carries its number at 395-400, 1 for the header: a record lost anywhere shows
// as the first number missing, where the readers used to pass over what was not there.
TEST(Cnab400Banco341, AReturnThatLostARecordIsRefused)
{
    // h, d1 and t keep their built-in numbers 1, 2 and 3; d2 is restamped as 3. A case that uses t
    // after more than one detail must renumber it.
    const QString h = header341(), d1 = detalhe341("06", "1"), t = trailer341();
    const QString d2 = numerado400(detalhe341("06", "2"), 3);
    // The reader compares each record's number with the one it expects. A higher number reports
    // the first one missing, while a lower one reports records out of order: d1 given twice brings
    // 2 where 3 was expected.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"a detail lost in the middle", {h, d1, numerado400(detalhe341("06", "3"), 4), numerado400(t, 5)},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 3 (a linha 3 traz o registro 4)"},
        {"a detail lost just before the trailer", {h, d1, d2, numerado400(t, 5)},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 4 (a linha 4 traz o registro 5)"},
        {"the trailer lost", {h, d1, d2},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 4, e o arquivo termina sem o trailer de arquivo"},
        {"the first detail lost", {h, d2, numerado400(t, 4)},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 2 (a linha 2 traz o registro 3)"},
        {"the header's number is not 1", {numerado400(h, 2), d1, t},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 1 (a linha 1 traz o registro 2)"},
        {"a record given twice", {h, d1, d1, numerado400(t, 4)},
         "O arquivo de retorno ret.txt tem registros fora de ordem: a linha 3 traz o registro 2, e o esperado era o 3"},
        {"a blank line counts no record", {h, d1, QString(), d2, numerado400(t, 5)},
         "O arquivo de retorno ret.txt está incompleto: falta o registro 4 (a linha 5 traz o registro 5)"},
        {"a record of another type without its number", {h, d1, Linha(400).em(1, "4"), numerado400(t, 4)},
         "Linha 3: o campo sequencial do registro (posições 395 a 400) do registro de tipo 4 não é válido: \"      \""},
        {"a trailer whose number is no number", {h, d1, Linha(400).em(1, t).em(395, "00003A")},
         "Linha 3: o campo sequencial do registro (posições 395 a 400) do trailer de arquivo não é válido: \"00003A\""},
        {"a short record of another type", {h, d1, QStringLiteral("4"), numerado400(t, 4)},
         "Linha 3: o campo sequencial do registro (posições 395 a 400) do registro de tipo 4 não é válido: \"\""},
    };
    for (const auto ler : {&LerRetorno341, &LerRetorno653}) {
        const bool e653 = ler == &LerRetorno653;
        for (const auto& caso : casos) {
            QStringList linhas = caso.linhas;
            // Only the bank code changes. Positions 395 to 400 survive the copy, so the case whose
            // header is numbered 2 keeps that fault for this reader as well.
            if (e653)
                linhas[0] = Linha(400).em(1, linhas[0]).em(77, "653");
            TCobranca c;
            c.NomeArquivo = QStringLiteral("ret.txt");
            EXPECT_EQ(mensagemDe([&] { ler(c, linhas); }), QString::fromUtf8(caso.mensagem))
                << caso.caso << (e653 ? " (653)" : " (341)");
        }
    }
}

// A whole file is still read: its records numbered 1 to the trailer's, a record of the credit
// split (type 4) and a line of blanks among them.
TEST(Cnab400Banco341, AWholeReturnIsRead)
{
    for (const char* banco : {"341", "653"}) {
        TCobranca c;
        const auto ler = QLatin1String(banco) == QLatin1String("341") ? &LerRetorno341 : &LerRetorno653;
        // Seven lines but six records: the line of 400 blanks has no number, and the next detail
        // is 4, directly after the type 4 record numbered 3.
        ASSERT_TRUE(ler(c, {header341(QLatin1String(banco)), detalhe341("06", "1"), numerado400(Linha(400).em(1, "4"), 3),
                            brancos(400), numerado400(detalhe341("06", "2"), 4), numerado400(detalhe341("06", "3"), 5),
                            numerado400(trailer341(), 6)}))
            << banco;
        ASSERT_EQ(c.Titulos().Count(), 3) << banco;
        // The details were given the numbers 1, 2 and 3 in file order, so this checks the order of
        // the slips as well as their count.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.Titulos().GetItem(i)->NossoNumero, esq(QString::number(i + 1), 8)) << banco;
    }
}

// A record type the bank's layout does not define is no record of it: a detail whose type was
// damaged from 1 to 7 would vanish with its payment, its sequence number kept. The credit
// split (type 4) the layout adds to a return is passed over, as the trailer is.
TEST(Cnab400Banco341, ARecordOfATypeTheLayoutDoesNotDefineIsRefused)
{
    const QString d1 = detalhe341("06", "11111111"), d2 = numerado400(detalhe341("06", "22222222"), 3);
    const QString t = numerado400(trailer341(), 4);
    for (const auto ler : {&LerRetorno341, &LerRetorno653}) {
        const QString banco = ler == &LerRetorno341 ? QStringLiteral("341") : QStringLiteral("653");
        const QString h = header341(banco);
        for (const char* tipo : {"7", "0", "2", "3", "5", " ", "A"}) {
            TCobranca c;
            // The second em replaces position 1 alone. Length and sequence number stay correct, so
            // the type is the one thing left to refuse. The blank type also shows that a line
            // counts as blank by its whole content, not by its first character.
            const QStringList linhas{h, d1, Linha(400).em(1, d2).em(1, tipo), t};
            EXPECT_EQ(mensagemDe([&] { ler(c, linhas); }),
                      QStringLiteral("Linha 3: o registro de tipo \"%1\" (posição 1) não é um registro do retorno do banco "
                                     "%2, que traz depois do header só registros dos tipos 1, 4 e 9")
                          .arg(QLatin1String(tipo), banco))
                << tipo;
            EXPECT_EQ(c.Titulos().Count(), 1) << tipo; // the slips before it stay
        }
        TCobranca c;
        // The content of a type 4 record yields no slip, but the record keeps its place in the
        // sequence: the detail after it must be number 4.
        ASSERT_TRUE(ler(c, {h, d1, numerado400(Linha(400).em(1, "4").em(2, "RATEIO"), 3), numerado400(d2, 4),
                            numerado400(trailer341(), 5)}));
        ASSERT_EQ(c.Titulos().Count(), 2);
        EXPECT_EQ(c.Titulos().GetItem(1)->NossoNumero, QStringLiteral("22222222"));
    }
}

// A field the reading takes as a number holds digits, with blanks around them at most: a
// letter or a blank inside a nosso número would report the payment against a number no slip
// has, and a sign turn an amount negative.
TEST(Cnab400Banco341, AFieldOfDigitsHoldsDigits)
{
    // Each case overwrites one field of a good detail. Blanks before or after the digits, or a
    // field entirely blank, are read; a blank between digits, a letter or a sign is refused.
    const struct {
        int posicao;
        const char* texto;
        const char* recusa; // nullptr: read
    } casos[] = {
        {63, "41X41708", "o campo NossoNumero (posições 63 a 70) do registro de detalhe não é válido: \"41X41708\""},
        {63, "41 41708", "o campo NossoNumero (posições 63 a 70) do registro de detalhe não é válido: \"41 41708\""},
        {63, "4141708-", "o campo NossoNumero (posições 63 a 70) do registro de detalhe não é válido: \"4141708-\""},
        {63, "41041708", nullptr},
        {63, " 4141708", nullptr},
        {63, "4141708 ", nullptr},
        {63, "        ", nullptr},
        {2, "0A", "o campo Cedente.TipoInscricao (posições 2 a 3) do registro de detalhe não é válido: \"0A\""},
        {2, "  ", nullptr},
        {83, "1A9", "o campo Carteira (posições 83 a 85) do registro de detalhe não é válido: \"1A9\""},
        {83, "112", nullptr},
        {153, "-000000150075", "o campo ValorDocumento (posições 153 a 165) do registro de detalhe não é válido: "
                              "\"-000000150075\""},
        {153, "+000000150075", "o campo ValorDocumento (posições 153 a 165) do registro de detalhe não é válido: "
                              "\"+000000150075\""},
        {153, "0000001 50075", "o campo ValorDocumento (posições 153 a 165) do registro de detalhe não é válido: "
                              "\"0000001 50075\""},
        {153, " 000000150075", nullptr},
        {109, "-6", "o campo TipoOcorrencia (posições 109 a 110) do registro de detalhe não é válido: \"-6\""},
        {109, " 6", nullptr},
    };
    for (const auto& caso : casos) {
        // The text must have exactly the width of its field, since em would otherwise run into the
        // next field or leave old characters behind.
        const QString d = Linha(400).em(1, detalhe341("06", "12345678")).em(caso.posicao, QLatin1String(caso.texto));
        TCobranca c;
        if (caso.recusa) {
            EXPECT_EQ(mensagemDe([&] { LerRetorno341(c, {header341(), d, trailer341()}); }),
                      QStringLiteral("Linha 2: ") + QString::fromUtf8(caso.recusa))
                << caso.texto;
            continue;
        }
        ASSERT_TRUE(LerRetorno341(c, {header341(), d, trailer341()})) << caso.texto;
        const TTitulo& t = *c.Titulos().GetItem(0);
        // The values are compared for three positions. For the others, such as a blank
        // registration type, the case shows just that the file is read.
        if (caso.posicao == 63)
            EXPECT_EQ(t.NossoNumero, QLatin1String(caso.texto)); // as the field holds it
        // A blank in front does not change the amount: it is still 150075 centavos.
        if (caso.posicao == 153)
            EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(150075));
        if (caso.posicao == 109)
            EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    }
}

// A line longer than its record holds a character put inside it, which shifts every field
// after it: refused, naming the line and its length.
TEST(Cnab400Banco341, ALineLongerThanItsRecordIsRefused)
{
    const QString d = detalhe341("06", "12345678");
    // The extra character goes in after position 84, inside the field at 83 to 85. What stood at
    // 109 moves to 110, so the occurrence 06 would be read as a blank and a 0.
    const QString comUmAMais = d.left(84) + QLatin1Char('7') + d.mid(84);
    const struct {
        // The rule holds for every kind of record tried here: a detail, a trailer with nothing
        // more than a blank at its end, and a type 4 record whose content is otherwise passed
        // over.
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {{header341(), comUmAMais, trailer341()},
         "Linha 2: o registro tem 401 caracteres e não 400: os campos depois do que sobra seriam lidos deslocados"},
        {{header341(), d, trailer341() + QLatin1Char(' ')},
         "Linha 3: o registro tem 401 caracteres e não 400: os campos depois do que sobra seriam lidos deslocados"},
        {{header341(), d, numerado400(Linha(400).em(1, "4"), 3) + QStringLiteral("00"), numerado400(trailer341(), 4)},
         "Linha 3: o registro tem 402 caracteres e não 400: os campos depois do que sobra seriam lidos deslocados"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno341(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
    }
    // The same detail without the extra character is read, which shows that the length alone
    // caused the refusal.
    TCobranca c;
    ASSERT_TRUE(LerRetorno341(c, {header341(), d, trailer341()}));
    EXPECT_EQ(c.Titulos().Count(), 1);
}

// DEL and the five bytes Windows-1252 leaves undefined are no characters of a record: in a
// name they would be read into it, in a blank passed over. Each is refused as the other
// control characters are, naming the line and the position; the characters beside them in
// the code page read.
TEST(Cnab400Banco341, DelAndTheUndefinedBytesAreRefused)
{
    // The records contain ASCII text alone, so toLatin1 gives one byte per character and byte
    // offsets match record positions.
    const QByteArray arquivo = (header341() + QStringLiteral("\r\n") + detalhe341("06", "12345678") + QStringLiteral("\r\n")
                                + trailer341() + QStringLiteral("\r\n"))
                                   .toLatin1();
    // Counted from 0: the header's 400 bytes plus its carriage return and line feed.
    const qsizetype detalhe = 402; // where the detail's bytes start
    for (const int byte : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        for (const int posicao : {327, 200}) { // in the payer's name; in a blank
            QByteArray b = arquivo;
            // Positions count from 1, hence the minus 1: position 327 of the detail is byte 402 +
            // 327 - 1 = 728.
            b[detalhe + posicao - 1] = char(byte);
            TCobranca c;
            EXPECT_EQ(mensagemDe([&] { LerRetorno341(c, LinhasArquivo::DoConteudo(b)); }), mensagemControle(2, byte, posicao))
                << byte << " at " << posicao;
            // The same character is put in a list of texts that did not pass through DoConteudo,
            // so the check has to cover both ways of handing lines to the reader.
            QStringList linhas{header341(), Linha(400).em(1, detalhe341("06", "12345678")).em(posicao, QString(QChar(byte))),
                               trailer341()};
            EXPECT_EQ(mensagemDe([&] { LerRetorno341(c, linhas); }), mensagemControle(2, byte, posicao))
                << byte << " at " << posicao << " as a text";
        }
    }
    // These are defined in Windows-1252, for example 0x80 as the euro sign and 0xA0 as the
    // no-break space, although they lie next to the refused ones.
    for (const int byte : {0x7E, 0x80, 0x8E, 0x9C, 0xA0}) {
        QByteArray b = arquivo;
        b[detalhe + 327 - 1] = char(byte);
        TCobranca c;
        ASSERT_TRUE(LerRetorno341(c, LinhasArquivo::DoConteudo(b))) << byte;
        // The name field has 30 positions, so a size of 30 shows that the byte became exactly one
        // character and was neither dropped nor expanded.
        EXPECT_EQ(c.Titulos().GetItem(0)->Sacado->Nome.size(), 30) << byte;
    }
}

} // namespace
