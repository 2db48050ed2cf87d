/*
 * Checks how bank 104's CNAB 400 files are written and read, one fixed-width 400-character line
 * per record. The first half builds a slip, wraps it in a TCobranca, has GerarRemessa104 fill a
 * list of lines and compares fields by position. The second half goes the other way: small
 * builders make a header, a detail and a trailer, and LerRetorno104 turns them into slips or
 * refuses them with an exact message. Records are numbered from 1 at 395-400, so a test that adds,
 * drops or repeats a record has to renumber those after it. The last of these positions matters
 * throughout: em() counts from 1 as the layout does, whereas mid() counts from 0.
 */
#include "boleto/BancoRegistro.h"
#include "boleto/CobrancaErro.h"
#include <QScopeGuard>
#include "boleto/cnab/Banco104Arquivos.h"
#include "tests/boleto/cnab/CnabTeste.h"

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::teste;

namespace {

// The carteira set here is what the remessa must show at 107-108, and the return fixture carries
// the same 14.
std::unique_ptr<TTitulo> titulo104()
{
    auto t = tituloCompleto(QStringLiteral("104"));
    t->Carteira = QStringLiteral("14");
    return t;
}

// Sets the layout before generating, and it stays set on c, so a test that has called this once
// may call GerarRemessa104 directly on the same object. The check inside is EXPECT because ASSERT
// cannot be used in a function that returns a value; a failed generation therefore still returns
// its lines, and callers that index them rely on enough being there.
QStringList remessa(TCobranca& c)
{
    c.LayoutArquivo = laCNAB400;
    QStringList linhas;
    EXPECT_TRUE(GerarRemessa104(c, linhas));
    return linhas;
}

// The slip is deliberately given values that disagree with the record's fixed fields, so a
// generator that started copying them from the slip would fail here. One slip yields three lines:
// header, detail and trailer.
TEST(Cnab400Banco104, HeaderDetailAndTrailer)
{
    auto t = titulo104();
    t->Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Juros de 1% ao mês")};
    t->TipoOcorrencia = toRemessaBaixar;  // the movement is always 01
    t->EspecieDocumento = edRecibo;       // the species always 09
    t->AceiteDocumento = adSim;           // the acceptance always N
    t->ValorDesconto = Currency::fromCentavos(100); // interest, discount, IOF and rebate always zeros
    auto c = cobrancaCom(*t);
    const QStringList l = remessa(*c);
    ASSERT_EQ(l.size(), 3);
    // The name has 25 characters and is padded to 30, so the expected header includes the five
    // blanks before position 77.
    const QString nome30 = esq(QStringLiteral("FRIGORIFICO SAO JOAO LTDA"), 30);
    // Numbers are filled with zeros on the left and texts with blanks on the right: account 56789
    // takes eleven positions from 31 as 00000056789, with its digit alone at 42. In the detail,
    // the two instructions are joined by two blanks, stripped of accents, put in capitals and cut
    // at 30: 24 characters, 2 blanks and only JURO of the second one. The value 0000000150075 is
    // in centavos, that is 1500.75.
    compararRegistro(l[0], Esperado()
        .em(1, "01REMESSA01").em(12, esq("COBRANCA", 15)).em(27, "1234").em(31, "00000056789").em(42, "0")
        .em(43, brancos(4)).em(47, nome30).em(77, "104").em(80, esq("C ECON FEDERAL", 15)).em(95, "150326")
        .em(101, brancos(289)).em(390, "00042").em(395, "000001").texto());
    // Nosso-número digit: mod 11 of 00000000012345678 is 9 (sum 156, remainder 2).
    compararRegistro(l[1], Esperado()
        .em(1, "1").em(2, "02").em(4, "12345678000195").em(18, "1234").em(22, "00000056789").em(33, "0")
        .em(34, brancos(2)).em(36, "00").em(38, esq("PED-1001", 25)).em(63, "0012345678").em(73, "9")
        .em(74, brancos(3)).em(77, "NAO RECEBER APOS 30 DIAS  JURO").em(107, "14").em(109, "01")
        .em(111, esq("PED-1001", 10)).em(121, "200326").em(127, "0000000150075").em(140, "104").em(143, "00000")
        .em(148, "09").em(150, "N").em(151, "180226").em(157, brancos(4)).em(161, zeros(13)).em(174, zeros(6))
        .em(180, zeros(13)).em(193, zeros(13)).em(206, zeros(13)).em(219, "01").em(221, "00012345678909")
        .em(235, esq("JOSE ACAO DA SILVA", 40)).em(275, esq("RUA DAS FLORES 123 AP 4", 40))
        .em(315, esq("CENTRO", 12)).em(327, "80010000").em(335, esq("CURITIBA", 15)).em(350, "PR")
        .em(352, zeros(6)).em(358, zeros(10)).em(368, brancos(22)).em(390, "00").em(392, "00").em(394, "1")
        .em(395, "000002").texto());
    // 1 + 393 + 6 makes the 400 characters. The trailer carries no totals, only its type and its
    // record number.
    compararRegistro(l[2], QStringLiteral("9") + brancos(393) + QStringLiteral("000003"));
}

TEST(Cnab400Banco104, FieldEdgeCases)
{
    auto t = titulo104();
    // The account field has eleven positions, so this value fits only because its first character
    // is a zero that can be dropped. The result keeps all the significant digits, 12345678901, in
    // both header and detail.
    t->Cedente->ContaBancaria->NumeroConta = QStringLiteral("012345678901"); // twelve positions, a leading zero
    t->Cedente->ContaBancaria->DigitoConta.clear();
    auto c = cobrancaCom(*t);
    const QStringList l = remessa(*c);
    // mid(30, 11) covers positions 31 to 41, and mid(41, 1) is position 42, where a missing
    // account digit becomes a blank and not a zero.
    EXPECT_EQ(l[0].mid(30, 11), QStringLiteral("12345678901"));
    EXPECT_EQ(l[0].mid(41, 1), QStringLiteral(" "));
    EXPECT_EQ(l[1].mid(21, 11), QStringLiteral("12345678901"));
    EXPECT_EQ(l[1].mid(32, 1), QStringLiteral(" "));
    EXPECT_EQ(l[1].mid(76, 30), brancos(30)); // no instructions
}

// Each record carries its own slip's instructions: none after some, and some again after none.
TEST(Cnab400Banco104, InstructionsAreEachSlipsOwn)
{
    auto t = titulo104();
    auto c = cobrancaCom(*t, 3);
    // The middle slip is left without instructions on purpose: text kept over from the first slip
    // would show up in l[2], and text appended to it would show up in l[3].
    c->Titulos().GetItem(0)->Instrucoes = {QStringLiteral("Protestar")};
    c->Titulos().GetItem(2)->Instrucoes = {QStringLiteral("Juros"), QStringLiteral("Multa")};
    const QStringList l = remessa(*c);
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1].mid(76, 30), esq(QStringLiteral("PROTESTAR"), 30));
    EXPECT_EQ(l[2].mid(76, 30), brancos(30));
    EXPECT_EQ(l[3].mid(76, 30), esq(QStringLiteral("JUROS  MULTA"), 30));
}

// The record's check digit is the bank's operation, whatever it was replaced by: its text, the
// refusal of one that does not fit, the message of one that is missing.
TEST(Cnab400Banco104, TheDigitIsTheBanksOperation)
{
    // This is the shared bank entry that the generator itself consults, not a copy, which is why
    // replacing its operation below changes what GerarRemessa104 writes.
    ClasseBanco& classe = *EncontrarClasseBanco(QStringLiteral("104"));
    const ClasseBanco::SlipFn propria = classe.CalcularDigitoNossoNumero;
    // Puts the original operation back when the test ends, even if an assertion or an exception
    // leaves it early. Without it, later tests in the same process would run with the replaced or
    // null operation.
    const auto restaurar = qScopeGuard([&] { classe.CalcularDigitoNossoNumero = propria; });
    auto t = titulo104();
    auto c = cobrancaCom(*t);
    // remessa generates again on each call, so the digit is computed anew and follows whichever
    // operation is in place. mid(72, 1) is position 73.
    EXPECT_EQ(remessa(*c)[1].mid(72, 1), QStringLiteral("9"));
    classe.CalcularDigitoNossoNumero = [](const TTitulo&) { return QStringLiteral("P"); };
    EXPECT_EQ(remessa(*c)[1].mid(72, 1), QStringLiteral("P"));
    // Two characters cannot go into the single position 73. The value is refused, not cut to "1",
    // and the message identifies the slip by both of its numbers. The layout needed by this direct
    // call was already set by remessa above.
    classe.CalcularDigitoNossoNumero = [](const TTitulo&) { return QStringLiteral("10"); };
    QStringList l;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c, l); }),
              QStringLiteral("O campo DigitoNossoNumero (posições 73 a 73) do registro de detalhe não comporta o valor "
                             "\"10\" - Nosso número: 12345678 / Seu número: PED-1001"));
    classe.CalcularDigitoNossoNumero = nullptr;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c, l); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 104 não está disponível"));
}

TEST(Cnab400Banco104, Refusals)
{
    QStringList l;
    auto t = titulo104();
    // A header field that does not fit names the header field alone.
    auto agencia = titulo104();
    agencia->Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("12345");
    auto cAgencia = cobrancaCom(*agencia);
    cAgencia->LayoutArquivo = laCNAB400;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*cAgencia, l); }),
              QStringLiteral("O campo CodigoAgencia (posições 27 a 30) do header de arquivo não comporta o valor \"12345\""));

    // The foreign slip comes second, so the header and the first detail are already in the list
    // when it is refused. That is why two lines remain in l: a refused generation does not empty
    // the list, and callers must not take its content for a complete file.
    auto outro = tituloCompleto(QStringLiteral("001"));
    auto c2 = cobrancaCom(*t);
    c2->Titulos().Add(*outro);
    c2->LayoutArquivo = laCNAB400;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c2, l); }),
              QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal (Nosso Número: 12345678)"));
    EXPECT_EQ(l.size(), 2);

    t->SeuNumero = QStringLiteral("PEDIDO-2026-1"); // fits 38-62; 111-120 keeps its first ten
    auto c3 = cobrancaCom(*t);
    c3->LayoutArquivo = laCNAB400;
    // l still holds the two lines of the refused generation. Finding the new number in l[1] shows
    // that the list is started afresh on each call, not appended to.
    ASSERT_TRUE(GerarRemessa104(*c3, l));
    EXPECT_EQ(l[1].mid(37, 25), QStringLiteral("PEDIDO-2026-1            "));
    EXPECT_EQ(l[1].mid(110, 10), QStringLiteral("PEDIDO-202"));
}

// The bank code is a parameter so that a header valid in everything else can name another bank.
// Its record number is fixed at 1.
QString header104(const char* banco = "104")
{
    return Linha(400).em(1, "02RETORNO01COBRANCA").em(47, "FRIGORIFICO SAO JOAO LTDA").em(77, banco)
        .em(80, "C ECON FEDERAL").em(95, "150326").em(390, "00042").em(395, "000001");
}

// A valid detail with record number 2, ready to follow the header directly. Each amount is
// different (250, 10, 20, 30, 40 and 50 centavos beside the 150075 of the slip), so two fields
// read from each other's positions cannot pass unnoticed. Tests damage one field by laying another
// em() over the finished line.
QString detalhe104(const char* ocorrencia)
{
    return Linha(400).em(1, "1").em(2, "01").em(4, "00012345678909").em(18, "1234").em(22, "00000056789")
        .em(33, "0").em(38, "PED-1001").em(63, "0012345678").em(80, ocorrencia).em(107, "14")
        .em(153, "0000000150075").em(176, "0000000000250").em(215, "0000000000010").em(228, "0000000000020")
        .em(241, "0000000000030").em(267, "0000000000040").em(280, "0000000000050").em(294, "200326")
        .em(325, "JOSE ACAO DA SILVA").em(395, "000002");
}

// Number 3 fits only a file with exactly one detail; longer files pass it through numerado400.
QString trailer104() { return Linha(400).em(1, "9").em(395, "000003"); }

TEST(Cnab400Banco104, ReadsHeaderAndDetail)
{
    TCobranca c;
    // Starts from the other layout to show that reading sets it, whatever the caller had there.
    c.LayoutArquivo = laCNAB240;
    ASSERT_TRUE(LerRetorno104(c, {header104(), detalhe104("021"), trailer104()}));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo, DataDe(2026, 3, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 1);
    const TTitulo& t = *c.Titulos().GetItem(0);
    EXPECT_EQ(t.Cedente->TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, QStringLiteral("00012345678909")); // a CPF in the mask's fourteen positions
    EXPECT_EQ(t.Cedente->Nome, QStringLiteral("FRIGORIFICO SAO JOAO LTDA"));
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, QStringLiteral("00000056789"));
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, QStringLiteral("0"));
    EXPECT_EQ(t.Cedente->CodigoCedente, QString()); // not copied from the account here
    // The slip's number keeps the blanks that fill its 25 positions, and so does the payer's name
    // below with its 30, whereas the header's company name comes back trimmed. Code comparing
    // these texts has to allow for the difference.
    EXPECT_EQ(t.SeuNumero, esq(QStringLiteral("PED-1001"), 25));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0012345678"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("021"));
    EXPECT_EQ(t.Carteira, QStringLiteral("14"));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(150075));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCentavos(250));
    EXPECT_EQ(t.ValorIOF, Currency::fromCentavos(10));
    EXPECT_EQ(t.ValorAbatimento, Currency::fromCentavos(20));
    EXPECT_EQ(t.ValorDesconto, Currency::fromCentavos(30));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCentavos(40));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCentavos(50));
    EXPECT_EQ(t.DataCredito, DataDe(2026, 3, 20));
    EXPECT_EQ(t.Sacado->Nome, esq(QStringLiteral("JOSE ACAO DA SILVA"), 30));
    EXPECT_EQ(t.Sacado->TipoInscricao, tiPessoaFisica); // the default: not read here
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
}

TEST(Cnab400Banco104, OccurrenceCodes)
{
    // Several codes share one type, such as 002, 023 and 024 for a slip written off. The last row
    // holds codes with no type of their own, which become toRetornoOutrasOcorrencias and are not
    // refused.
    const struct {
        const char* codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"001", toRetornoRegistroConfirmado}, {"002", toRetornoBaixado}, {"023", toRetornoBaixado},
        {"024", toRetornoBaixado}, {"003", toRetornoAbatimentoConcedido}, {"004", toRetornoAbatimentoCancelado},
        {"005", toRetornoVencimentoAlterado}, {"006", toRetornoDadosAlterados}, {"012", toRetornoDadosAlterados},
        {"030", toRetornoDadosAlterados}, {"020", toRetornoTituloEmSer}, {"021", toRetornoLiquidado},
        {"022", toRetornoLiquidado}, {"025", toRetornoProtestado}, {"026", toRetornoEncaminhadoACartorio},
        {"027", toRetornoProtestoSustado}, {"028", toRetornoProtestoOuSustacaoEstornado},
        {"029", toRetornoProtestoOuSustacaoEstornado}, {"031", toRetornoDebitoTarifas}, {"032", toRetornoDebitoTarifas},
        {"033", toRetornoBaixaOuLiquidacaoEstornada}, {"099", toRetornoRegistroRecusado},
        {"000", toRetornoOutrasOcorrencias}, {"013", toRetornoOutrasOcorrencias}, {"034", toRetornoOutrasOcorrencias},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, {header104(), detalhe104(caso.codigo), trailer104()}));
        EXPECT_EQ(c.Titulos().GetItem(0)->TipoOcorrencia, caso.tipo) << caso.codigo;
        // The code is kept as it was in the file, for unrecognised ones too. It is what still
        // tells 021 from 022 once both have become toRetornoLiquidado.
        EXPECT_EQ(c.Titulos().GetItem(0)->MotivoRejeicaoComando, QLatin1String(caso.codigo));
    }
}

TEST(Cnab400Banco104, CreditDateYearPivot)
{
    // The two-digit year is split between 69 and 70: 70 gives 1970 and 69 gives 2069. Six zeros
    // mean no credit date and give 0, not an error.
    const struct {
        const char* texto;
        TDateTime data;
    } casos[] = {{"010170", DataDe(1970, 1, 1)}, {"311269", DataDe(2069, 12, 31)}, {"000000", 0}};
    for (const auto& caso : casos) {
        TCobranca c;
        // The second em() writes over the fixture's own date at 294-299 and leaves the rest of the
        // detail valid.
        const QString d = Linha(400).em(1, detalhe104("021")).em(294, caso.texto);
        ASSERT_TRUE(LerRetorno104(c, {header104(), d, trailer104()}));
        EXPECT_EQ(c.Titulos().GetItem(0)->DataCredito, caso.data) << caso.texto;
    }
}

TEST(Cnab400Banco104, ReturnRefusals)
{
    const struct {
        bool (*ler)(TCobranca&, const LinhasArquivo&);
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {&LerRetornoCNAB400, {}, "O retorno está vazio. Não há dados para processar"},
        {&LerRetornoCNAB400, {Linha(240).em(1, "10400000"), trailer104()},
         "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes, no header de arquivo na linha 1"},
        {&LerRetorno104, {Linha(400).em(1, "02RETORNO01COBRANCX"), trailer104()},
         "r.ret não é um arquivo de retorno de cobrança com layout CNAB400: o header de arquivo na linha 1 não começa com "
         "02RETORNO01COBRANCA"},
        {&LerRetorno104, {header104("341"), trailer104()},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal: o header de arquivo na linha 1 traz o banco "
         "341 nas posições 77 a 79"},
        {&LerRetorno104, {QString(), header104("1O4"), trailer104()},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal: o header de arquivo na linha 2 traz o banco "
         "1O4 nas posições 77 a 79"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { caso.ler(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
    }
}

// Every record carries its number at 395-400, 1 for the header: a record lost anywhere shows
// as the first number missing, where the reader used to pass over what was not there.
TEST(Cnab400Banco104, AReturnThatLostARecordIsRefused)
{
    const QString h = header104(), d1 = detalhe104("021"), t = trailer104();
    const QString d2 = numerado400(detalhe104("021"), 3);
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"a detail lost in the middle", {h, d1, numerado400(d1, 4), numerado400(t, 5)},
         "O arquivo de retorno r.ret está incompleto: falta o registro 3 (a linha 3 traz o registro 4)"},
        {"a detail lost just before the trailer", {h, d1, d2, numerado400(t, 5)},
         "O arquivo de retorno r.ret está incompleto: falta o registro 4 (a linha 4 traz o registro 5)"},
        {"the trailer lost", {h, d1, d2},
         "O arquivo de retorno r.ret está incompleto: falta o registro 4, e o arquivo termina sem o trailer de arquivo"},
        {"a record given twice", {h, d1, d1, numerado400(t, 4)},
         "O arquivo de retorno r.ret tem registros fora de ordem: a linha 3 traz o registro 2, e o esperado era o 3"},
        {"a detail without its number", {h, Linha(400).em(1, d1).em(395, "      "), t},
         "Linha 2: o campo sequencial do registro (posições 395 a 400) do registro de detalhe não é válido: \"      \""},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
    }
}

// A record holds no control character: a tab in place of blanks shortens a detail, and a
// control byte in place of a character keeps its length, and either would be read as
// something the bank did not write.
TEST(Cnab400Banco104, AControlCharacterInARecordIsRefused)
{
    const QString d = detalhe104("021");
    // In the tab row, left(299) keeps positions 1 to 299 and mid(307) resumes at 308, so one tab
    // stands for eight blanks and the line has 393 characters. The message is still about the
    // character and not the length, so control characters are looked for first. Likewise, the
    // header whose first position is damaged is reported for that byte, not for its opening text.
    const struct {
        const char* caso;
        QStringList linhas;
        QString mensagem;
    } casos[] = {
        {"a tab in place of the detail's blanks at 300-307", {header104(), d.left(299) + u'\t' + d.mid(307), trailer104()},
         mensagemControle(2, 0x0009, 300)},
        {"a control byte in place of a character", {header104(), Linha(400).em(1, d).em(160, QStringLiteral("\x02")), trailer104()},
         mensagemControle(2, 0x0002, 160)},
        {"a control byte in the header", {Linha(400).em(1, header104()).em(1, QStringLiteral("\x1b")), d, trailer104()},
         mensagemControle(1, 0x001b, 1)},
        {"a control byte in the trailer", {header104(), d, Linha(400).em(1, trailer104()).em(2, QStringLiteral("\x1a"))},
         mensagemControle(3, 0x001a, 2)},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), caso.mensagem) << caso.caso;
    }
    // The same detail, undamaged, is read. This shows that the refusals above come from the
    // control characters alone.
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, {header104(), d, trailer104()}));
    EXPECT_EQ(c.Titulos().Count(), 1);
}

// Blank lines before the header are passed over, as between the records, and the lines keep
// their numbers.
TEST(Cnab400Banco104, BlankLinesBeforeTheHeaderArePassedOver)
{
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, {QString(), brancos(400), header104(), detalhe104("021"), trailer104()}));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos().GetItem(0)->ValorDocumento, Currency::fromCentavos(150075));
    c.NomeArquivo = QStringLiteral("r.ret");
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {QString(), header104(), numerado400(detalhe104("021"), 3), trailer104()}); }),
              QStringLiteral("O arquivo de retorno r.ret está incompleto: falta o registro 2 (a linha 3 traz o registro 3)"));
}

TEST(Cnab400Banco104, AWholeReturnIsRead)
{
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, {header104(), detalhe104("021"), QString(), numerado400(detalhe104("002"), 3),
                                  numerado400(trailer104(), 4)}));
    ASSERT_EQ(c.Titulos().Count(), 2);
    EXPECT_EQ(c.Titulos().GetItem(0)->TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(c.Titulos().GetItem(1)->TipoOcorrencia, toRetornoBaixado);
}

// Bank 104's CNAB 400 return holds details and its trailer only after its header: any other
// record type is refused, naming the line, where a damaged detail used to vanish. Its nosso
// número is digits, blanks around them at most.
TEST(Cnab400Banco104, RecordsAndNumbersAreThoseOfTheLayout)
{
    const QString d = detalhe104("021"), t = numerado400(trailer104(), 4);
    // Each altered record keeps the correct number 3, so its type is the only thing that can be
    // refused. "0" is among them because a record of the header's type is accepted only once, at
    // the start.
    for (const char* tipo : {"4", "5", "7", "0"}) {
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {header104(), d, numerado400(Linha(400).em(1, d).em(1, tipo), 3), t}); }),
                  QStringLiteral("Linha 3: o registro de tipo \"%1\" (posição 1) não é um registro do retorno do banco 104, "
                                 "que traz depois do header só registros dos tipos 1 e 9")
                      .arg(QLatin1String(tipo)));
    }
    // A letter and a blank between digits are both refused, so an inner blank is not closed up
    // into a shorter number.
    for (const char* nosso : {"00123X5678", "0012 45678"}) {
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {header104(), Linha(400).em(1, d).em(63, nosso), trailer104()}); }),
                  QStringLiteral("Linha 2: o campo NossoNumero (posições 63 a 72) do registro de detalhe não é válido: \"%1\"")
                      .arg(QLatin1String(nosso)));
    }
    // A different number made only of digits passes through the same overlay and is read with its
    // leading zeros, as text of ten characters.
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, {header104(), Linha(400).em(1, d).em(63, "0012345679"), trailer104()}));
    EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QStringLiteral("0012345679"));
}

// The carteira is a number of the record: a letter in it is refused naming the line, where it
// would be read into the slip as text.
TEST(Cnab400Banco104, ACarteiraWithALetterIsRefused)
{
    const QString d = detalhe104("021");
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {header104(), Linha(400).em(1, d).em(107, "1A"), trailer104()}); }),
              QStringLiteral("Linha 2: o campo Carteira (posições 107 a 108) do registro de detalhe não é válido: \"1A\""));
    // The same object is used after a refused read, and the slip at index 0 is the one from this
    // file.
    ASSERT_TRUE(LerRetorno104(c, {header104(), Linha(400).em(1, d).em(107, "12"), trailer104()}));
    EXPECT_EQ(c.Titulos().GetItem(0)->Carteira, QStringLiteral("12"));
}

// The trailer ends the file: a detail after it would report its payment once more.
TEST(Cnab400Banco104, NothingIsReadAfterTheFileTrailer)
{
    const QStringList retorno{header104(), detalhe104("021"), trailer104()};
    TCobranca c;
    // The extra detail carries number 4, the next in sequence, so the numbering check has nothing
    // to object to and the refusal rests on its place after the trailer. retorno is copied before
    // << because that operator changes the list it is applied to.
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, QStringList(retorno) << numerado400(detalhe104("021"), 4)); }),
              QStringLiteral("Linha 4: o trailer de arquivo da linha 3 termina o arquivo, e depois dele só pode haver "
                             "linhas em branco"));
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, QStringList(retorno) << QString() << numerado400(trailer104(), 4)); }),
              QStringLiteral("Linha 5: o trailer de arquivo da linha 3 termina o arquivo, e depois dele só pode haver "
                             "linhas em branco"));
    ASSERT_TRUE(LerRetorno104(c, QStringList(retorno) << QString() << brancos(400)));
    EXPECT_EQ(c.Titulos().Count(), 1);
}

} // namespace
