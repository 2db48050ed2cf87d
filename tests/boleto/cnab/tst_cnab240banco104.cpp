/*
 * Tests bank 104's CNAB 240 layout in both directions. The remittance tests build slips, change a
 * field or two and compare fixed positions of the lines GerarRemessa104 writes: file header, lot
 * header, a P and a Q segment per slip, two trailers. The return tests put files together from
 * small line builders, give them to the reader and check the slips read or the text of the error
 * thrown, which mensagemDe captures. Positions in builders and messages count from 1, string and
 * list indexes from 0, so a line named in a message is its index plus 1.
 */
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "tests/boleto/cnab/CnabTeste.h"
#include <algorithm>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::teste;

namespace {

// Gives the caller a complete slip of its own, held by unique_ptr, so a test can change one field
// and leave the others at the values the expected records are built from. The bank code is passed
// in because the writer refuses a slip of another bank, as Refusals shows with 341.
std::unique_ptr<TTitulo> titulo104() { return tituloCompleto(QStringLiteral("104")); }

// Sets the layout before the call, since the writer goes by it and returns false for laOutro. The
// result is checked with EXPECT_TRUE because an ASSERT macro returns without a value and compiles
// only in a void function. The list is returned even after a failed check, so
// EveryRecordOfTwoSlips asserts its size before indexing it.
QStringList remessa(TCobranca& c)
{
    c.LayoutArquivo = laCNAB240;
    QStringList linhas;
    EXPECT_TRUE(GerarRemessa104(c, linhas));
    return linhas;
}

// The name has 25 characters and the field is 30 wide in both headers, at 73 to 102 of the file
// header and 74 to 103 of the lot header. The 5 blanks belong to the expected text, so the field
// after them starts at its own position.
const QString kNome30 = esq(QStringLiteral("FRIGORIFICO SAO JOAO LTDA"), 30);

TEST(Cnab240Banco104, EveryRecordOfTwoSlips)
{
    auto t = titulo104();
    auto c = cobrancaCom(*t, 2);
    const QStringList l = remessa(*c);
    // Two slips give 8 lines: file header, lot header, P and Q for each slip, lot trailer and file
    // trailer. This has to be an ASSERT, as the indexes up to l[7] below would run past the end of
    // a shorter list.
    ASSERT_EQ(l.size(), 8);

    // The agency-account digit: mod 11 of 01234000000056789 is 9 (sum 200, remainder 2).
    compararRegistro(l[0], Esperado()
        .em(1, "104").em(4, "0000").em(8, "0").em(9, brancos(9)).em(18, "2").em(19, "12345678000195")
        .em(33, "0000000000123456").em(49, brancos(4)).em(53, "01234").em(58, "5").em(59, "000000056789")
        .em(71, "0").em(72, "9").em(73, kNome30).em(103, esq("CAIXA ECONOMICA FEDERAL", 30)).em(133, brancos(10))
        .em(143, "1").em(144, "15032026").em(152, "120000").em(158, "000042").em(164, "030").em(167, "00000")
        .em(172, brancos(20)).em(192, brancos(20)).em(212, brancos(29)).texto());

    // The document number has 15 digits here, at 19 to 33, against 14 in the file header, so the
    // fields after it sit one position further right: the agency-account digit is at 73, not 72.
    // That digit uses the weights 2 to 9 from the right, starting again after 9: the digits 56789
    // add 130 and 1234 add 70, and 200 leaves 2, so the digit is 11 - 2 = 9.
    compararRegistro(l[1], Esperado()
        .em(1, "104").em(4, "0001").em(8, "1").em(9, "R").em(10, "01").em(12, "00").em(14, "020").em(17, " ")
        .em(18, "2").em(19, "012345678000195").em(34, "0000000000123456").em(50, brancos(4)).em(54, "01234")
        .em(59, "5").em(60, "000000056789").em(72, "0").em(73, "9").em(74, kNome30).em(104, brancos(40))
        .em(144, brancos(40)).em(184, "00000042").em(192, "15032026").em(200, brancos(8)).em(208, brancos(33))
        .texto());

    // Slip i has its P segment at l[2 + 2 * i] and its Q at l[3 + 2 * i], while the record numbers
    // at 9 to 13 run on through the lot: 1 and 2 for the first slip, 3 and 4 for the second. A
    // change that adds a segment per slip has to move both the indexes and these numbers.
    for (int i = 0; i < 2; ++i) {
        // Amounts are cents without a separator in 15 digits, so 1500.75 is 000000000150075 at 86
        // to 100. The second slip's nosso número is one more than the first's, which shows that
        // each P segment takes the number of its own slip. The codes 3 and 2 with zero days, at
        // 221 and 224, are those of the unaltered slip; SegmentPVariants changes them.
        const QString p = Esperado()
            .em(1, "104").em(4, "0001").em(8, "3").em(9, i == 0 ? "00001" : "00003").em(14, "P").em(15, " ")
            .em(16, "01").em(18, "01234").em(23, "5").em(24, "000000056789").em(36, "0").em(37, "9")
            .em(38, brancos(9)).em(47, i == 0 ? "00012345678" : "00012345679").em(58, "1").em(59, "1").em(60, "1").em(61, "22")
            .em(63, "000PED-1001").em(74, brancos(4)).em(78, "20032026").em(86, "000000000150075")
            .em(101, "00000").em(106, " ").em(107, "02").em(109, "N").em(110, "18022026").em(118, "1")
            .em(119, "00000000").em(127, "000000000000050").em(142, "0").em(143, zeros(8)).em(151, zeros(15))
            .em(166, zeros(15)).em(181, zeros(15)).em(196, esq("PED-1001", 25)).em(221, "3").em(222, "00")
            .em(224, "2").em(225, "000").em(228, "09").em(230, brancos(10)).em(240, " ").texto();
        compararRegistro(l[2 + 2 * i], p);
        // The Q segment repeats the movement code 01 of its P segment and carries the payer. The
        // kind at 18 is 1 for a CPF, whose 11 digits are filled with 4 zeros on the left to take
        // up the 15 positions from 19 to 33.
        const QString q = Esperado()
            .em(1, "104").em(4, "0001").em(8, "3").em(9, i == 0 ? "00002" : "00004").em(14, "Q").em(15, " ")
            .em(16, "01").em(18, "1").em(19, "000012345678909").em(34, esq("JOSE ACAO DA SILVA", 40))
            .em(74, esq("RUA DAS FLORES 123 AP 4", 40)).em(114, esq("CENTRO", 15)).em(129, "80010000")
            .em(137, esq("CURITIBA", 15)).em(152, "PR").em(154, "0").em(155, zeros(15)).em(170, brancos(40))
            .em(210, brancos(3)).em(213, brancos(20)).em(233, brancos(8)).texto();
        compararRegistro(l[3 + 2 * i], q);
    }

    // The lot trailer counts the lot header and itself with the segments: 1 + 4 + 1 = 6. The file
    // trailer after it counts the two file records as well, 6 + 2 = 8, and one lot. Another
    // segment per slip would change both record counts.
    compararRegistro(l[6], Esperado()
        .em(1, "104").em(4, "0001").em(8, "5").em(9, brancos(9)).em(18, "000006").em(24, zeros(6))
        .em(30, zeros(17)).em(47, brancos(23)).em(70, zeros(6)).em(76, zeros(17)).em(93, brancos(31))
        .em(124, brancos(117)).texto());
    compararRegistro(l[7], Esperado()
        .em(1, "104").em(4, "9999").em(8, "9").em(9, brancos(9)).em(18, "000001").em(24, "000008")
        .em(30, brancos(6)).em(36, brancos(205)).texto());
}

TEST(Cnab240Banco104, SegmentPVariants)
{
    // Each row alters one slip and gives the first position to compare; the length of the expected
    // text sets how far the comparison goes, often across several fields. The lambdas capture
    // nothing, which lets them convert to the plain function pointer. Neighbouring literals such
    // as "1" "21032026" are joined by the compiler before the + with a QString, where adding two
    // char pointers would not compile.
    const struct {
        const char* caso;
        void (*alterar)(TTitulo&);
        int posicao;
        // A protest date 30.75 days after the due date gives 130, code 1 and 30 days: the part of
        // a day is dropped. A write-off 15 days after gives 1015, code 1 and 015, and one before
        // the due date gives 2000, not a negative count. The short seu número is filled with zeros
        // on the left at 63 but with blanks on the right at 196; the 3 after it is position 221,
        // which shows that the field ends at 220.
        QString esperado;
    } casos[] = {
        {"no interest", [](TTitulo& t) { t.ValorMoraJuros = Currency(); }, 118, "4" + zeros(8) + zeros(15)},
        {"interest with date", [](TTitulo& t) { t.ValorMoraJuros = Currency::fromCentavos(123); t.DataMoraJuros = DataDe(2026, 3, 21); },
         118, "1" "21032026" + zeros(12) + "123"},
        {"interest without date", [](TTitulo&) {}, 118, "1" + zeros(8) + zeros(13) + "50"},
        {"no discount", [](TTitulo&) {}, 142, "0" + zeros(8) + zeros(15)},
        {"discount with date", [](TTitulo& t) { t.ValorDesconto = Currency::fromCentavos(200); t.DataDesconto = DataDe(2026, 3, 10); },
         142, "1" "10032026" + zeros(12) + "200"},
        {"discount without date", [](TTitulo& t) { t.ValorDesconto = Currency::fromCentavos(200); }, 142, "1" + zeros(8) + zeros(12) + "200"},
        {"protest on the due date", [](TTitulo& t) { t.DataProtesto = t.DataVencimento; }, 221, "300"},
        {"protest 30 days after", [](TTitulo& t) { t.DataProtesto = t.DataVencimento + 30.75; }, 221, "130"},
        {"write-off 15 days after", [](TTitulo& t) { t.DataBaixa = t.DataVencimento + 15; }, 224, "1015"},
        {"write-off before the due date", [](TTitulo& t) { t.DataBaixa = t.DataVencimento - 5; }, 224, "2000"},
        {"three-letter seu numero", [](TTitulo& t) { t.SeuNumero = QStringLiteral("abc"); }, 63, "00000000ABC"},
        {"seu numero again", [](TTitulo& t) { t.SeuNumero = QStringLiteral("abc"); }, 196, esq("ABC", 25) + "3"},
        {"bank issues", [](TTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 61, "11"},
        {"bank reissues", [](TTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 61, "41"},
        {"bank does not reissue", [](TTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, 61, "52"},
        {"receipt", [](TTitulo& t) { t.EspecieDocumento = edRecibo; t.AceiteDocumento = adSim; }, 107, "17A"},
        {"cheque", [](TTitulo& t) { t.EspecieDocumento = edCheque; }, 107, "01"},
        {"instalment", [](TTitulo& t) { t.EspecieDocumento = edParcelaConsorcio; }, 107, "22"},
        {"rent", [](TTitulo& t) { t.EspecieDocumento = edAluguel; }, 107, "99"},
        {"warrant", [](TTitulo& t) { t.EspecieDocumento = edWarrant; }, 107, "99"},
    };
    // A new slip for each row keeps one row's change out of the next. The change is made before
    // the collection is built and written. Index 2 of the lines is the P segment, after the two
    // headers, and the - 1 in mid turns the row's position into an index.
    for (const auto& caso : casos) {
        auto t = titulo104();
        caso.alterar(*t);
        auto c = cobrancaCom(*t);
        const QString p = remessa(*c)[2];
        EXPECT_EQ(p.mid(caso.posicao - 1, caso.esperado.size()), caso.esperado) << caso.caso;
    }
}

TEST(Cnab240Banco104, TestRemittanceHeader)
{
    auto t = titulo104();
    auto c = cobrancaCom(*t);
    c->TipoMovimento = tmRemessaTeste;
    // Index 191 is position 192. The 13 characters of the mark and 7 blanks fill the same 20
    // positions that EveryRecordOfTwoSlips expects blank in an ordinary remittance, so a program
    // reading the header can tell the two apart there.
    EXPECT_EQ(remessa(*c)[0].mid(191, 20), QStringLiteral("REMESSA-TESTE") + brancos(7));
}

TEST(Cnab240Banco104, MovementCodes)
{
    // A null codigo marks an occurrence without a remittance code, which must end in an error and
    // not in a record with a made-up code. toRetornoRegistroConfirmado is among them because it
    // belongs to returns. Two occurrences share code 31, so a code cannot in general be turned
    // back into one occurrence.
    const struct {
        TTipoOcorrencia ocorrencia;
        const char* codigo;
    } casos[] = {
        {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"},
        {toRemessaDebitarEmConta, nullptr}, {toRemessaAlterarNumeroControle, nullptr},
        {toRemessaOutrasOcorrencias, nullptr}, {toRetornoRegistroConfirmado, nullptr},
    };
    for (const auto& caso : casos) {
        auto t = titulo104();
        t->TipoOcorrencia = caso.ocorrencia;
        auto c = cobrancaCom(*t);
        c->LayoutArquivo = laCNAB240;
        QStringList l;
        if (caso.codigo) {
            // The code stands at 16 and 17, index 15, of both segments of the slip, l[2] being the
            // P and l[3] the Q, and the two have to agree. The ASSERT ends the test before the
            // indexes are used if nothing was written.
            ASSERT_TRUE(GerarRemessa104(*c, l));
            EXPECT_EQ(l[2].mid(15, 2), QLatin1String(caso.codigo));
            EXPECT_EQ(l[3].mid(15, 2), QLatin1String(caso.codigo));
        } else {
            // mensagemDe runs the call and returns the text of the error it throws. The text ends
            // with both numbers of the slip, which pick it out in a collection of many.
            EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c, l); }),
                      QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PED-1001"))
                << caso.ocorrencia;
        }
    }
}

TEST(Cnab240Banco104, Refusals)
{
    // One list serves the refusals in turn, so the checks on it depend on their order: it has to
    // be still empty after the first two, and the third is the first to leave lines in it.
    QStringList l;
    TCobranca vazia;
    vazia.LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(vazia, l); }), QStringLiteral("Não há títulos para gerar remessa"));

    auto outro = tituloCompleto(QStringLiteral("341"));
    auto c = cobrancaCom(*outro);
    c->LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c, l); }),
              QStringLiteral("O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"));
    EXPECT_TRUE(l.isEmpty()); // refused before the headers

    auto t = titulo104();
    auto c2 = cobrancaCom(*t);
    c2->Titulos().Add(*outro);
    c2->LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c2, l); }),
              QStringLiteral("O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"));
    // The first slip, of bank 104, has been written by the time the second is refused, so the bank
    // is checked again slip by slip. The writer does not take lines back on an error: the list
    // holds a usable remittance only when the call has returned true.
    EXPECT_EQ(l.size(), 4); // headers and the first slip's segments

    // The cast gives a value for which the writer has no issue code; it is refused by name rather
    // than written with a default. The slip keeps this value, which matters again at the end of
    // the test, where it is added to outroLayout.
    t->EmissaoBoleto = TEmissaoBoleto(7);
    auto c3 = cobrancaCom(*t);
    c3->LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c3, l); }),
              QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: 12345678 / Seu número: PED-1001"));

    // A day count longer than its field keeps its right-most digits: 120 days write "1", "20".
    auto t4 = titulo104();
    t4->DataProtesto = t4->DataVencimento + 120;
    // The write-off field has 3 digits, one more than that of the protest, so 1005 days give the
    // code 1 followed by 005. Both dates go on one slip because their fields stand side by side,
    // at 221 to 223 and 224 to 227.
    t4->DataBaixa = t4->DataVencimento + 1005;
    auto c4 = cobrancaCom(*t4);
    c4->LayoutArquivo = laCNAB240;
    ASSERT_TRUE(GerarRemessa104(*c4, l));
    EXPECT_EQ(l[2].mid(220, 3), QStringLiteral("120"));
    EXPECT_EQ(l[2].mid(223, 4), QStringLiteral("1005"));

    // A protest date beyond any calendar is refused, not turned into a count of days.
    auto t5 = titulo104();
    // 1e308 is finite, so a test for infinity or NaN alone would let it pass, and converting such
    // a double to an integer is undefined behaviour in C++. The refusal has to come from the range
    // of years, before a count of days is made.
    t5->DataProtesto = 1e308;
    auto c5 = cobrancaCom(*t5);
    c5->LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c5, l); }),
              QStringLiteral("Data fora do calendário: os anos vão de 1 a 9999"));

    TCobranca outroLayout;
    // A layout the writer does not produce is answered by false, not by an error. The slip added
    // still has the issue value 7 that was refused above under CNAB 240, so the plain false also
    // shows that the layout is decided before that field is looked at.
    outroLayout.LayoutArquivo = laOutro;
    outroLayout.Titulos().Add(*t);
    l = QStringList{QStringLiteral("x")};
    EXPECT_FALSE(GerarRemessa104(outroLayout, l));
}

TEST(Cnab240Banco104, RecordNumberBeyondItsFieldIsRefused)
{
    // Record numbers in the lot have five digits: the Q segment of slip 50,000 would be 100,000.
    auto t = titulo104();
    TCobranca c;
    c.LayoutArquivo = laCNAB240;
    for (int i = 0; i < 50000; ++i) {
        // The numbers run from 12295679 to 12345678, so the one in the message can belong to the
        // last slip alone. Slip n takes the record numbers 2n - 1 and 2n: the P of slip 50000 gets
        // 99999, the largest that fits in five digits, and its Q is the first that does not.
        t->NossoNumero = QString::number(12345678 - 49999 + i); // each once, the last 12345678
        c.Titulos().Add(*t);
    }
    QStringList l;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa104(c, l); }),
              QStringLiteral("O campo numero do registro no lote (posições 9 a 13) do segmento Q não comporta o valor 100000"
                             " - Nosso número: 12345678 / Seu número: PED-1001"));
    // That is 2 headers, 99998 segments of the whole slips and one P, 100001 lines. The number is
    // checked while the record is being built, so the Q does not reach the list, but the P of the
    // same slip is already in it.
    EXPECT_EQ(l.size(), 2 + 2 * 49999 + 1); // up to the P segment of the last slip
}

// --- Return files

QString headerArquivo(const char* posicao143 = "2")
{
    // A Linha starts as blanks and em writes a text from the position given, so a field left out
    // reads as blank. The parameter lets a test put another code at 143: 2 marks a return, and the
    // remittance header has 1 there. Nothing is set after 143, so this header is 143 characters
    // long once its trailing blanks are cut, a length later tests rely on.
    return Linha(240).em(1, "104").em(4, "0000").em(8, "0").em(18, "2").em(19, "12345678000195")
        .em(33, "0000000000123456").em(53, "01234").em(58, "5").em(59, "000000056789").em(71, "0")
        .em(73, "FRIGORIFICO SAO JOAO LTDA").em(143, posicao143);
}

// The first 8 characters are bank 104, lot 0001 and record type 1. T01 at 9 to 11 is what the
// reader demands of a lot of a collection return. The file number 42 and the file date that a read
// leaves in the collection come from this record, at 184 and 192.
QString headerLote() { return Linha(240).em(1, "10400011").em(9, "T01").em(184, "00000042").em(192, "15032026"); }

QString segmentoT(const char* ocorrencia, const char* nossoNumero)
{
    // The text at position 1 gives the bank, the lot, record type 3, record number 00001, the
    // letter T and a blank. segmentoU has number 00002, so one pair can stand in a file as it is,
    // while longer lots need numerado. A nosso número with fewer than 10 characters leaves blanks
    // after it in its field.
    return Linha(240).em(1, "1040001300001T ").em(16, ocorrencia).em(47, nossoNumero).em(59, "000PED-1001")
        .em(74, "20032026").em(82, "000000000150075").em(133, "1").em(134, "000012345678909")
        .em(149, "JOSE ACAO DA SILVA").em(199, "000000000000250").em(214, "A1B2C3D4E5");
}

QString segmentoU(const char* juros)
{
    // The amounts differ from one another, 20, 30, 40, 50 and 60 cents besides the interest, so a
    // field read from another's position shows in a test. The interest is a parameter because
    // tests use it as a mark, to tell which U segment ended up in which slip.
    return Linha(240).em(1, "1040001300002U ").em(18, juros).em(33, "000000000000020").em(48, "000000000000030")
        .em(63, "000000000000040").em(108, "000000000000050").em(123, "000000000000060").em(146, "21032026");
}

QString numerado(const QString& segmento, int numero)
{
    // Writes over positions 9 to 13 and leaves the rest of the segment as it was: 3 becomes 00003.
    // An empty line given to it would come out as a record, so blank lines must be kept away from
    // it, as retorno240 does.
    return Linha(240).em(1, segmento).em(9, QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')));
}

// The lot's records (its header and trailer included) at 18-23; the file's at 24-29.
QString trailerLote(int registros)
{
    // Type 5 in lot 0001 of bank 104. The count is written as given and not worked out from any
    // lines, so that a test can ask for a wrong one.
    return Linha(240).em(1, "10400015").em(18, QStringLiteral("%1").arg(registros, 6, 10, QLatin1Char('0')));
}

// Takes the records first and the lots second, the reverse of their order in the line:
// trailerArquivo(12, 2) writes 000002 at 18 and 000012 at 24. A caller that swaps them makes a
// trailer the reader refuses.
QString trailerArquivo(int registros, int lotes = 1)
{
    return Linha(240).em(1, "10499999").em(18, QStringLiteral("%1").arg(lotes, 6, 10, QLatin1Char('0')))
        .em(24, QStringLiteral("%1").arg(registros, 6, 10, QLatin1Char('0')));
}

// trimmed takes off tabs as well as blanks, so a line of both is blank here, as it has to be for
// the reader; otherwise retorno240 would number a line that the reader passes over. A null string
// is blank too.
bool emBranco(const QString& linha) { return linha.trimmed().isEmpty(); }

// A whole return of one lot: the headers, the segments numbered 1, 2, 3 in their order, and the
// two trailers with their counts. Blank lines are kept, and neither numbered nor counted.
QStringList retorno240(const QStringList& segmentos)
{
    QStringList linhas{headerArquivo(), headerLote()};
    int numero = 0;
    for (const QString& s : segmentos)
        linhas << (emBranco(s) ? s : numerado(s, ++numero));
    return linhas << trailerLote(numero + 2) << trailerArquivo(numero + 4);
}

TEST(Cnab240Banco104, ReadsHeadersAndAPairOfSegments)
{
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, {headerArquivo(), headerLote(), segmentoT("06", "0000001234"),
                                  segmentoU("000000000000010"), trailerLote(4), trailerArquivo(6)}));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.DataArquivo, DataDe(2026, 3, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 1);
    const TTitulo& t = *c.Titulos().GetItem(0);
    // The assignor and the account stand in the file header, yet they are checked on the slip,
    // where the reader has to put them. Codes stay text with their leading zeros: 01234 and
    // 000000056789 would lose digits if they were kept as numbers.
    EXPECT_EQ(t.Cedente->TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(t.Cedente->CodigoCedente, QStringLiteral("0000000000123456"));
    EXPECT_EQ(t.Cedente->Nome, QStringLiteral("FRIGORIFICO SAO JOAO LTDA"));
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoAgencia, QStringLiteral("5"));
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, QStringLiteral("000000056789"));
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, QStringLiteral("0"));
    // From here to the rejection reason the values come from the T segment. Code 06 at 16 becomes
    // toRetornoLiquidado, and 000000000150075 at 82 is taken as cents, which gives 1500.75.
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000001234"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("000PED-1001"));
    EXPECT_EQ(t.DataVencimento, DataDe(2026, 3, 20));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(150075));
    EXPECT_EQ(t.Sacado->TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado->NumeroCPFCGC, QStringLiteral("00012345678909")); // a CPF in the mask's fourteen positions
    EXPECT_EQ(t.Sacado->Nome, QStringLiteral("JOSE ACAO DA SILVA"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCentavos(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("A1B2C3D4E5"));
    // The rest comes from the U segment and has to land on the slip that the T segment began. The
    // credit date is one day after the due date, so taking one for the other would show.
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCentavos(10));
    EXPECT_EQ(t.ValorDesconto, Currency::fromCentavos(20));
    EXPECT_EQ(t.ValorAbatimento, Currency::fromCentavos(30));
    EXPECT_EQ(t.ValorIOF, Currency::fromCentavos(40));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::fromCentavos(50));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCentavos(60));
    EXPECT_EQ(t.DataCredito, DataDe(2026, 3, 21));
}

TEST(Cnab240Banco104, SegmentsMakeSlips)
{
    // The nosso número marks the T segments, and the interest of 11 or 22 cents marks the U
    // segments. A U joined to the wrong T would give a pair of values that is not in the table.
    const QString T1 = segmentoT("02", "0000000001"), T2 = segmentoT("09", "0000000002");
    const QString U1 = segmentoU("000000000000011"), U2 = segmentoU("000000000000022");
    const struct {
        const char* caso;
        QStringList detalhes;
        QStringList nossos;  // NossoNumero of each slip read
        QList<int> juros;    // its ValorMoraJuros in cents
    } casos[] = {
        {"T U T U", {T1, U1, T2, U2}, {"0000000001", "0000000002"}, {11, 22}},
        {"a blank line", {T1, QString(), U1}, {"0000000001"}, {11}},
        {"a line of blanks and tabs", {T1, QStringLiteral("  \t   "), U1}, {"0000000001"}, {11}},
    };
    for (const auto& caso : casos) {
        // The blank line goes into the file without a record number, so the T is record 1 and the
        // U after the blank is record 2. A reader that counted the blank as a record would expect
        // 3 there and refuse the file.
        const QStringList linhas = retorno240(caso.detalhes);
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, linhas)) << caso.caso;
        // The loop below indexes caso.nossos and caso.juros by the number of slips read, so the
        // two sizes must agree before it starts; hence an ASSERT.
        ASSERT_EQ(c.Titulos().Count(), caso.nossos.size()) << caso.caso;
        for (int i = 0; i < c.Titulos().Count(); ++i) {
            EXPECT_EQ(c.Titulos().GetItem(i)->NossoNumero, caso.nossos[i]) << caso.caso;
            EXPECT_EQ(c.Titulos().GetItem(i)->ValorMoraJuros, Currency::fromCentavos(caso.juros[i])) << caso.caso;
        }
    }
}

// A slip is a T segment and the U segment right after it, and the layout has no other segment:
// anything else would make a slip of what the segment before it left (a U alone takes the
// slip before it, with its amount), or lose one. Each is refused naming its line.
TEST(Cnab240Banco104, ASegmentOutOfItsPairIsRefused)
{
    const QString T1 = segmentoT("02", "0000000001"), T2 = segmentoT("09", "0000000002");
    const QString U1 = segmentoU("000000000000011"), U2 = segmentoU("000000000000022");
    // Changes the letter at 14 alone. Bank, lot and type stay right and retorno240 gives the
    // number, so nothing but the letter is left to refuse.
    const auto letra = [](const QString& segmento, const char* l) { return Linha(240).em(1, segmento).em(14, l); };
    const struct {
        const char* caso;
        QStringList detalhes;
        const char* mensagem;
    } casos[] = {
        {"an unknown letter in place of a T", {T1, U1, letra(T2, "X"), U2},
         "Linha 5: \"X\" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e "
         "os opcionais W e Y"},
        {"an unknown letter in place of a U", {T1, U1, T2, letra(U2, "X")},
         "Linha 6: \"X\" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e "
         "os opcionais W e Y"},
        {"a blank in place of the letter", {T1, letra(U1, " ")},
         "Linha 4: \" \" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e "
         "os opcionais W e Y"},
        {"a lower-case u", {T1, letra(U1, "u")},
         "Linha 4: \"u\" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e "
         "os opcionais W e Y"},
        {"a segment Y between a T and its U", {T1, Linha(240).em(1, "1040001300003Y "), U1},
         "Linha 3: o segmento T não é seguido do seu segmento U: a linha 4 traz o segmento Y"},
        {"T T", {T1, T2, U2}, "Linha 3: o segmento T não é seguido do seu segmento U: a linha 4 traz o segmento T"},
        {"a U alone", {U1}, "Linha 3: o segmento U não segue um segmento T, e não seria de nenhum título"},
        {"T U U", {T1, U1, U2}, "Linha 5: o segmento U não segue um segmento T, e não seria de nenhum título"},
        {"a T last before the lot trailer", {T1, U1, T2},
         "Linha 5: o segmento T não é seguido do seu segmento U: a linha 6 traz o trailer de lote"},
        {"a T before a lot's final record", {T1, Linha(240).em(1, "10400014")},
         "Linha 3: o segmento T não é seguido do seu segmento U: a linha 4 traz o registro final de lote"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, retorno240(caso.detalhes)); }), QString::fromUtf8(caso.mensagem))
            << caso.caso;
    }
    // The other side: each pair makes its slip, with its U's values, a blank line between them.
    TCobranca c;
    // The same segments, unchanged, go through the same builder and are read, so the refusals
    // above come from what each row altered and not from the way retorno240 puts the file
    // together.
    ASSERT_TRUE(LerRetorno104(c, retorno240({T1, U1, QString(), T2, U2})));
    ASSERT_EQ(c.Titulos().Count(), 2);
    EXPECT_EQ(c.Titulos().GetItem(0)->ValorMoraJuros, Currency::fromCentavos(11));
    EXPECT_EQ(c.Titulos().GetItem(1)->NossoNumero, QStringLiteral("0000000002"));
    EXPECT_EQ(c.Titulos().GetItem(1)->ValorMoraJuros, Currency::fromCentavos(22));
}

// A record of a lot carries the bank and the lot of its header: one of another bank or lot is
// no record of it, and is refused rather than read as the lot's.
TEST(Cnab240Banco104, ARecordOfAnotherBankOrLotIsRefused)
{
    const QString T = segmentoT("02", "0000000001"), U = segmentoU("000000000000011");
    // Returns a copy of the record with one field written over. The cast makes the lambda return a
    // QString and not the builder that em gives back, so the result can go straight into a list.
    const auto em = [](const QString& registro, int posicao, const char* texto) {
        return QString(Linha(240).em(1, registro).em(posicao, texto));
    };
    // The wrong value is put in a T, in a U and in an initial record, because the check has to
    // hold for the kinds of record inside a lot and not just for the first line of it. Bank 105
    // differs from 104 in the last digit, 114 in the middle one, and lot 1001 from 0001 in the
    // first, so comparing part of the field would let one of them pass.
    const struct {
        const char* caso;
        QStringList detalhes;
        const char* mensagem; // nullptr: read
    } casos[] = {
        {"a T of bank 105", {em(T, 1, "105"), U},
         "Linha 3: o segmento T traz o banco 105 nas posições 1 a 3, e o lote 1, em que está, é do banco 104"},
        {"a U of bank 114", {T, em(U, 1, "114")},
         "Linha 4: o segmento U traz o banco 114 nas posições 1 a 3, e o lote 1, em que está, é do banco 104"},
        {"a T of lot 2", {em(T, 4, "0002"), U},
         "Linha 3: o segmento T traz o lote \"0002\" nas posições 4 a 7, e está no lote 1, cujo header traz \"0001\""},
        {"a U of lot 1001", {T, em(U, 4, "1001")},
         "Linha 4: o segmento U traz o lote \"1001\" nas posições 4 a 7, e está no lote 1, cujo header traz \"0001\""},
        {"a lot's initial record of another lot", {em(Linha(240).em(1, "10400012"), 4, "0003"), T, U},
         "Linha 3: o registro inicial de lote traz o lote \"0003\" nas posições 4 a 7, e está no lote 1, cujo header traz "
         "\"0001\""},
        {"the same bank and lot", {T, U}, nullptr},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        const QStringList linhas = retorno240(caso.detalhes);
        if (caso.mensagem) {
            EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
        } else {
            ASSERT_TRUE(LerRetorno104(c, linhas)) << caso.caso;
            EXPECT_EQ(c.Titulos().Count(), 1) << caso.caso;
        }
    }
    // A lot trailer of another lot, and a lot header of another bank.
    const QStringList base = retorno240({T, U});
    QStringList trailer = base;
    trailer[4] = em(trailer[4], 4, "0002");
    QStringList header = base;
    header[1] = em(header[1], 1, "341");
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, trailer); }),
              QStringLiteral("Linha 5: o trailer de lote traz o lote \"0002\" nas posições 4 a 7, e está no lote 1, cujo "
                             "header traz \"0001\""));
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, header); }),
              QStringLiteral("Linha 2: o header de lote traz o banco 341 nas posições 1 a 3, e o arquivo é do banco 104"));
}

TEST(Cnab240Banco104, AReturnCutBeforeItsTrailersIsIncomplete)
{
    // A file cut short must not pass for a complete one: its last slip would lack its U segment.
    const QString T = segmentoT("02", "0000000001"), U = segmentoU("000000000000011");
    // The segments keep the numbers 1 and 2 of their builders, so their order is right and the
    // early end is what is refused. After a T alone the message is about the lot trailer and not
    // about the pair, since the end of the file accounts for both. The lot trailer is asked for
    // before the file trailer.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"cut after a T segment", {headerArquivo(), headerLote(), T},
         "O arquivo de retorno r.ret está incompleto: falta o trailer de lote do lote 1, e o arquivo termina na linha 3"},
        {"cut after a U segment", {headerArquivo(), headerLote(), T, U},
         "O arquivo de retorno r.ret está incompleto: falta o trailer de lote do lote 1, e o arquivo termina na linha 4"},
        {"cut after the lot trailer", {headerArquivo(), headerLote(), T, U, trailerLote(4)},
         "O arquivo de retorno r.ret está incompleto: falta o trailer de arquivo, e o arquivo termina na linha 5"},
        {"no detail and no trailer", {headerArquivo(), headerLote()},
         "O arquivo de retorno r.ret está incompleto: falta o trailer de lote do lote 1, e o arquivo termina na linha 2"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        // The name is set because messages about the file as a whole contain it; those about a
        // single record begin with its line number.
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
    }
}

// The segments of a lot carry their number in it at 9-13, the lot trailer counts the lot's
// records and the file trailer the file's: a return that lost a record is refused by the
// first of them that shows it, where the reader used to pass over what was not there.
TEST(Cnab240Banco104, AReturnThatLostARecordIsRefused)
{
    const QString hA = headerArquivo(), hL = headerLote();
    // The numbers are given here, before the lists are made, so that a line left out leaves a gap
    // in them. retorno240 would number what remains from 1 and so hide the loss these rows are
    // about.
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    const QString T2 = numerado(segmentoT("06", "0000000002"), 3), U2 = numerado(segmentoU("000000000000022"), 4);
    // One loss can break several rules, and the expected text shows which check speaks first. T1
    // followed by T2 also skips number 2, but the broken pair is reported. Between whole pairs, a
    // jump from 2 to 5 is reported as record 3 lost. A repeated U fails on its pair, while a
    // repeated pair fails on its number, 1 where 3 was due.
    const struct {
        const char* caso;
        QStringList linhas;
        // A trailer that counts more than was read means an incomplete file, and one that counts
        // less a file that does not agree; the two are worded differently. In the row with the lot
        // recounted, the lot is consistent with its 4 records, and the file trailer alone, with 8
        // against the 6 lines read, still shows that a slip was lost.
        const char* mensagem;
    } casos[] = {
        {"a segment lost in the middle", {hA, hL, T1, T2, U2, trailerLote(6), trailerArquivo(8)},
         "Linha 3: o segmento T não é seguido do seu segmento U: a linha 4 traz o segmento T"},
        {"a slip lost in the middle", {hA, hL, T1, U1, numerado(segmentoT("06", "0000000003"), 5),
                                       numerado(segmentoU("000000000000033"), 6), trailerLote(8), trailerArquivo(10)},
         "O arquivo de retorno r.ret está incompleto: falta o registro 3 do lote 1 (a linha 5 traz o registro 5)"},
        {"a segment lost just before the lot trailer", {hA, hL, T1, U1, T2, trailerLote(6), trailerArquivo(8)},
         "Linha 5: o segmento T não é seguido do seu segmento U: a linha 6 traz o trailer de lote"},
        {"a slip lost just before the lot trailer, the lot recounted", {hA, hL, T1, U1, trailerLote(4), trailerArquivo(8)},
         "O arquivo de retorno r.ret está incompleto: o trailer de arquivo da linha 6 conta 8 registros no arquivo, e "
         "foram lidos 6"},
        {"a lot count above the lines read", {hA, hL, T1, U1, T2, U2, trailerLote(7), trailerArquivo(8)},
         "O arquivo de retorno r.ret está incompleto: o trailer de lote da linha 7 conta 7 registros no lote 1, e foram "
         "lidos 6"},
        {"a lot count below the lines read", {hA, hL, T1, U1, T2, U2, trailerLote(5), trailerArquivo(8)},
         "O arquivo de retorno r.ret não confere: o trailer de lote da linha 7 conta 5 registros no lote 1, e foram "
         "lidos 6"},
        {"a file count above the lines read", {hA, hL, T1, U1, T2, U2, trailerLote(6), trailerArquivo(9)},
         "O arquivo de retorno r.ret está incompleto: o trailer de arquivo da linha 8 conta 9 registros no arquivo, e "
         "foram lidos 8"},
        {"a record after the file trailer", {hA, hL, T1, U1, T2, U2, trailerLote(6), trailerArquivo(8), Linha(240).em(1, "10499999")},
         "Linha 9: o trailer de arquivo da linha 8 termina o arquivo, e depois dele só pode haver linhas em branco"},
        {"the lot trailer lost just before the file trailer", {hA, hL, T1, U1, T2, U2, trailerArquivo(8)},
         "O arquivo de retorno r.ret está incompleto: falta o trailer de lote do lote 1 (a linha 7 traz o trailer de "
         "arquivo)"},
        {"a segment given twice", {hA, hL, T1, U1, U1, trailerLote(5), trailerArquivo(7)},
         "Linha 5: o segmento U não segue um segmento T, e não seria de nenhum título"},
        {"a slip given twice", {hA, hL, T1, U1, T1, U1, trailerLote(6), trailerArquivo(8)},
         "O arquivo de retorno r.ret tem registros fora de ordem: a linha 5 traz o registro 1 do lote 1, e o esperado "
         "era o 3"},
        {"a segment without its number", {hA, hL, T1, Linha(240).em(1, U1).em(9, "     "), trailerLote(4), trailerArquivo(6)},
         "Linha 4: o campo numero do registro no lote (posições 9 a 13) do segmento U não é válido: \"     \""},
        {"a lot trailer without its count", {hA, hL, T1, U1, Linha(240).em(1, "10400015"), trailerArquivo(6)},
         "Linha 5: o campo quantidade de registros do lote (posições 18 a 23) do trailer de lote não é válido: "
         "\"      \""},
        {"a file trailer without its count", {hA, hL, T1, U1, trailerLote(4), Linha(240).em(1, "10499999")},
         "Linha 6: o campo quantidade de registros do arquivo (posições 24 a 29) do trailer de arquivo não é válido: "
         "\"      \""},
        {"a segment after its lot was closed", {hA, hL, T1, U1, trailerLote(4), T2, trailerArquivo(7)},
         "O arquivo de retorno r.ret não confere: a linha 6 traz um segmento T fora de um lote, depois do trailer de lote "
         "e antes do header de outro"},
        {"a lot's final record after its lot was closed", {hA, hL, T1, U1, trailerLote(4), Linha(240).em(1, "10400014"),
                                                           trailerArquivo(7)},
         "O arquivo de retorno r.ret não confere: a linha 6 traz um registro final de lote fora de um lote, depois do "
         "trailer de lote e antes do header de outro"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
    }
}

// The records of lot 2: the lot's number at 4-7.
QString doLote2(const QString& registro) { return Linha(240).em(1, registro).em(4, "0002"); }

// Whole files are still read: a blank line inside a lot, and a second lot whose segments are
// numbered from 1 again.
TEST(Cnab240Banco104, AWholeReturnIsRead)
{
    const QString T1 = segmentoT("02", "0000000001"), U1 = segmentoU("000000000000011");
    const QString T2 = segmentoT("06", "0000000002"), U2 = segmentoU("000000000000022");
    const QString T3 = segmentoT("06", "0000000003"), U3 = segmentoU("000000000000033");
    {
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, retorno240({T1, U1, QString(), T2, U2})));
        ASSERT_EQ(c.Titulos().Count(), 2);
        EXPECT_EQ(c.Titulos().GetItem(1)->ValorMoraJuros, Currency::fromCentavos(22));
    }
    // The 12 records are 2 of the file, 4 of the first lot (header, T, U, trailer) and 6 of the
    // second. doLote2 is put around numerado and writes positions 4 to 7, so the number at 9 to 13
    // stays. The header and trailer of the second lot need it as much as the segments do, because
    // a record that carries another lot's number is refused.
    const QStringList doisLotes{headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), trailerLote(4),
                                doLote2(headerLote()), doLote2(numerado(T2, 1)), doLote2(numerado(U2, 2)),
                                doLote2(numerado(T3, 3)), doLote2(numerado(U3, 4)), doLote2(trailerLote(6)),
                                trailerArquivo(12, 2)};
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, doisLotes));
    ASSERT_EQ(c.Titulos().Count(), 3);
    EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QStringLiteral("0000000001"));
    EXPECT_EQ(c.Titulos().GetItem(1)->NossoNumero, QStringLiteral("0000000002"));
    EXPECT_EQ(c.Titulos().GetItem(2)->NossoNumero, QStringLiteral("0000000003"));
    // The second lot's numbers are its own: a slip lost there names that lot.
    QStringList perdido = doisLotes;
    perdido.remove(6, 2);
    perdido[8] = doLote2(trailerLote(4));
    perdido[9] = trailerArquivo(10, 2);
    c.NomeArquivo = QStringLiteral("r.ret");
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, perdido); }),
              QStringLiteral("O arquivo de retorno r.ret está incompleto: falta o registro 1 do lote 2 (a linha 7 traz o "
                             "registro 3)"));
}

// A lot's initial records (type 2) and final records (type 4) are records of the lot: its
// trailer counts them, and a count that leaves them out is refused.
TEST(Cnab240Banco104, InitialAndFinalRecordsOfALotCountInItsTrailer)
{
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    // Neither record has a number at 9 to 13, and the T after an initial record is still number 1:
    // these two types are counted but take no part in the numbering of the segments. With one of
    // them the lot has 5 records (header, T, U, trailer and this one) and the file 7.
    const QString inicial = Linha(240).em(1, "10400012"), final_ = Linha(240).em(1, "10400014");
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem; // nullptr: the slip is read
    } casos[] = {
        {"an initial record counted", {headerArquivo(), headerLote(), inicial, T1, U1, trailerLote(5), trailerArquivo(7)}, nullptr},
        {"a final record counted", {headerArquivo(), headerLote(), T1, U1, final_, trailerLote(5), trailerArquivo(7)}, nullptr},
        {"both counted", {headerArquivo(), headerLote(), inicial, T1, U1, final_, trailerLote(6), trailerArquivo(8)}, nullptr},
        {"an initial record left out of the lot's count",
         {headerArquivo(), headerLote(), inicial, T1, U1, trailerLote(4), trailerArquivo(7)},
         "O arquivo de retorno r.ret não confere: o trailer de lote da linha 6 conta 4 registros no lote 1, e foram "
         "lidos 5"},
        {"a final record left out of the lot's count",
         {headerArquivo(), headerLote(), T1, U1, final_, trailerLote(4), trailerArquivo(7)},
         "O arquivo de retorno r.ret não confere: o trailer de lote da linha 6 conta 4 registros no lote 1, e foram "
         "lidos 5"},
        {"both left out of the file's count",
         {headerArquivo(), headerLote(), inicial, T1, U1, final_, trailerLote(6), trailerArquivo(6)},
         "O arquivo de retorno r.ret não confere: o trailer de arquivo da linha 8 conta 6 registros no arquivo, e "
         "foram lidos 8"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        if (!caso.mensagem) {
            ASSERT_TRUE(LerRetorno104(c, caso.linhas)) << caso.caso;
            ASSERT_EQ(c.Titulos().Count(), 1) << caso.caso;
            // The slip is checked as well as the result, since an initial or final record passed
            // over must not disturb the T and U next to it.
            EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QStringLiteral("0000000001")) << caso.caso;
            EXPECT_EQ(c.Titulos().GetItem(0)->ValorMoraJuros, Currency::fromCentavos(11)) << caso.caso;
        } else {
            EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
        }
    }
}

// The slips a return gives, as the collection report shows them.
QStringList relatorioLido(const QStringList& linhas)
{
    // Two readings compared by their reports are compared, in one step, in every line the report
    // prints and in the order of the slips. The collection is new and the file name the same at
    // each call, so a difference can come only from the lines read.
    TCobranca c;
    c.NomeArquivo = QStringLiteral("r.ret");
    EXPECT_TRUE(LerRetorno104(c, linhas));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    return c.GerarRelatorio();
}

// Cuts blanks at the end and nothing else: a tab there stays, unlike with trimmed, and blanks at
// the start are kept, since without them the fields would move. A line of nothing but blanks
// becomes empty. The test of n comes first in the condition, so linha[n - 1] is not reached when n
// is 0.
QString semBrancosNoFim(const QString& linha)
{
    qsizetype n = linha.size();
    while (n > 0 && linha[n - 1] == u' ')
        --n;
    return linha.left(n);
}

// Some portals and editors drop a line's trailing blanks: every CNAB 240 line shorter than its
// record reads as padded with them, the file header first, when its fixed fields show it.
TEST(Cnab240Banco104, LinesThatLostTheirTrailingBlanksReadTheSameSlips)
{
    const QStringList inteiro = retorno240({segmentoT("02", "0000000001"), segmentoU("000000000000011"),
                                            segmentoT("06", "0000000002"), segmentoU("000000000000022")});
    const QStringList esperado = relatorioLido(inteiro);
    // Shows that the report does contain the second slip, and once. Without this, two reports that
    // both left the slips out would be equal and the comparisons below would pass.
    ASSERT_EQ(esperado.count(QStringLiteral("Nosso número     : 0000000002")), 1);
    QStringList cortado;
    for (const QString& l : inteiro)
        cortado << semBrancosNoFim(l);
    // The cut header has 143 characters and the cut file trailer 29, where their last fields end.
    // If a builder came to write up to position 240, these lines would stay whole and the
    // comparisons below would no longer test a short line.
    ASSERT_LT(cortado[0].size(), 240);
    ASSERT_LT(cortado.last().size(), 240);
    QStringList headerCortado = inteiro;
    // The header is also cut alone, with the other lines whole. The first line is the one from
    // which the layout has to be found, by its fixed fields when its length does not tell, while
    // the later lines are read when the layout is already known.
    headerCortado[0] = cortado[0];
    EXPECT_EQ(relatorioLido(cortado), esperado);
    EXPECT_EQ(relatorioLido(headerCortado), esperado);
    // The shortest header that still shows its return code at 143, and the cut reader itself.
    headerCortado[0] = inteiro[0].left(143);
    EXPECT_EQ(relatorioLido(headerCortado), esperado);
    TCobranca c;
    c.NomeArquivo = QStringLiteral("r.ret");
    // LerRetorno104 chooses the layout from the first line before it reads. This call goes
    // straight to the CNAB 240 reader, which has to accept the short lines without that step
    // before it.
    ASSERT_TRUE(LerRetornoCNAB240(c, cortado));
    EXPECT_EQ(c.GerarRelatorio(), esperado);
}

TEST(Cnab240Banco104, AShortFirstLineThatIsNoFileHeaderIsRefused)
{
    // This is 143 characters, ending with the return code. Rows that change a field build on
    // Linha(h.size()) to keep that length, so the changed field decides the refusal and not a
    // different size.
    const QString h = semBrancosNoFim(headerArquivo());
    const QString hL = headerLote();
    // A short line counts as a CNAB 240 header by positions 1 to 8: a bank in digits, lot 0000 and
    // type 0. Seven characters stop just before the type and get the general error about the size.
    // Eight have the three fields, so the layout is settled and the error is about position 143
    // instead; 142 characters stop one short of it. With 241 the fields are right, but the line is
    // too long to have lost blanks.
    const struct {
        const char* caso;
        QString primeira;
        const char* mensagem;
    } casos[] = {
        {"a letter in the bank code", Linha(h.size()).em(1, h).em(3, "A"), "Tamanho de registro inválido: 143, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"lot 0001", Linha(h.size()).em(1, h).em(4, "0001"), "Tamanho de registro inválido: 143, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"a blank in the lot", Linha(h.size()).em(1, h).em(5, " "), "Tamanho de registro inválido: 143, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"record type 1", Linha(h.size()).em(1, h).em(8, "1"), "Tamanho de registro inválido: 143, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"seven characters", h.left(7),
         "Tamanho de registro inválido: 7, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"one character more than a record", Linha(241).em(1, h),
         "Tamanho de registro inválido: 241, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres"},
        {"eight characters, without the return code", h.left(8),
         "r.ret não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 tem 8 "
         "caracteres, e não chega à posição 143, que traz 2 num retorno"},
        {"the return code cut off", h.left(142),
         "r.ret não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 tem 142 "
         "caracteres, e não chega à posição 143, que traz 2 num retorno"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        // The lot has no segments, so its trailer counts 2 and the file trailer 4. Those lines are
        // in order, which leaves the first line as the cause of each refusal.
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {caso.primeira, hL, trailerLote(2), trailerArquivo(4)}); }),
                  QString::fromUtf8(caso.mensagem)) << caso.caso;
    }
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetornoCNAB240(c, {h.left(7), hL}); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 7 bytes, no header de arquivo na linha 1"));
    // A first line refused for its size leaves the layout at laOutro, so the collection does not
    // pass for one read as CNAB 240.
    EXPECT_EQ(c.LayoutArquivo, laOutro);
}

// Blank lines are no records between the headers either; the lines keep their numbers.
TEST(Cnab240Banco104, BlankLinesBetweenTheHeadersArePassedOver)
{
    const QStringList inteiro = retorno240({segmentoT("02", "0000000001"), segmentoU("000000000000011")});
    const QStringList esperado = relatorioLido(inteiro);
    // Tries a null line by itself, then with it a line of 240 blanks and one of a tab: a line as
    // long as a record is still blank if it holds nothing. Inserting each at index 1 puts them in
    // reverse order, which does not matter here.
    for (const QStringList& brancas : {QStringList{QString()}, QStringList{QString(), brancos(240), QStringLiteral("\t")}}) {
        QStringList linhas = inteiro;
        for (const QString& b : brancas)
            linhas.insert(1, b);
        EXPECT_EQ(relatorioLido(linhas), esperado) << brancas.size();
    }
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {headerArquivo(), QString(), Linha(240).em(1, headerLote()).em(192, "32032026")}); }),
              QStringLiteral("Linha 3: o campo DataArquivo (posições 192 a 199) do header de lote não é válido: \"32032026\""));
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, {headerArquivo(), QString(), brancos(240)}); }),
              QStringLiteral("Este não é um lote de retorno de cobrança: o arquivo termina na linha 3, sem o header de lote"));
}

// The bank's nosso número field runs from 42 to 56; the reader takes 47-56. A number with a
// digit other than 0 before 47 would be read cut, as another slip's number: it is refused.
TEST(Cnab240Banco104, ANossoNumeroWiderThanItsPositionsIsRefused)
{
    // Each text fills positions 42 to 56: 5 that the reader leaves out of the number and 10 that
    // it takes. 000098765432101 splits into 00009 and 8765432101. Zeros and blanks before 47 are
    // accepted, and so is the letter A, which is no digit. A 1 or a 9 there is refused, even when,
    // as in 900000000000001, zeros separate it from the part that is read.
    const struct {
        const char* de42a56;
        const char* lido;     // the NossoNumero read, or nullptr
        const char* mensagem; // else the refusal
    } casos[] = {
        {"000000000000001", "0000000001", nullptr},
        {"     0000000001", "0000000001", nullptr},
        {"00000" "9876543210", "9876543210", nullptr},
        {"0000A0000000001", "0000000001", nullptr},
        {"000098765432101", nullptr,
         "Linha 3: o nosso número 98765432101 do segmento T (posições 42 a 56) tem mais de 10 dígitos, e o retorno lê só "
         "as posições 47 a 56: seria lido cortado, como 8765432101"},
        {"000010000000000", nullptr,
         "Linha 3: o nosso número 10000000000 do segmento T (posições 42 a 56) tem mais de 10 dígitos, e o retorno lê só "
         "as posições 47 a 56: seria lido cortado, como 0000000000"},
        {"900000000000001", nullptr,
         "Linha 3: o nosso número 900000000000001 do segmento T (posições 42 a 56) tem mais de 10 dígitos, e o retorno "
         "lê só as posições 47 a 56: seria lido cortado, como 0000000001"},
        {"    10000000001", nullptr,
         "Linha 3: o nosso número 10000000001 do segmento T (posições 42 a 56) tem mais de 10 dígitos, e o retorno lê só "
         "as posições 47 a 56: seria lido cortado, como 0000000001"},
    };
    for (const auto& caso : casos) {
        // The empty number leaves its field blank for the moment, and the em at 42 then writes the
        // full 15 positions, 47 to 56 among them. Written in the other order, the text from
        // segmentoT would cover part of it.
        const QString T = Linha(240).em(1, segmentoT("06", "")).em(42, QString::fromLatin1(caso.de42a56));
        TCobranca c;
        if (caso.lido) {
            ASSERT_TRUE(LerRetorno104(c, retorno240({T, segmentoU("000000000000011")}))) << caso.de42a56;
            ASSERT_EQ(c.Titulos().Count(), 1);
            EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QString::fromLatin1(caso.lido));
        } else {
            EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, retorno240({T, segmentoU("000000000000011")})); }),
                      QString::fromUtf8(caso.mensagem)) << caso.de42a56;
            // The refusal must not leave the slip in the collection, where its cut number could
            // match another slip's.
            EXPECT_EQ(c.Titulos().Count(), 0) << caso.de42a56;
        }
    }
}

// The file trailer counts the file's lots at 18-23: one lot more or less than the file holds
// (a whole lot lost or gained, its records recounted) is refused as its count of records is.
TEST(Cnab240Banco104, TheFileTrailersCountOfLotsMustAgree)
{
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    // The file trailer is left out so that each row can add its own. umLote is const and <<
    // changes the list on its left, so the rows append to a copy made with QStringList(umLote).
    const QStringList umLote{headerArquivo(), headerLote(), T1, U1, trailerLote(4)};
    const QStringList doisLotes = QStringList(umLote) << doLote2(headerLote()) << doLote2(T1) << doLote2(U1)
                                                      << doLote2(trailerLote(4));
    // The record counts are right in each row, 6 with one lot and 1 + 4 + 4 + 1 = 10 with two, so
    // the count of lots is left to decide. Blanks in place of leading zeros, as in the last row,
    // are not taken for the number 1: the field is refused as no number.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem; // nullptr: read
    } casos[] = {
        {"one lot counted", QStringList(umLote) << trailerArquivo(6, 1), nullptr},
        {"two lots counted", QStringList(doisLotes) << trailerArquivo(10, 2), nullptr},
        {"one lot more than the file holds", QStringList(umLote) << trailerArquivo(6, 2),
         "O arquivo de retorno r.ret está incompleto: o trailer de arquivo da linha 6 conta 2 lotes no arquivo, e foram "
         "lidos 1"},
        {"one lot less than the file holds", QStringList(doisLotes) << trailerArquivo(10, 1),
         "O arquivo de retorno r.ret não confere: o trailer de arquivo da linha 10 conta 1 lotes no arquivo, e foram "
         "lidos 2"},
        {"no lot counted", QStringList(umLote) << trailerArquivo(6, 0),
         "O arquivo de retorno r.ret não confere: o trailer de arquivo da linha 6 conta 0 lotes no arquivo, e foram "
         "lidos 1"},
        {"a count of lots that is no number", QStringList(umLote) << Linha(240).em(1, trailerArquivo(6)).em(18, "     1"),
         "Linha 6: o campo quantidade de lotes do arquivo (posições 18 a 23) do trailer de arquivo não é válido: "
         "\"     1\""},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        if (!caso.mensagem) {
            ASSERT_TRUE(LerRetorno104(c, caso.linhas)) << caso.caso;
            // Of the two rows that are read, the one with 6 lines has one lot with one slip and
            // the other, with 10 lines, has two.
            EXPECT_EQ(c.Titulos().Count(), caso.linhas.size() == 6 ? 1 : 2) << caso.caso;
        } else {
            EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
        }
    }
}

// A record holds no control character: a tab an editor put in place of blanks, or a control
// byte in place of a character, would shift or hide what the fields after it say. A line
// shorter than 240 is read as padded only where it can have lost nothing but its trailing
// blanks, so one that ends in a blank is refused.
TEST(Cnab240Banco104, ADamagedRecordIsRefusedNeverReadShifted)
{
    const QString T = segmentoT("06", "0000001234"), U = segmentoU("000000000000010");
    // The line (from 0) of retorno240({T, U}) replaced by `linha`.
    const auto com = [&](int indice, const QString& linha) {
        // The file is built anew at each call, so a row damages one line of an otherwise whole
        // file: index 0 is the file header, 1 the lot header, 2 the T and 3 the U. The numbering
        // happens before the replacement, so a segment put in has to bring its own number, as t
        // does.
        QStringList l = retorno240({T, U});
        l[indice] = linha;
        return l;
    };
    const QString t = numerado(T, 1);
    const auto curta = [](int linha, int tamanho) {
        return QStringLiteral("Linha %1: o registro tem %2 caracteres e não 240, e termina em branco: não perdeu só os "
                              "brancos do fim, e os campos seriam lidos deslocados")
            .arg(linha).arg(tamanho);
    };
    // In the first row a tab replaces 4 blanks, so the line has 237 characters and also ends in a
    // blank, yet the tab is what the message names: control characters are looked for before the
    // length. Taking out the 3 blanks at 121 to 123 gives 237 as well, and there the blank at the
    // end tells it from a line trimmed at the end, which would have none left.
    const struct {
        const char* caso;
        QStringList linhas;
        QString mensagem;
    } casos[] = {
        {"a tab in place of segment T's blanks at 121-124", com(2, t.left(120) + u'\t' + t.mid(124)),
         mensagemControle(3, 0x0009, 121)},
        {"a control byte in place of a character", com(2, Linha(240).em(1, t).em(150, QStringLiteral("\x01"))),
         mensagemControle(3, 0x0001, 150)},
        {"a Ctrl-Z inside a record", com(3, Linha(240).em(1, numerado(U, 2)).em(240, QStringLiteral("\x1a"))),
         mensagemControle(4, 0x001a, 240)},
        {"a control character in the file header", com(0, Linha(240).em(1, headerArquivo()).em(200, QStringLiteral("\x1f"))),
         mensagemControle(1, 0x001f, 200)},
        {"a tab in the lot header", com(1, Linha(240).em(1, headerLote()).em(20, QStringLiteral("\t"))),
         mensagemControle(2, 0x0009, 20)},
        {"three characters lost inside segment T", com(2, t.left(120) + t.mid(123)), curta(3, 237)},
        {"one trailing blank cut of two", com(2, t.left(239)), curta(3, 239)},
        {"a file header cut inside its date", com(0, headerArquivo().left(150)), curta(1, 150)},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), caso.mensagem) << caso.caso;
        EXPECT_EQ(c.Titulos().Count(), 0) << caso.caso;
    }
    // The other side of each edge: the same line without the control character, and one
    // shorter by its trailing blanks alone, read the slip.
    const QString ate239 = QString(Linha(240).em(1, t).em(239, "X")).left(239);
    // The third line has 239 characters and ends in the X at 239, so it can have lost one blank
    // and nothing more, and it is read. The fee checked below stands at 199 to 213, to the right
    // of the place damaged in the rows above, so shifted fields would not give 250 cents.
    for (const QStringList& linhas : {com(2, t), com(2, semBrancosNoFim(t)), com(2, ate239)}) {
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, linhas));
        ASSERT_EQ(c.Titulos().Count(), 1);
        EXPECT_EQ(c.Titulos().GetItem(0)->ValorDespesaCobranca, Currency::fromCentavos(250));
    }
}

// Blank lines before the file header are passed over, as between the records; the lines keep
// their numbers.
TEST(Cnab240Banco104, BlankLinesBeforeTheFileHeaderArePassedOver)
{
    const QStringList inteiro = retorno240({segmentoT("02", "0000000001"), segmentoU("000000000000011")});
    const QStringList esperado = relatorioLido(inteiro);
    QStringList linhas = QStringList{QString(), brancos(240)} + inteiro;
    EXPECT_EQ(relatorioLido(linhas), esperado);
    linhas[4] = Linha(240).em(1, linhas[4]).em(74, "32132026");
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, linhas); }),
              QStringLiteral("Linha 5: o campo DataVencimento (posições 74 a 81) do segmento T não é válido: \"32132026\""));
}

TEST(Cnab240Banco104, OccurrenceCodes)
{
    // Several codes can give one type: 03 and 30 both mean an entry refused, 06 and 17 both a slip
    // paid. 01 and 99 have no type of their own and become toRetornoOutrasOcorrencias, so the file
    // is still read and the slip kept.
    const struct {
        const char* codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", toRetornoRegistroConfirmado}, {"03", toRetornoRegistroRecusado}, {"30", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado}, {"17", toRetornoLiquidado}, {"09", toRetornoBaixado},
        {"12", toRetornoRecebimentoInstrucaoConcederAbatimento}, {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {"14", toRetornoRecebimentoInstrucaoAlterarVencimento}, {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto}, {"23", toRetornoEncaminhadoACartorio},
        {"24", toRetornoRetiradoDeCartorio}, {"25", toRetornoProtestado}, {"26", toRetornoComandoRecusado},
        {"27", toRetornoRecebimentoInstrucaoAlterarDados}, {"28", toRetornoDebitoTarifas},
        {"36", toRetornoRecebimentoInstrucaoConcederDesconto}, {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
        {"43", toRetornoProtestoOuSustacaoEstornado}, {"44", toRetornoBaixaOuLiquidacaoEstornada},
        {"45", toRetornoDadosAlterados}, {"01", toRetornoOutrasOcorrencias}, {"99", toRetornoOutrasOcorrencias},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, {headerArquivo(), headerLote(), segmentoT(caso.codigo, "1"),
                                      segmentoU("000000000000011"), trailerLote(4), trailerArquivo(6)}));
        ASSERT_EQ(c.Titulos().Count(), 1);
        EXPECT_EQ(c.Titulos().GetItem(0)->TipoOcorrencia, caso.tipo) << caso.codigo;
    }
}

TEST(Cnab240Banco104, ReturnRefusals)
{
    // The member ler lets a row call either bank 104's reader or that of the layout, which word a
    // wrong size differently. The member layout is what LayoutArquivo holds after the refusal:
    // laOutro when the size of the first line is not accepted, laCNAB240 once it is, even though
    // the content is refused afterwards.
    const struct {
        bool (*ler)(TCobranca&, const LinhasArquivo&);
        QStringList linhas;
        const char* mensagem;
        TLayoutArquivo layout;
    } casos[] = {
        {&LerRetorno104, {}, "O retorno está vazio. Não há dados para processar", laCNAB400},
        {&LerRetorno104, {Linha(300).em(1, "104"), headerLote()},
         "Tamanho de registro inválido: 300, no header de arquivo na linha 1: um registro tem 240 ou 400 caracteres", laOutro},
        {&LerRetornoCNAB240, {Linha(400).em(1, "02RETORNO01COBRANCA"), headerLote()},
         "Tamanho de registro diferente de 240 bytes. Tamanho = 400 bytes, no header de arquivo na linha 1", laOutro},
        {&LerRetorno104, {headerArquivo("1"), headerLote()},
         "r.ret não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 traz \"1\" na "
         "posição 143, e um retorno traz 2", laCNAB240},
        {&LerRetorno104, {Linha(240).em(1, headerArquivo()).em(1, "341"), headerLote()},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal: o header de arquivo na linha 1 traz o banco "
         "341 nas posições 1 a 3", laCNAB240},
        {&LerRetorno104, {Linha(240).em(1, headerArquivo()).em(8, "1"), headerLote()},
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240: a linha 1 traz "
         "\"1\" na posição 8, e não 0", laCNAB240},
        {&LerRetorno104, {headerArquivo(), Linha(240).em(1, headerLote()).em(9, "R01")},
         "Este não é um lote de retorno de cobrança: a linha 2 traz \"R01\" nas posições 9 a 11, e não T01", laCNAB240},
        {&LerRetorno104, {headerArquivo()},
         "Este não é um lote de retorno de cobrança: o arquivo termina na linha 1, sem o header de lote", laCNAB240},
        {&LerRetorno104, {headerArquivo(), headerLote(), Linha(240).em(1, segmentoT("06", "1")).em(74, "32132026")},
         "Linha 3: o campo DataVencimento (posições 74 a 81) do segmento T não é válido: \"32132026\"", laCNAB240},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { caso.ler(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.mensagem;
    }
}

// A line of 241 characters holds one put inside it: read as its first 240, every field after
// that character would be shifted (a digit before position 85 of a segment T read the face
// value 238.099,37 as 7.000.023.809,93). So does a UTF-8 file read as Windows-1252, where an
// accented letter is two bytes. Each is refused, naming the line and its length.
TEST(Cnab240Banco104, ALineLongerThanItsRecordIsRefused)
{
    const QString T = Linha(240).em(1, segmentoT("06", "0000001234")).em(82, "000000023809937");
    const QString U = segmentoU("000000000000010");
    const auto longa = [](int linha, int tamanho) {
        return QStringLiteral("Linha %1: o registro tem %2 caracteres e não 240: os campos depois do que sobra seriam lidos "
                              "deslocados")
            .arg(linha).arg(tamanho);
    };
    QStringList linhas = retorno240({T, U});
    {
        TCobranca c;
        // The file is read once before a row changes it, which shows that 000000023809937 gives
        // 238099.37. The refusals that follow then come from the one line each row replaces.
        ASSERT_TRUE(LerRetorno104(c, linhas));
        EXPECT_EQ(c.Titulos().GetItem(0)->ValorDocumento, Currency::fromCentavos(23809937));
    }
    const QString t = linhas[2];
    // A 7 put in after 84 characters turns the field at 82 to 96 from 000000023809937 into
    // 000700002380993. One blank too many at the end is refused as well, though it would shift
    // nothing: the rule goes by the length and not by what the extra character is.
    const struct {
        const char* caso;
        int indice;
        QString linha;
        QString mensagem;
    } casos[] = {
        {"a digit put before position 85 of segment T", 2, t.left(84) + QLatin1Char('7') + t.mid(84), longa(3, 241)},
        {"a blank after the lot trailer", 4, linhas[4] + QLatin1Char(' '), longa(5, 241)},
        {"a lot header of 400", 1, Linha(400).em(1, linhas[1]), longa(2, 400)},
        {"a file trailer of 241", 5, linhas[5] + QLatin1Char('0'), longa(6, 241)},
    };
    for (const auto& caso : casos) {
        QStringList l = linhas;
        l[caso.indice] = caso.linha;
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, l); }), caso.mensagem) << caso.caso;
    }
    // The payer's name with an É, as UTF-8 bytes in a file the bank writes in Windows-1252.
    linhas[2] = Linha(240).em(1, t).em(149, esq(QStringLiteral("JOSÉ DA SILVA"), 40));
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += l.toUtf8() + "\r\n";
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, LinhasArquivo::DoConteudo(bytes)); }), longa(3, 241));
    bytes.clear();
    // toLatin1 can stand in for Windows-1252 here because both write É as the same single byte.
    // They part at 0x80 to 0x9F, so it would not do for a letter such as Ž, which
    // DelAndTheUndefinedBytesAreRefused writes as a byte instead.
    for (const QString& l : linhas)
        bytes += l.toLatin1() + "\r\n";
    ASSERT_TRUE(LerRetorno104(c, LinhasArquivo::DoConteudo(bytes)));
    EXPECT_EQ(c.Titulos().GetItem(0)->Sacado->Nome, QStringLiteral("JOSÉ DA SILVA"));
}

// DEL and the bytes Windows-1252 leaves undefined are refused as control characters, in a
// name and in a blank, naming the line and the position.
TEST(Cnab240Banco104, DelAndTheUndefinedBytesAreRefused)
{
    const QStringList linhas = retorno240({segmentoT("06", "0000001234"), segmentoU("000000000000010")});
    QByteArray arquivo;
    for (const QString& l : linhas)
        arquivo += l.toLatin1() + "\r\n";
    // A line takes 240 bytes and CR LF, 242 in all, so the third starts at byte 484 and position p
    // of it is byte 484 + p - 1. This holds because the text is ASCII, one byte to a character.
    // The variable hides the function segmentoT until the end of the test, so segments have to be
    // built before this line.
    const qsizetype segmentoT = 2 * 242;
    // The name starts at 149, so position 150 is its second letter, and 230 lies in the blanks
    // after the last field of the segment. Six bytes in two places make 12 files, each damaged in
    // a copy of the whole one, and the byte's own value is the character code expected in the
    // message.
    for (const int byte : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        for (const int posicao : {150, 230}) { // in the payer's name; in a blank
            QByteArray b = arquivo;
            b[segmentoT + posicao - 1] = char(byte);
            TCobranca c;
            EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, LinhasArquivo::DoConteudo(b)); }), mensagemControle(3, byte, posicao))
                << byte << " at " << posicao;
        }
    QByteArray b = arquivo;
    b[segmentoT + 150 - 1] = char(0x8E); // Ž, a letter of the code page
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, LinhasArquivo::DoConteudo(b)));
    // The byte went over the O at position 150, so the name begins with JŽSE. 0x8E lies between
    // the refused bytes 0x8D and 0x8F: the check has to go by what the code page defines and not
    // by a range.
    EXPECT_EQ(c.Titulos().GetItem(0)->Sacado->Nome, QStringLiteral("JŽSE ACAO DA SILVA"));
}

// The number a payer's record holds is read by the kind its record gives: the same text read
// before as a CNPJ (no CNPJ, so kept as it stands) is a CPF in the next slip, and prints as one.
TEST(Cnab240Banco104, OneDocumentTextIsReadByTheKindOfEachRecord)
{
    // The same 11 digits and 4 blanks fill the 15 positions from 134 in both segments, and the
    // kind at 133 is 2 here and 1 in the next. Under 2 the text keeps its blanks; under 1 it
    // becomes the bare 11 digits. The order matters: a result remembered by the text alone from
    // the first slip would be wrong for the second.
    const QString cnpj = Linha(240).em(1, segmentoT("06", "0000000001")).em(133, "2").em(134, "52998224725    ");
    const QString cpf = Linha(240).em(1, segmentoT("06", "0000000002")).em(133, "1").em(134, "52998224725    ");
    const QString U = segmentoU("000000000000010");
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, retorno240({cnpj, U, cpf, U})));
    ASSERT_EQ(c.Titulos().Count(), 2);
    EXPECT_EQ(c.Titulos().GetItem(0)->Sacado->NumeroCPFCGC, QStringLiteral("52998224725    "));
    EXPECT_EQ(c.Titulos().GetItem(1)->Sacado->TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(c.Titulos().GetItem(1)->Sacado->NumeroCPFCGC, QStringLiteral("52998224725"));
    const QStringList relatorio = c.GerarRelatorio();
    // The count has to be exactly 1: 0 would mean that the second slip's CPF was printed without
    // its mask, and 2 that the first slip's number, read as no CPF, was printed as one.
    EXPECT_EQ(std::count_if(relatorio.begin(), relatorio.end(),
                            [](const QString& l) { return l.contains(QLatin1String("CPF")) && l.endsWith(QLatin1String("529.982.247-25")); }),
              1)
        << relatorio.join(QLatin1Char('\n')).toStdString();
}

// A segment of the given letter (W or Y: the layout's optional return segments) of lot 1.
QString segmento(const char* letra) { return Linha(240).em(1, "1040001300000").em(14, letra); }

// Segments W and Y are the layout's optional records of a return (a rejected entry's fields,
// complementary information): after the T/U pair they belong to they are passed over, numbered
// and counted as every record of the lot, so a real day's file that carries them is read whole.
TEST(Cnab240Banco104, OptionalSegmentsWAndYArePassedOver)
{
    const QString T1 = segmentoT("02", "0000000001"), U1 = segmentoU("000000000000011");
    const QString T2 = segmentoT("06", "0000000002"), U2 = segmentoU("000000000000022");
    // segmento leaves 00000 as the record number. retorno240 writes the right one over it, but a
    // list put together by hand has to pass W and Y through numerado, or the numbering would be
    // refused.
    const QString W = segmento("W"), Y = segmento("Y");
    const struct {
        const char* caso;
        QStringList detalhes;
        QStringList nossos; // the slips read
    } lidos[] = {
        {"a W after a pair", {T1, U1, W}, {"0000000001"}},
        {"a Y after a pair", {T1, U1, Y}, {"0000000001"}},
        {"W and Y after the first of two pairs", {T1, U1, W, Y, T2, U2}, {"0000000001", "0000000002"}},
        {"a W after each pair, a blank line between", {T1, U1, W, QString(), T2, U2, W}, {"0000000001", "0000000002"}},
    };
    for (const auto& caso : lidos) {
        TCobranca c;
        ASSERT_TRUE(LerRetorno104(c, retorno240(caso.detalhes))) << caso.caso;
        ASSERT_EQ(c.Titulos().Count(), caso.nossos.size()) << caso.caso;
        for (int i = 0; i < c.Titulos().Count(); ++i)
            EXPECT_EQ(c.Titulos().GetItem(i)->NossoNumero, caso.nossos[i]) << caso.caso;
        // The first slip's interest is checked because a W or Y follows its U in each row: passing
        // over that segment must leave alone the slip the pair has just completed.
        EXPECT_EQ(c.Titulos().GetItem(0)->ValorMoraJuros, Currency::fromCentavos(11)) << caso.caso;
    }
    // A day's return of 36 payments, a W after the fifth: every one read.
    QStringList dia;
    for (int i = 1; i <= 36; ++i) {
        // qPrintable points into a temporary that lives to the end of the statement, which is long
        // enough because segmentoT returns a line of its own with the text copied into it. The
        // number is filled with zeros to the 10 digits of the field, so 5 gives 0000000005.
        dia << segmentoT("06", qPrintable(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))))
            << segmentoU("000000000000010");
        if (i == 5)
            dia << W;
    }
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, retorno240(dia)));
    ASSERT_EQ(c.Titulos().Count(), 36);
    // Index 5 is the sixth payment, the first after the W. A reader that lost its place at the W
    // would fail here or in the count of 36. The 72 segments T and U and the W are numbered up to
    // 73.
    EXPECT_EQ(c.Titulos().GetItem(5)->NossoNumero, QStringLiteral("0000000006"));

    // Rows made by retorno240 have right numbers and counts, which leaves the place, letter, bank
    // or lot of the segment to be refused. The lists written out need two lots, or a number or
    // count that is wrong. In the second lot the W or Y is record 1, and its trailer counts 5:
    // header, three segments and itself.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } recusados[] = {
        {"a W first in its lot", retorno240({W, T1, U1}),
         "Linha 3: o segmento W não segue um par de segmentos T e U, e não seria de nenhum título"},
        // The pair that ended the lot before is no pair of this one.
        {"a W first in the second lot, after a lot that ended with a pair",
         {headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), trailerLote(4), doLote2(headerLote()),
          doLote2(numerado(W, 1)), doLote2(numerado(T2, 2)), doLote2(numerado(U2, 3)), doLote2(trailerLote(5)),
          trailerArquivo(11, 2)},
         "Linha 7: o segmento W não segue um par de segmentos T e U, e não seria de nenhum título"},
        {"a Y first in the second lot, after a lot that ended with a pair and a W",
         {headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), numerado(W, 3), trailerLote(5),
          doLote2(headerLote()), doLote2(numerado(Y, 1)), doLote2(numerado(T2, 2)), doLote2(numerado(U2, 3)),
          doLote2(trailerLote(5)), trailerArquivo(12, 2)},
         "Linha 8: o segmento Y não segue um par de segmentos T e U, e não seria de nenhum título"},
        {"a Y between a T and its U", retorno240({T1, Y, U1}),
         "Linha 3: o segmento T não é seguido do seu segmento U: a linha 4 traz o segmento Y"},
        {"a W of another bank", retorno240({T1, U1, Linha(240).em(1, W).em(1, "341")}),
         "Linha 5: o segmento W traz o banco 341 nas posições 1 a 3, e o lote 1, em que está, é do banco 104"},
        {"a Y of another lot", retorno240({T1, U1, Linha(240).em(1, Y).em(4, "0002")}),
         "Linha 5: o segmento Y traz o lote \"0002\" nas posições 4 a 7, e está no lote 1, cujo header traz \"0001\""},
        {"a W the lot trailer does not count",
         {headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), numerado(W, 3), trailerLote(4),
          trailerArquivo(7)},
         "O arquivo de retorno r.ret não confere: o trailer de lote da linha 6 conta 4 registros no lote 1, e foram "
         "lidos 5"},
        {"a W whose number skips", {headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), numerado(W, 4),
                                     trailerLote(5), trailerArquivo(7)},
         "O arquivo de retorno r.ret está incompleto: falta o registro 3 do lote 1 (a linha 5 traz o registro 4)"},
        {"another letter after a pair", retorno240({T1, U1, segmento("Z")}),
         "Linha 5: \"Z\" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e os "
         "opcionais W e Y"},
        {"a lower-case w", retorno240({T1, U1, segmento("w")}),
         "Linha 5: \"w\" na posição 14 não é um segmento do retorno CNAB240, que traz só os segmentos T e U e os "
         "opcionais W e Y"},
    };
    for (const auto& caso : recusados) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("r.ret");
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), QString::fromUtf8(caso.mensagem)) << caso.caso;
    }
    // The other side: in the second lot, a W after its own pair, both lots read whole.
    TCobranca doisLotes;
    // The second lot has T2, U2 and W, so its trailer counts 5 and the file 4 + 5 + 2 = 11. The
    // refused list with W first in the second lot has the same records and counts, so the place of
    // the W alone separates the two.
    ASSERT_TRUE(LerRetorno104(doisLotes, {headerArquivo(), headerLote(), numerado(T1, 1), numerado(U1, 2), trailerLote(4),
                                          doLote2(headerLote()), doLote2(numerado(T2, 1)), doLote2(numerado(U2, 2)),
                                          doLote2(numerado(W, 3)), doLote2(trailerLote(5)), trailerArquivo(11, 2)}));
    ASSERT_EQ(doisLotes.Titulos().Count(), 2);
    EXPECT_EQ(doisLotes.Titulos().GetItem(1)->NossoNumero, QStringLiteral("0000000002"));
}

// The file trailer ends the file: a record after it (a slip appended, a trailer between two
// lots) would be read beyond what the trailer counts, and is refused naming its line. Blank
// lines after it and a final Ctrl-Z are no records.
TEST(Cnab240Banco104, NothingIsReadAfterTheFileTrailer)
{
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    const QStringList umLote{headerArquivo(), headerLote(), T1, U1, trailerLote(4)};
    // The first marker takes the line refused and the second that of the file trailer, which is 6
    // in these rows, after the five lines of umLote.
    const QString fim = QStringLiteral("Linha %1: o trailer de arquivo da linha %2 termina o arquivo, e depois dele só "
                                       "pode haver linhas em branco");
    const struct {
        const char* caso;
        QStringList linhas;
        QString mensagem;
    } casos[] = {
        {"a slip appended after the file trailer", QStringList(umLote) << trailerArquivo(6) << T1 << U1, fim.arg(7).arg(6)},
        {"a second file trailer", QStringList(umLote) << trailerArquivo(6) << trailerArquivo(6), fim.arg(7).arg(6)},
        {"a file trailer between two lots, the counts of both",
         QStringList(umLote) << trailerArquivo(10, 2) << doLote2(headerLote()) << doLote2(T1) << doLote2(U1)
                             << doLote2(trailerLote(4)),
         fim.arg(7).arg(6)},
        {"a record after blank lines", QStringList(umLote) << trailerArquivo(6) << QString() << brancos(240) << U1,
         fim.arg(9).arg(6)},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, caso.linhas); }), caso.mensagem) << caso.caso;
    }
    // The other side: blank lines and a Ctrl-Z as the file's last byte.
    QByteArray bytes;
    const QStringList inteiro = QStringList(umLote) << trailerArquivo(6);
    for (const QString& l : inteiro)
        bytes += l.toLatin1() + "\r\n";
    // Adds an empty line, a line of 3 blanks and a Ctrl-Z with no line end after it. The file is
    // given as bytes and not as a list because DoConteudo, which splits the content into lines, is
    // then part of what is tested.
    bytes += "\r\n   \r\n\x1a";
    TCobranca c;
    ASSERT_TRUE(LerRetorno104(c, LinhasArquivo::DoConteudo(bytes)));
    ASSERT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QStringLiteral("0000000001"));
}

// A Ctrl-Z is the file's old end mark: followed by nothing but line ends and blanks, the file
// reads as without it; a record or another Ctrl-Z after it is refused naming the Ctrl-Z, its
// line and its position, also after the file trailer, where the line it stands in looks blank.
// One inside a record is a control character.
TEST(Cnab240Banco104, ACtrlZEndsTheFile)
{
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    const QStringList inteiro{headerArquivo(), headerLote(), T1, U1, trailerLote(4), trailerArquivo(6)};
    QByteArray arquivo;
    for (const QString& l : inteiro)
        arquivo += l.toLatin1() + "\r\n";
    // The second marker is the position of the Ctrl-Z in its own line: 1 when it starts the line,
    // 3 when two blanks come before it.
    const QString fim = QStringLiteral("Linha %1: o Ctrl-Z (0x1A) na posição %2 marca o fim do arquivo, e depois dele só "
                                       "pode haver linhas em branco");
    // The record is joined with + and not written in the same literal as the Ctrl-Z, because a hex
    // escape takes in the hex digits after it: \x1a directly followed by 104 would be read as one
    // longer escape.
    const QByteArray registro = T1.toLatin1();
    const struct {
        const char* caso;
        QByteArray bytes;
        // The {} in a row gives a null QString, which marks a file that has to be read; the loop
        // tells it from an expected message with isNull.
        QString mensagem; // null: read whole
    } casos[] = {
        {"a Ctrl-Z last", arquivo + "\x1a", {}},
        {"a Ctrl-Z in place of the last line end", arquivo.chopped(2) + "\x1a", {}},
        {"a Ctrl-Z and CR LF", arquivo + "\x1a\r\n", {}},
        {"a Ctrl-Z and LF", arquivo + "\x1a\n", {}},
        {"a Ctrl-Z, blanks and LF", arquivo + "\x1a   \n", {}},
        {"a Ctrl-Z, CR LF and blank lines", arquivo + "\x1a\r\n\r\n   \r\n\r\n", {}},
        {"blanks, a Ctrl-Z and CR LF", arquivo + "   \x1a\r\n", {}},
        {"a Ctrl-Z and CR LF in place of the last line end", arquivo.chopped(2) + "\x1a\r\n", {}},
        {"a Ctrl-Z, CR LF and a record", arquivo + "\x1a\r\n" + registro + "\r\n", fim.arg(7).arg(1)},
        {"a Ctrl-Z, blank lines and a record", arquivo + "\x1a\r\n\r\n" + registro, fim.arg(7).arg(1)},
        {"blanks, a Ctrl-Z and a record", arquivo + "  \x1a\r\n" + registro, fim.arg(7).arg(3)},
        {"a Ctrl-Z and a record in its line", arquivo + "\x1a" + registro + "\r\n", fim.arg(7).arg(1)},
        {"two Ctrl-Z", arquivo + "\x1a\x1a", fim.arg(7).arg(1)},
        {"a Ctrl-Z before the file header", "\x1a\r\n" + arquivo, fim.arg(1).arg(1)},
        {"two Ctrl-Z, each with its CR LF", arquivo + "\x1a\r\n\x1a\r\n", fim.arg(7).arg(1)},
        {"a Ctrl-Z, CR LF and a record between the lots",
         QByteArray(arquivo).replace(trailerLote(4).toLatin1() + "\r\n", trailerLote(4).toLatin1() + "\r\n\x1a\r\n"),
         fim.arg(6).arg(1)},
        {"a Ctrl-Z inside the file trailer's blanks",
         arquivo.chopped(2 + 240) + QString(Linha(240).em(1, trailerArquivo(6)).em(230, QStringLiteral("\x1a"))).toLatin1()
             + "\r\n",
         mensagemControle(6, 0x001a, 230)},
        {"a Ctrl-Z after a record's last character, records after it",
         QByteArray(arquivo).replace(registro + "\r\n", registro + "\x1a\r\n"),
         mensagemControle(3, 0x001a, 241)},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        bool lido = false;
        // lido is set inside the lambda and stays false if the reader throws, while mensagemDe
        // gives "(nenhum erro)" if nothing is thrown. Both are needed to tell a file that was read
        // from one the reader answered with false and no error.
        EXPECT_EQ(mensagemDe([&] { lido = LerRetorno104(c, LinhasArquivo::DoConteudo(caso.bytes, kMaiorRegistro)); }),
                  caso.mensagem.isNull() ? QStringLiteral("(nenhum erro)") : caso.mensagem)
            << caso.caso;
        if (!caso.mensagem.isNull())
            continue;
        EXPECT_TRUE(lido) << caso.caso;
        ASSERT_EQ(c.Titulos().Count(), 1) << caso.caso;
        EXPECT_EQ(c.Titulos().GetItem(0)->NossoNumero, QStringLiteral("0000000001")) << caso.caso;
    }
}

// Each lot header is checked as the first is: a second lot of another bank's, or no lot of
// collection, would have its slips read as bank 104's.
TEST(Cnab240Banco104, EveryLotHeaderIsChecked)
{
    const QString T1 = numerado(segmentoT("02", "0000000001"), 1), U1 = numerado(segmentoU("000000000000011"), 2);
    // Changes the lot and the bank of whatever record it gets, so the second lot agrees with its
    // own header line by line. Comparing records with their lot header would find nothing wrong
    // there; the bank of that header against the file's is what has to be refused.
    const auto doBanco341 = [](const QString& registro) { return QString(Linha(240).em(1, doLote2(registro)).em(1, "341")); };
    // lote2 is auto because it takes either a lambda or the function doLote2, which have different
    // types. The second lot's header is passed apart from it, so a call can change the header and
    // keep the other lines right. The file trailer's 10 records and 2 lots match what the list
    // holds.
    const auto doisLotes = [&](const QString& headerLote2, auto lote2) {
        return QStringList{headerArquivo(), headerLote(), T1, U1, trailerLote(4), headerLote2, lote2(T1), lote2(U1),
                           lote2(trailerLote(4)), trailerArquivo(10, 2)};
    };
    TCobranca c;
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, doisLotes(doBanco341(headerLote()), doBanco341)); }),
              QStringLiteral("Linha 6: o header de lote traz o banco 341 nas posições 1 a 3, e o arquivo é do banco 104"));
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, doisLotes(Linha(240).em(1, doLote2(headerLote())).em(9, "C30"), doLote2)); }),
              QStringLiteral("Este não é um lote de retorno de cobrança: a linha 6 traz \"C30\" nas posições 9 a 11, e não "
                             "T01"));
    // The same collection has already been through two refused reads, each with a good first lot.
    // The count of 2 shows that no slip of theirs remained to be added to these.
    ASSERT_TRUE(LerRetorno104(c, doisLotes(doLote2(headerLote()), doLote2)));
    EXPECT_EQ(c.Titulos().Count(), 2);
}

// Segment T's nosso número is a number: a letter in it is refused, never read as text.
TEST(Cnab240Banco104, ANossoNumeroWithALetterIsRefused)
{
    TCobranca c;
    // The X falls at position 52, among the 10 characters that make up the number.
    // ANossoNumeroWiderThanItsPositionsIsRefused accepts a letter before 47, which is no part of
    // the number read.
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, retorno240({segmentoT("06", "00000X1234"), segmentoU("000000000000011")})); }),
              QStringLiteral("Linha 3: o campo NossoNumero (posições 47 a 56) do segmento T não é válido: \"00000X1234\""));
    EXPECT_EQ(c.Titulos().Count(), 0);
}

// The file header is the first line that is not blank, and its refusal names that line.
TEST(Cnab240Banco104, AHeaderAfterABlankLineIsNamedByItsLine)
{
    const QStringList retorno = retorno240({segmentoT("02", "0000000001"), segmentoU("000000000000011")});
    QStringList linhas = QStringList{QString()} + retorno;
    linhas[1] = headerArquivo("1");
    TCobranca c;
    c.NomeArquivo = QStringLiteral("r.ret");
    EXPECT_EQ(mensagemDe([&] { LerRetorno104(c, linhas); }),
              QStringLiteral("r.ret não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha "
                             "2 traz \"1\" na posição 143, e um retorno traz 2"));
    // With code 2 back in place the same list is read, the blank line still first, so the code was
    // what caused the refusal. The collection is the one that met the refusal, and it takes the
    // new read with a single slip.
    linhas[1] = headerArquivo();
    ASSERT_TRUE(LerRetorno104(c, linhas));
    EXPECT_EQ(c.Titulos().Count(), 1);
}

} // namespace
