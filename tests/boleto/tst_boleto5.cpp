// The general slip page: every box of a filled compensation form, the bank rules of the
// logo, bank code and payment-place boxes, the instruction list and the refusals.
#include "tests/boleto/LayoutTeste.h"
#include "tests/support/QtPrinters.h"
#include "boleto/Boleto5.h"
#include "boleto/CobrancaErro.h"
#include "platform/report/RenderedPage.h"

using namespace tarok::boleto;
using namespace tarok::boleto::teste;

namespace {

using TBoletoPagina = LayoutBoletoTeste;

// One expected box: the component's name, the text it must hold and its place. Names go through
// fromLatin1 and so stay plain ASCII, while texts go through fromUtf8 and may carry accents.
struct Caixa {
    const char* componente;
    const char* texto;
    // Measured from the band's own corner, not the page's. txtNossoNumero3 is 510, 96 here and
    // lands on the page at 38 + 510, 725 + 96 once layout() has stacked the bands, so moving a
    // whole band leaves these numbers alone.
    double x, y, w, h;
};

// Worked from the layout's grid and fill rules for bank 341: agency 1234/12345-6, nosso
// número 109/00001357 with digit 8 (mod 10 of 12346789010900001357: 72, so 10 - 2).
const Caixa kCompensacao[] = {
    {"txtCodigoBanco3", "341-7", 136, 6, 84, 30},
    {"txtNomeBanco3", "", -1, 6, 136, 30},
    {"lblLocalPagamento3", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", 2, 37, 510, 11},
    {"txtLocalPagamento3", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 8, 47, 502, 15},
    {"txtDataVencimento3", "20/02/2026", 510, 46, 179, 16},
    {"txtNomeCedente3", "FRIGORÍFICO EXEMPLO", 8, 72, 457, 15},
    {"lblNomeCedente3", "Beneficiário", 2, 61, 43, 11},
    {"txtAgenciaCodigoCedente3", "1234/12345-6", 510, 72, 179, 15},
    {"lblInstrucoes3",
     "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)", 2, 134, 510, 11},
    {"txtDataDocumento3", "15/01/2026", 8, 96, 117, 15},
    {"txtNumeroDocumento3", "NF-10", 128, 96, 103, 15},
    {"txtCIP3", "", 99, 120, 25, 15},
    {"txtEspecieDocumento3", "DM", 230, 96, 79, 15},
    {"txtAceite3", "N", 310, 96, 71, 15},
    {"txtDataProcessamento3", "01/02/2026", 381, 96, 128, 15},
    {"txtNossoNumero3", "109/00001357-8", 510, 96, 179, 15},
    {"txtUsoBanco3", "", 2, 120, 91, 15},
    {"txtCarteira3", "109", 128, 120, 53, 15},
    {"txtEspecieMoeda3", "R$", 179, 120, 52, 15},
    {"txtQuantidadeMoeda3", "", 230, 120, 153, 15},
    {"txtValorMoeda3", "", 381, 120, 128, 15},
    {"txtValorDocumento3", "1.234,56", 510, 119, 179, 16},
    {"txtInstrucoes3", "Conceder desconto de R$ 10,00 para pagamento até 10/02/2026\nNão receber após 30 dias", 8, 145,
     502, 105},
    {"txtValorDescontoAbatimento3", "5,00", 510, 144, 179, 15},
    {"txtValorDescontoAbatimentoB3", "", 510, 168, 179, 15},
    {"txtValorMoraMulta3", "", 510, 191, 179, 15},
    {"txtValorMoraMultaB3", "", 510, 216, 179, 15},
    {"txtValorCobrado3", "", 510, 240, 179, 15},
    {"txtSacadoNome3", "JOSÉ DA SILVA", 32, 256, 475, 15},
    {"txtSacadoRuaNumeroComplemento3", "RUA A, 10   FUNDOS", 32, 270, 475, 15},
    {"txtSacadoCEPBairroCidadeEstado3", "74000-100    CENTRO    GOIÂNIA    GO", 32, 284, 475, 16},
    {"txtSacadoCPFCGC3", "CPF: 123.456.789-09", 528, 264, 181, 25},
    {"txtCodigoBaixa3", "109/00001357-8", 528, 294, 181, 16},
    {"lblSacadoAvalista3", "", 2, 298, 66, 11},
    {"txtSacadoAvalistaNome3", "", 70, 298, 306, 11},
    {"lblAutenticacaoMecanica3", "Autenticação mecânica - Ficha de Compensação", 516, 311, 200, 11},
};

// The slip behind kCompensacao: the fixture's common slip plus a dated discount, an instruction of
// its own and an abatement. A value changed here must be changed in that table too, and the page
// title and stacking tests build on the same slip.
void preencherCompleto(TTitulo& t)
{
    // Runs first, so the values below stand whatever the common slip sets. The qualified name is
    // needed because this is a free function outside the fixture.
    LayoutBoletoTeste::preencher(t);
    t.GeraObsevacaoPadraoVariaveis = 1;
    // The discount shows in the instruction text, not in a value box: 1000 cents with the date
    // below give "Conceder desconto de R$ 10,00 para pagamento até 10/02/2026", ahead of the
    // slip's own line.
    t.ValorDesconto = Currency::fromCentavos(1000);
    t.DataDesconto = DataDe(2026, 2, 10);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias")};
    // A field apart from ValorDesconto: these 500 cents are the "5,00" of
    // txtValorDescontoAbatimento3, and no instruction line mentions them.
    t.DescontoAbatimento = Currency::fromCentavos(500);
}

// PrepararBoleto writes the slip into the page's components, which are then looked up by name and
// compared one at a time. The checks are EXPECT, with the component's name in the trace, so one
// wrong box does not hide the others.
TEST_F(TBoletoPagina, CompensationFormBoxByBox)
{
    TTitulo t;
    preencherCompleto(t);
    TBoleto l;
    t.PrepararBoleto(l);
    for (const Caixa& c : kCompensacao) {
        SCOPED_TRACE(c.componente);
        const tarok::report::Element& e = l.Componente(QString::fromLatin1(c.componente));
        EXPECT_EQ(e.text, QString::fromUtf8(c.texto));
        EXPECT_EQ(e.geometry, QRectF(c.x, c.y, c.w, c.h));
    }
    EXPECT_EQ(l.Componente(QStringLiteral("txtLocalPagamento3")).font.pointSize, 8);
    // The title keeps the payer's name as written, "José da Silva", while the boxes print it in
    // capitals. The leading space is part of the expected title.
    EXPECT_EQ(l.Relatorio().title(), QStringLiteral(" Cobrança - NF-10  Banco Itaú S.A. - Sacado: José da Silva"));

    // The typeable line and the bars are the slip's own bar code.
    TCobCodBar codigo = t.CodigoBarra();
    // The bars component carries its encoded bars as text, so both forms of the code can be
    // compared as strings with what the slip itself computes.
    EXPECT_EQ(texto(l, "txtLinhaDigitavel3"), codigo.LinhaDigitavel());
    EXPECT_EQ(texto(l, "imgCodigoBarras3"), codigo.CodificarBarras());
    // Without "1" the receipt shows its title, not the typeable line.
    EXPECT_FALSE(l.Componente(QStringLiteral("txtLinhaDigitavel")).enabled);
    // The "1" is the beneficiary's LinhaDigitavelRecibPagador.
    // PayerKindsAvalistAndBeneficiaryAddress sets it and expects these two enabled flags the other
    // way round.
    EXPECT_TRUE(l.Componente(QStringLiteral("lblReciboSacado")).enabled);
}

// Every amount the page shows is the cent value of the bar code's value field (positions
// 10-19): a half cent goes to the even cent.
TEST_F(TBoletoPagina, AmountsAreTheBarCodesCents)
{
    const struct {
        // Raw amount with four decimals, two finer than a cent: 12345650 is 1234.5650, exactly a
        // half cent, and 12345651 is just past it.
        std::int64_t decimosMilesimos;
        const char* texto;
        // Ten digits of cents, padded with zeros on the left: 1.234,56 is "0000123456".
        const char* codigo;
    } casos[] = {
        {10050, "1,00", "0000000100"},         // 1.005
        {1250, "0,12", "0000000012"},          // 0.125
        {1350, "0,14", "0000000014"},          // 0.135
        {26750, "2,68", "0000000268"},         // 2.675
        {12345650, "1.234,56", "0000123456"},  // 1 234.565
        {12345651, "1.234,57", "0000123457"},  // beyond the half cent
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TTitulo t;
        preencher(t);
        // Turns on the delivery band, whose value box is among those compared below.
        t.ImprimeComprovanteEntrega = aSim;
        t.GeraObsevacaoPadraoVariaveis = 1;
        // fromRaw keeps the digits below the cent, which fromCentavos has no way to express. The
        // same amount then goes into three fields, so document value, abatement and discount must
        // all round alike within one prepared page.
        const Currency valor = Currency::fromRaw(c.decimosMilesimos);
        t.ValorDocumento = valor;
        t.DescontoAbatimento = valor;
        t.ValorDesconto = valor;
        TBoleto l;
        t.PrepararBoleto(l);
        // mid counts from zero, so 9 is position 10 and ten characters reach position 19.
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QLatin1String(c.codigo));
        EXPECT_EQ(texto(l, "txtValorDocumento3"), QLatin1String(c.texto));
        EXPECT_EQ(texto(l, "txtValorDocumentoEntrega"), QLatin1String(c.texto));
        EXPECT_EQ(texto(l, "txtValorDescontoAbatimento3"), QLatin1String(c.texto));
        // This test gives the discount no date, so the first line must end at the amount. With
        // DataDesconto set, as in preencherCompleto, " para pagamento até" and the date would
        // follow.
        EXPECT_EQ(texto(l, "txtInstrucoes3").split(QLatin1Char('\n')).first(),
                  QStringLiteral("Conceder desconto de R$ ") + QLatin1String(c.texto));
    }
}

// The usual written CEP prints its eight digits under the mask.
TEST_F(TBoletoPagina, PayerPostalCodeWithHyphen)
{
    TTitulo t;
    preencher(t);
    // Both the hyphen and the leading zero matter: the result must have one hyphen, not two, and
    // still begin with 0. The district, city and state in the expected line come from the common
    // slip.
    t.Sacado->Endereco->setCEP(QStringLiteral("01232-010"));
    TBoleto l;
    t.PrepararBoleto(l);
    EXPECT_EQ(texto(l, "txtSacadoCEPBairroCidadeEstado3"), QStringLiteral("01232-010    CENTRO    GOIÂNIA    GO"));
}

// Checks places on the laid-out page, where each band's top depends on which bands above it print.
// The expected numbers are written as page offset plus the box's offset inside its band.
TEST_F(TBoletoPagina, PageStacksTheBandsThatPrint)
{
    TTitulo t;
    preencherCompleto(t);
    TBoleto l;
    t.PrepararBoleto(l);
    const QList<tarok::report::RenderedPage> paginas = l.Relatorio().layout();
    // Fatal, because paginas[0] is indexed next; the size checks on the find results guard their
    // [0] in the same way.
    ASSERT_EQ(paginas.size(), 1);
    // No delivery band: receipt at 19, registration at 19 + 367, compensation at 725.
    const auto nosso = paginas[0].find(QStringLiteral("bandDetalhe"), QStringLiteral("txtNossoNumero3"));
    ASSERT_EQ(nosso.size(), 1);
    EXPECT_EQ(nosso[0]->rect, QRectF(38 + 510, 725 + 96, 179, 15));
    const auto registro = paginas[0].find(QStringLiteral("QRFichaRegistro"), QStringLiteral("txtNossoNumero2"));
    ASSERT_EQ(registro.size(), 1);
    // The registration band starts at 19 + 367 = 386 and its box lies 92 below, so the top is 478.
    // The compensation band follows at 725, which leaves 339 for the registration band.
    EXPECT_EQ(registro[0]->rect, QRectF(38 + 510, 386 + 92, 179, 15));
    // The bars: 405 elements of 0.254 mm, 13 mm high, left in their box.
    const auto barras = paginas[0].find(QStringLiteral("bandDetalhe"), QStringLiteral("imgCodigoBarras3"));
    ASSERT_EQ(barras.size(), 1);
    EXPECT_EQ(barras[0]->kind, tarok::report::ItemKind::Bars);
    // moduleWidth is in units of 1/96 inch, so it is turned into millimetres: 0.96 * 25.4 / 96 =
    // 0.254. The tolerance is there because these fractions have no exact binary form.
    EXPECT_NEAR(barras[0]->moduleWidth * 25.4 / 96, 0.254, 1e-9);
    EXPECT_TRUE(paginas[0].find(QStringLiteral("QRBandComprovanteEntrega")).isEmpty());

    t.ImprimeFichaRegistro = tNao;
    // The same slip is prepared into a new page, so nothing the first preparation wrote can affect
    // the result.
    TBoleto semRegistro;
    t.PrepararBoleto(semRegistro);
    const auto pagina = semRegistro.Relatorio().layout();
    EXPECT_TRUE(pagina[0].find(QStringLiteral("QRFichaRegistro")).isEmpty());
    // With the registration band gone the compensation band moves up into its place, from 725 to
    // 386, and the box from 821 to 482.
    EXPECT_EQ(pagina[0].find(QStringLiteral("bandDetalhe"), QStringLiteral("txtNossoNumero3"))[0]->rect.top(), 386 + 96);
}

TEST_F(TBoletoPagina, DeliveryBand)
{
    TTitulo t;
    preencher(t);
    t.ImprimeComprovanteEntrega = aSim;
    // Correspondent 707 adds " / BANCO DAYCOVAL S.A" to the beneficiary's name. It is set before
    // PrepararBoleto, which reads it while filling the boxes.
    t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707");
    TBoleto l;
    t.PrepararBoleto(l);
    EXPECT_TRUE(l.Banda(QStringLiteral("QRBandComprovanteEntrega")).isEnabled());
    // Same layout as kCompensacao, with places measured from the delivery band's corner. The
    // bank-name box is empty here too, as bank 341 blanks it in the compensation form.
    const Caixa kEntrega[] = {
        {"txtCodigoBancoEntrega", "341-7", 141, 7, 84, 30},
        {"txtNomeBancoEntrega", "", 3, 15, 137, 16},
        {"lblLocalPagamentoEntrega", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", 3, 137, 613, 11},
        {"txtLocalPagamentoEntrega", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 3, 148, 613, 13},
        {"txtDataVencimentoEntrega", "20/02/2026", 3, 98, 80, 13},
        {"txtNomeCedenteEntrega", "FRIGORÍFICO EXEMPLO / BANCO DAYCOVAL S.A", 3, 49, 294, 13},
        {"txtAgenciaCodigoCedenteEntrega", "1234/12345-6", 304, 49, 135, 14},
        {"txtNumeroDocumentoEntrega", "NF-10", 87, 98, 113, 13},
        {"txtDataProcessamentoEntrega", "01/02/2026", 619, 148, 90, 15},
        {"txtNossoNumeroEntrega", "109/00001357-8", 304, 73, 137, 14},
        {"txtEspecieMoedaEntrega", "R$", 206, 98, 63, 14},
        {"txtValorDocumentoEntrega", "1.234,56", 304, 98, 134, 14},
        {"txtSacadoNomeEntrega", "JOSÉ DA SILVA", 3, 71, 291, 15},
    };
    for (const Caixa& c : kEntrega) {
        SCOPED_TRACE(c.componente);
        const tarok::report::Element& e = l.Componente(QString::fromLatin1(c.componente));
        EXPECT_EQ(e.text, QString::fromUtf8(c.texto));
        EXPECT_EQ(e.geometry, QRectF(c.x, c.y, c.w, c.h));
    }
    // Every band but the delivery band appends the correspondent to the beneficiary.
    EXPECT_EQ(texto(l, "txtNomeCedente"), QStringLiteral("FRIGORÍFICO EXEMPLO / BANCO DAYCOVAL S.A"));
    const auto paginas = l.Relatorio().layout();
    ASSERT_FALSE(paginas[0].find(QStringLiteral("QRBandComprovanteEntrega")).isEmpty());
}

// The bank rules of the logo step, the bank-code text and the payment-place caption.
struct RegraBanco {
    const char* banco;
    // Empty for none. It can change the printed bank code: 237 gives "237-2" with correspondent
    // 229 and "237-4" with 707.
    const char* correspondente;
    const char* codigo;       // bank-code text of every band
    const char* logo;         // the compensation form's logo image with a picture, or ""
    bool nomeFica;            // the bank-name label keeps the name
    double pontos;            // its size when it keeps the name (0: untouched)
    const char* legenda;      // caption of the compensation form; null: the general one with the label
};

// The name and the logo are separate rules: 399 and 356 keep the name under a picture, 748 and 033
// blank it, and 004, 422, 001 and 237 print the name with no picture. A new bank needs a row that
// settles both.
const RegraBanco kRegras[] = {
    {"748", "", "748-X", "imgNomeBancoSicredi3", false, 0, nullptr},
    {"237", "229", "237-2", "", true, 10, "Local de Pagamento"},
    {"237", "707", "237-4", "", true, 10, "Local de Pagamento"},
    {"094", "", "094-1", "imgNomeBancoFinaxis3", false, 0, nullptr},
    {"329", "", "329-8", "imgNomeBancoQI3", false, 0, "Local de Pagamento"},
    {"399", "", "399-9", "imgNomeBanco03", true, 0, "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
    {"356", "", "356-5", "imgNomeBancoReal3", true, 0, nullptr},
    {"033", "", "033-7", "imgNomeBancoSantander3", false, 0, nullptr},
    {"707", "", "707-2", "imgNomeBancoDaycoval3", false, 0, nullptr},
    {"004", "", "004-3", "", true, 8, nullptr},
    {"422", "", "422-7", "", true, 10, nullptr},
    {"001", "", "001-9", "", true, 10, "Local de Pagamento"},
};

TEST_F(TBoletoPagina, BankRulesOfLogoCodeAndPaymentPlace)
{
    for (const RegraBanco& r : kRegras) {
        // The std::string is what lets + join the two C strings.
        SCOPED_TRACE(std::string(r.banco) + "/" + r.correspondente);
        TTitulo t;
        preencher(t, r.banco);
        // Set after preencher and before PrepararBoleto, so the row's correspondent, even an empty
        // one, is the one the page is filled from.
        t.Cedente->ContaBancaria->BancoCorrespondente = QString::fromLatin1(r.correspondente);
        TBoleto l;
        t.PrepararBoleto(l);
        EXPECT_EQ(texto(l, "txtCodigoBanco3"), QString::fromLatin1(r.codigo));
        EXPECT_EQ(texto(l, "txtCodigoBanco"), QString::fromLatin1(r.codigo));
        // The expected name comes from the slip's own bank object, so the table says only whether
        // the label keeps it, not how it is spelled.
        const QString nome = t.Cedente->ContaBancaria->Banco.Nome();
        const tarok::report::Element& rotulo = l.Componente(QStringLiteral("txtNomeBanco3"));
        EXPECT_EQ(rotulo.text, r.nomeFica ? nome : QString());
        if (r.pontos > 0)
            EXPECT_EQ(rotulo.font.pointSize, r.pontos);
        // Counts the images of the compensation band that carry a picture. Several banks' logo
        // components share the band, so looking up the right one would not show that another was
        // left filled as well.
        int comFigura = 0;
        for (const tarok::report::Element& e : l.Banda(QStringLiteral("bandDetalhe")).elements())
            if (e.kind == tarok::report::ElementKind::Image && !e.picture.isNull()) {
                ++comFigura;
                EXPECT_EQ(e.name, QString::fromLatin1(r.logo));
                EXPECT_GT(e.z, rotulo.z); // drawn over the name
            }
        // The first character of an empty string is the terminating zero, so a row with "" expects
        // no picture and any other row exactly one.
        EXPECT_EQ(comFigura, *r.logo ? 1 : 0);
        // The general caption quotes the label after the logo step. Bank 004 keeps its name and
        // the caption ends with it; bank 748 has its label blanked and the caption ends "Agência
        // )".
        const QString legenda = r.legenda ? QString::fromUtf8(r.legenda)
                                          : QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
                + rotulo.text + QLatin1Char(')');
        EXPECT_EQ(texto(l, "lblLocalPagamento3"), legenda);
        // Bank 001 is the exception, at 7 points; the other rows expect the usual 8.
        EXPECT_EQ(l.Componente(QStringLiteral("txtLocalPagamento3")).font.pointSize,
                  QLatin1String(r.banco) == QLatin1String("001") ? 7 : 8);
    }
}

// Bank 399 has its own words for kind and currency, "PD" and "REAL", where bank 341 prints "DM"
// and "R$".
TEST_F(TBoletoPagina, Bank399RegisteredAndDeliveryLogoBeneathTheName)
{
    TTitulo t;
    preencher(t, "399");
    t.ImprimeComprovanteEntrega = aSim;
    TBoleto l;
    t.PrepararBoleto(l);
    EXPECT_EQ(texto(l, "txtEspecieDocumento3"), QStringLiteral("PD"));
    EXPECT_EQ(texto(l, "txtEspecieMoeda3"), QStringLiteral("REAL"));
    EXPECT_EQ(texto(l, "txtEspecieMoedaEntrega"), QStringLiteral("REAL"));
    const tarok::report::Element& logo = l.Componente(QStringLiteral("imgNomeBancoEntrega"));
    EXPECT_FALSE(logo.picture.isNull());
    // The stacking is the reverse of the compensation form's: there the logo's z is above the
    // name's, here it is below, so the name stays on top of the picture.
    EXPECT_LT(logo.z, l.Componente(QStringLiteral("txtNomeBancoEntrega")).z);
    EXPECT_EQ(texto(l, "txtNomeBancoEntrega"), t.Cedente->ContaBancaria->Banco.Nome());
}

// The place of the slip's own lines depends on the bank: ahead of the generated ones for 329,
// after them for 341. The generated lines keep the order protest, abatement, discount, interest,
// whatever the order the fields are set in.
TEST_F(TBoletoPagina, InstructionListOrderAndTexts)
{
    TTitulo t;
    preencher(t, "329");
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = QStringList{QStringLiteral("Própria")};
    t.DataProtesto = DataDe(2026, 3, 1);
    // The abatement has no date set here, and its line uses the due date, 20/02/2026. The
    // discount, also without a date, simply drops the date clause.
    t.ValorAbatimento = Currency::fromCentavos(5000);
    t.ValorDesconto = Currency::fromCentavos(1000);
    // A negative amount is not dropped: the line prints with its sign, "R$ -1,50".
    t.ValorMoraJuros = Currency::fromCentavos(-150);
    t.DataMoraJuros = DataDe(2026, 2, 21);
    TBoleto l;
    t.PrepararBoleto(l);
    const QStringList esperado{
        QStringLiteral("Própria"),
        QStringLiteral("Protestar em 01/03/2026"),
        QStringLiteral("Conceder abatimento de R$ 50,00 para pagamento até 20/02/2026"),
        QStringLiteral("Conceder desconto de R$ 10,00"),
        QStringLiteral("Cobrar juros de R$ -1,50 por dia de atraso para pagamento a partir de 21/02/2026"),
    };
    EXPECT_EQ(l.LinhasInstrucoes(), esperado);
    // The box is the same list joined with line breaks, so the lines and their order need checking
    // only once.
    EXPECT_EQ(texto(l, "txtInstrucoes"), esperado.join(QLatin1Char('\n')));

    // Bank 341: the slip's own lines after the generated ones, and the three lines of
    // correspondent 320.
    TTitulo u;
    preencher(u, "341");
    u.GeraObsevacaoPadraoVariaveis = 1;
    u.DataProtesto = DataDe(2026, 3, 1);
    u.Instrucoes = QStringList{QStringLiteral("Própria")};
    u.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("320");
    u.Cedente->RazaoSocial = QStringLiteral("Frigo S.A.");
    // The correspondent's lines print this number and the CEP below as stored, without a mask:
    // "12345678000195" and "74000100". The guarantor and payer boxes do mask theirs.
    u.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    u.Cedente->Endereco->Rua = QStringLiteral("Rua B");
    u.Cedente->Endereco->Numero = QStringLiteral("5");
    u.Cedente->Endereco->setCEP(QStringLiteral("74000100"));
    u.Cedente->Endereco->Bairro = QStringLiteral("Setor Sul");
    u.Cedente->Endereco->Cidade = QStringLiteral("Goiânia");
    u.Cedente->Endereco->setEstado(QStringLiteral("GO"));
    TBoleto m;
    u.PrepararBoleto(m);
    EXPECT_EQ(m.LinhasInstrucoes(),
              (QStringList{QStringLiteral("Protestar em 01/03/2026"), QStringLiteral("Própria"),
                           QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Frigo S.A."),
                           QStringLiteral("Frigo S.A. CNPJ: 12345678000195"),
                           QStringLiteral("Rua B, 5 - 74000100 Setor Sul Goiânia GO")}));
}

// The three amounts are not zero, so an empty box shows that the rule blanked it and not that
// there was nothing to print.
TEST_F(TBoletoPagina, Bank341UnregisteredBlanksCarteiraAndValueBoxes)
{
    TTitulo t;
    preencher(t, "341");
    t.CobrancaRegistrada = 0;
    t.DescontoAbatimento = Currency::fromCentavos(100);
    t.ValorCobrado = Currency::fromCentavos(200);
    // This amount goes to the second of the two late-charge boxes: 300 cents are the "3,00"
    // expected in txtValorMoraMultaB3 once the slip is registered.
    t.ValorOutrosCreditos = Currency::fromCentavos(300);
    TBoleto l;
    t.PrepararBoleto(l);
    // Six components in three bands, eighteen boxes: no suffix is the receipt, "2" the
    // registration form and "3" the compensation form. Two of the six are captions, which must go
    // blank along with the values.
    for (const char* n : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                          "lblOutrasDeducoes", "lblOutrosAcrescimos"})
        for (const char* s : {"", "2", "3"})
            EXPECT_EQ(l.Componente(QString::fromLatin1(n) + QString::fromLatin1(s)).text, QString()) << n << s;
    // Nothing but this flag changes on the slip, so the boxes that fill on the second page are
    // filled because of it.
    t.CobrancaRegistrada = 1;
    TBoleto m;
    t.PrepararBoleto(m);
    EXPECT_EQ(texto(m, "txtCarteira3"), QStringLiteral("109"));
    EXPECT_EQ(texto(m, "txtValorCobrado3"), QStringLiteral("2,00"));
    EXPECT_EQ(texto(m, "txtValorMoraMultaB3"), QStringLiteral("3,00"));
    EXPECT_EQ(texto(m, "lblOutrasDeducoes3"), QStringLiteral("(-) Outras Deduções"));
}

TEST_F(TBoletoPagina, PayerKindsAvalistAndBeneficiaryAddress)
{
    TTitulo t;
    preencher(t);
    // A payer of this kind has the number printed as stored, with neither a "CPF: " prefix nor a
    // mask, which is why letters and a hyphen can pass.
    t.Sacado->TipoInscricao = tiOutro;
    t.Sacado->NumeroCPFCGC = QStringLiteral("ABC-1");
    t.SacadoAvalista->Nome = QStringLiteral("Garante Ltda");
    t.SacadoAvalista->TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("12345678000195");
    // An address for the beneficiary fills txtEnderecoCedente3 as written, not in capitals, and
    // shifts the name box: from 8, 72 in kCompensacao to 48, 63.
    t.Cedente->EnderecoCedente = QStringLiteral("Rod. BR-153 km 5");
    t.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("1");
    TBoleto l;
    t.PrepararBoleto(l);
    EXPECT_EQ(texto(l, "txtSacadoCPFCGC3"), QStringLiteral("ABC-1"));
    EXPECT_EQ(texto(l, "txtSacadoAvalistaNome3"), QStringLiteral("GARANTE LTDA"));
    EXPECT_EQ(texto(l, "txtSacadoAvalistaCPFCGC"), QStringLiteral("CNPJ: 12.345.678/0001-95"));
    EXPECT_EQ(texto(l, "lblSacadoAvalista3"), QStringLiteral("Sacador / Avalista "));
    EXPECT_EQ(texto(l, "txtEnderecoCedente3"), QStringLiteral("Rod. BR-153 km 5"));
    EXPECT_EQ(l.Componente(QStringLiteral("txtNomeCedente3")).geometry.topLeft(), QPointF(48, 63));
    EXPECT_EQ(l.Componente(QStringLiteral("txtNomeCedente")).geometry.topLeft(), QPointF(48, 61));
    EXPECT_EQ(l.Componente(QStringLiteral("lblNomeCedente2")).geometry.top(), 61);
    EXPECT_TRUE(l.Componente(QStringLiteral("txtLinhaDigitavel")).enabled);
    EXPECT_EQ(texto(l, "txtLinhaDigitavel"), t.CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(texto(l, "lblReciboPagador"), QStringLiteral("Recibo Pagador"));
    EXPECT_FALSE(l.Componente(QStringLiteral("lblReciboSacado")).enabled);
}

// The guarantor's number prints by its kind, as the payer's does: a person's through the CPF
// mask (through the CNPJ mask it read "CNPJ: . 52.998/2247-25"), a firm's through the CNPJ
// mask, letters of an alphanumeric CNPJ too, any other as stored.
TEST_F(TBoletoPagina, GuarantorPrintsByItsKind)
{
    // The CNPJ mask groups characters 2, 3, 3, 4 and 2, letters included: 12ABC34501DE35 becomes
    // 12.ABC.345/01DE-35. The CPF mask groups 3, 3, 3 and 2.
    const struct {
        TTipoInscricao tipo;
        const char* numero;
        const char* impresso;
    } casos[] = {
        {tiPessoaFisica, "52998224725", "CPF: 529.982.247-25"},
        {tiPessoaJuridica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
        {tiPessoaJuridica, "12ABC34501DE35", "CNPJ: 12.ABC.345/01DE-35"},
        {tiOutro, "ABC-1", "ABC-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        TTitulo t;
        preencher(t);
        t.SacadoAvalista->Nome = QStringLiteral("Garante");
        t.SacadoAvalista->TipoInscricao = c.tipo;
        t.SacadoAvalista->NumeroCPFCGC = QLatin1String(c.numero);
        TBoleto l;
        t.PrepararBoleto(l);
        // Checked in the receipt and in the compensation form, so the two bands cannot differ on
        // the same guarantor.
        EXPECT_EQ(texto(l, "txtSacadoAvalistaCPFCGC"), QLatin1String(c.impresso));
        EXPECT_EQ(texto(l, "txtSacadoAvalistaCPFCGC3"), QLatin1String(c.impresso));
        EXPECT_EQ(texto(l, "txtSacadoAvalistaNome3"), QStringLiteral("GARANTE"));
    }
}

TEST_F(TBoletoPagina, RefusalsBeforeAnyBoxIsTouched)
{
    struct Caso {
        const char* nossoNumero;
        const char* banco;
        const char* mensagem;
        // Tells which exception type the case expects: true for ErroConversao, false for
        // ErroCobranca.
        bool conversao;
    };
    // "000" is refused with the blank number's message, quoting what was typed; "12A" fails
    // earlier, as text that is no integer. The last row has a usable number and is refused for its
    // bank: 229 serves as a correspondent of 237 in kRegras, but not as the slip's own bank.
    const Caso casos[] = {
        {"", "341", "Nosso Número em branco ou Inválido ()!", false},
        {"000", "341", "Nosso Número em branco ou Inválido (000)!", false},
        {"12A", "341", "'12A' não é um valor inteiro válido", true},
        {"15", "229", "O banco 229 não está disponível", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TTitulo t;
        preencher(t, c.banco);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        TBoleto l;
        try {
            t.PrepararBoleto(l);
            // Reached when PrepararBoleto returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no refusal";
        } catch (const ErroConversao& e) {
            EXPECT_TRUE(c.conversao);
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        } catch (const ErroCobranca& e) {
            EXPECT_FALSE(c.conversao);
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        // "Nosso Número" is the text the box holds before a slip is written into it, so finding it
        // after the exception shows the refusal came before this box was filled. The comparison is
        // made for the three cases of bank 341.
        if (QLatin1String(c.banco) == QLatin1String("341"))
            EXPECT_EQ(texto(l, "txtNossoNumero3"), QStringLiteral("Nosso Número"));
    }
}

} // namespace
