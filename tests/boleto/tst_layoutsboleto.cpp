// The three further slip pages by what differs from the general one: bank 021, bank 104
// and bank 399's unregistered collection.
#include "tests/boleto/LayoutTeste.h"
#include "tests/support/QtPrinters.h"
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/SaidaBoleto.h"
#include "boleto/TituloJson.h"

using namespace tarok::boleto;
using namespace tarok::boleto::teste;

namespace {

using LayoutsBoleto = LayoutBoletoTeste;

// The page is filled twice from one title, before and after its bar code is read, because the key
// it prints depends on that reading.
TEST_F(LayoutsBoleto, Banco021KeyAddressAndCorrespondent)
{
    TTitulo t;
    preencher(t, "021");
    t.Cedente->EnderecoCedente = QStringLiteral("Av. Central 100");
    t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707");
    TBoleto021 l;
    t.PrepararBoleto021(l);
    // Nothing has read the bar code yet, so the caption stands alone on the three copies.
    for (const char* n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(texto(l, n), QStringLiteral("CHAVE ASBACE: ")) << n;
    EXPECT_EQ(l.Componente(QStringLiteral("txtChaveASBACE1")).geometry, QRectF(5, 240, 504, 12));
    EXPECT_EQ(texto(l, "txtEnderecoCedente"), QStringLiteral("Av. Central 100"));
    EXPECT_EQ(texto(l, "txtEnderecoCedente2"), QStringLiteral("Av. Central 100"));
    // The third part goes without the address: its component is emptied and disabled but still
    // exists, so looking it up by name works.
    EXPECT_EQ(texto(l, "txtEnderecoCedente3"), QString());
    EXPECT_FALSE(l.Componente(QStringLiteral("txtEnderecoCedente3")).enabled);
    EXPECT_EQ(l.Componente(QStringLiteral("txtNomeCedente3")).geometry.topLeft(), QPointF(8, 72));
    EXPECT_EQ(texto(l, "txtNomeCedente"), QStringLiteral("FRIGORÍFICO EXEMPLO"));
    // The correspondent bank, set above by its code 707, is added to the beneficiary's name on the
    // second part only; the first and the third keep the name alone.
    EXPECT_EQ(texto(l, "txtNomeCedente2"), QStringLiteral("FRIGORÍFICO EXEMPLO / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(texto(l, "txtNomeCedente3"), QStringLiteral("FRIGORÍFICO EXEMPLO"));
    // Logo, bank code and payment place of the layout.
    EXPECT_EQ(texto(l, "txtCodigoBanco3"), QStringLiteral("021-3"));
    // The bank's name is no text component of this layout at all; the picture checked next carries
    // it.
    EXPECT_FALSE(l.Tem(QStringLiteral("txtNomeBanco3")));
    EXPECT_FALSE(l.Componente(QStringLiteral("imgNomeBancoBanestes3")).picture.isNull());
    EXPECT_EQ(texto(l, "lblLocalPagamento3"),
              QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
    EXPECT_EQ(l.Componente(QStringLiteral("txtLocalPagamento")).font.pointSize, 8);
    EXPECT_EQ(texto(l, "txtEspecieMoeda3"), QStringLiteral("R$"));
    EXPECT_EQ(texto(l, "txtCodigoBaixa3"), texto(l, "txtNossoNumero3"));
    // Reading the bar code fills the key: a later fill prints it.
    const QString campoLivre = t.CodigoBarra().Codigo.mid(19);
    // A second layout, because the first keeps the texts it was filled with.
    TBoleto021 m;
    t.PrepararBoleto021(m);
    // The first 19 of the bar code's 44 digits are the bank (3), the currency (1), the check digit
    // (1), the due-date factor (4) and the amount (10). The 25 left are the free field, and they
    // are the key printed here.
    EXPECT_EQ(texto(m, "txtChaveASBACE1"), QStringLiteral("CHAVE ASBACE: ") + campoLivre);
}

TEST_F(LayoutsBoleto, Banco104BothTypeableLinesLogoAndCaptions)
{
    TTitulo t;
    preencher(t, "104");
    t.NossoNumero = QStringLiteral("12345678");
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("0"); // the digit Caixa's rule gives 123456
    // Even with this set to "0", both typeable lines are expected below.
    t.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("0");
    t.Cedente->ContaBancaria->BoletoResponsabilidade = QStringLiteral("S");
    TBoleto104 l;
    t.PrepararBoleto104(l);
    // Taken from the same title after the fill, so the two printed lines are compared with what
    // the title computes and not with a literal that each change of the sample data would break.
    const QString linha = t.CodigoBarra().LinhaDigitavel();
    EXPECT_EQ(texto(l, "txtLinhaDigitavel3"), linha);
    EXPECT_EQ(texto(l, "txtLinhaDigitavel4"), linha);
    // Unlike bank 021's page, this one still has the text component for the name: it is left empty
    // and the logo goes in the picture.
    EXPECT_EQ(texto(l, "txtNomeBanco2"), QString());
    EXPECT_FALSE(l.Componente(QStringLiteral("imgNomeBanco2")).picture.isNull());
    EXPECT_EQ(l.Componente(QStringLiteral("txtNomeBanco2")).font.pointSize, 15);
    EXPECT_EQ(texto(l, "lblInstrucoes"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    // This caption alone has a full stop before the closing bracket; the three are compared letter
    // by letter, so they cannot share one constant.
    EXPECT_EQ(texto(l, "lblInstrucoes2"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_EQ(texto(l, "lblInstrucoes3"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    EXPECT_EQ(texto(l, "lblLocalPagamento3"), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(texto(l, "lblValorMoeda3"), QStringLiteral("xValor"));
    EXPECT_EQ(texto(l, "lblQuantidadeMoeda"), QStringLiteral("Quantidade Moeda "));
    // Tem asks whether the component exists, so these two are absent from the page, not merely
    // blank.
    EXPECT_FALSE(l.Tem(QStringLiteral("txtCIP3")));
    EXPECT_FALSE(l.Tem(QStringLiteral("lblReciboPagador")));
    EXPECT_EQ(texto(l, "txtCodigoBanco3"), QStringLiteral("104-0"));
    EXPECT_EQ(l.Componente(QStringLiteral("imgCodigoBarras3")).geometry, QRectF(21, 316, 413, 50));
    EXPECT_EQ(l.Banda(QStringLiteral("QRSubDetail1")).height(), 390);
    EXPECT_EQ(texto(l, "txtCodigoBaixa3"), texto(l, "txtNossoNumero3"));
}

TEST_F(LayoutsBoleto, Banco399UnregisteredBlanksAndCnpjForm)
{
    TTitulo t;
    preencher(t, "399");
    // Marks the title as unregistered collection. Here the page is created directly; the last test
    // sets the same field to 0 and lets CriarLayoutPreenchido create the page.
    t.CobrancaRegistrada = 0;
    t.NossoNumero = QStringLiteral("1234567890123");
    t.Cedente->CodigoCedente = QStringLiteral("7654321");
    // Set to 1, yet the page is expected to show the beneficiary code and the NossoNumero exactly
    // as given, with no digit added.
    t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
    t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente->Endereco->Rua = QStringLiteral("Rua C");
    // On this page the complement is printed as the line of postal code and state, while the
    // street fills the line above it alone.
    t.Cedente->Endereco->Complemento = QStringLiteral("74000-100 GO");
    t.Parcela = QStringLiteral("1/3");
    t.GeraObsevacaoPadraoVariaveis = 1;
    // 250 centavos are R$ 2,50. With the date below they make up the discount sentence expected in
    // txtInstrucoes3.
    t.ValorDesconto = Currency::fromCentavos(250);
    t.DataDesconto = DataDe(2026, 2, 15);
    TBoletoSemRegistro l;
    t.PrepararBoletoSemRegistro(l);
    // The suffixes name the three copies of each field on the page; the first copy has none.
    for (const char* s : {"", "2", "3"}) {
        SCOPED_TRACE(s);
        auto x = [&](const char* base) { return l.Componente(QString::fromLatin1(base) + QString::fromLatin1(s)).text; };
        EXPECT_EQ(x("txtAgenciaCodigoCedente"), QStringLiteral("7654321"));
        EXPECT_EQ(x("txtNossoNumero"), QStringLiteral("1234567890123"));
        EXPECT_EQ(x("txtEspecieDocumento"), QString());
        EXPECT_EQ(x("txtAceite"), QString());
        EXPECT_EQ(x("txtDataProcessamento"), QString());
        EXPECT_EQ(x("txtCodigoBaixa"), QString());
        EXPECT_EQ(x("txtEspecieMoeda"), QStringLiteral("REAL"));
        EXPECT_EQ(x("txtParcela"), QStringLiteral("1/3"));
        // Six blanks part the name from the number, and the number has no mask, since this page
        // prints it as the title holds it.
        EXPECT_EQ(x("txtNomeCedente"), QStringLiteral("FRIGORÍFICO EXEMPLO      CNPJ: 12345678000195"));
    }
    EXPECT_EQ(texto(l, "txtCedenteRuaNumeroComplementoBairro"), QStringLiteral("Rua C"));
    EXPECT_EQ(texto(l, "txtCedenteCEPEstado"), QStringLiteral("74000-100 GO"));
    EXPECT_EQ(texto(l, "txtInstrucoes3"), QStringLiteral("Conceder desconto de R$ 2,50 para pagamento até 15/02/2026"));
    EXPECT_EQ(l.Relatorio().title(),
              QStringLiteral("Cobrança - NF-10 - ") + t.Cedente->ContaBancaria->Banco.Nome()
                  + QStringLiteral(" - Sacado: José da Silva"));
    // Two pictures exist for the bank's logo on the third part, and only this one is filled.
    EXPECT_FALSE(l.Componente(QStringLiteral("imgNomeBanco03")).picture.isNull());
    EXPECT_TRUE(l.Componente(QStringLiteral("imgNomeBancoReal3")).picture.isNull());
    EXPECT_EQ(l.Componente(QStringLiteral("txtDataVencimento3")).geometry, QRectF(615, 46, 98, 17));
    EXPECT_EQ(texto(l, "lblCheque3"), QStringLiteral("banco sacado."));
    EXPECT_FALSE(l.Tem(QStringLiteral("txtLinhaDigitavel")));

    // Without a beneficiary number, the name alone.
    t.Cedente->NumeroCPFCGC.clear();
    // A fresh layout again, so that no text of the first fill can hide a missing one.
    TBoletoSemRegistro m;
    t.PrepararBoletoSemRegistro(m);
    EXPECT_EQ(texto(m, "txtNomeCedente3"), QStringLiteral("FRIGORÍFICO EXEMPLO"));
}

// A slip file's alphanumeric CNPJs, bare, masked or in small letters, reach every layout as
// the Receita writes them: the payer's and the guarantor's through the CNPJ mask, the
// beneficiary's, which only the unregistered 399 page shows, as kept; a person guarantor
// through the CPF mask.
TEST_F(LayoutsBoleto, EveryLayoutPrintsAnAlphanumericCnpjAndAPersonGuarantor)
{
    const struct {
        const char* banco;
        // Further members for the JSON text, each with its comma, put in before "ValorDocumento".
        // Only bank 399 needs them.
        const char* extra;
    } layouts[] = {{"341", ""}, {"104", ""}, {"021", ""}, {"399", R"("CobrancaRegistrada": 0, "DataJuliana": "0754",)"}};
    // One number in three spellings. All rows share the expected texts below, so the mask, the
    // small letters and the outer blanks must make no difference.
    const struct {
        const char* sacado;
        const char* cedente;
        const char* avalista; // a firm's
    } numeros[] = {
        {"12ABC34501DE35", "12ABC34501DE35", "12ABC34501DE35"},
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"12abc34501de35", " 12.abc.345/01de-35 ", "12Abc34501dE35"},
    };
    for (const auto& layout : layouts) {
        for (const auto& n : numeros) {
            // The guarantor is tried as a firm and as a person, which selects the mask its number
            // is printed with.
            for (const bool pessoa : {false, true}) {
                SCOPED_TRACE(std::string(layout.banco) + " " + n.sacado + (pessoa ? " person" : " firm"));
                // The first arg call fills %1 to %8 in one pass. Each later call replaces the
                // lowest marker left, so %9, the account digit, has to come before %10, the
                // beneficiary code's digit. Qt reads "%10" as one marker, not as %1 and a zero.
                // The "\\t" in the person's number reaches the JSON as the escape \t, a tab that
                // must be gone from the printed CPF.
                const QByteArray json = QStringLiteral(R"({"NossoNumero": "1357", "Carteira": "%2", %3
                    "ValorDocumento": 10, "DataVencimento": "2026-02-20", "DataDocumento": "2026-01-15", "ImprimeFichaRegistro": "tSim",
                    "Cedente": {"Nome": "Frigo", "CodigoCedente": "%8", "DigitoCodigoCedente": "%10",
                                "TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%5",
                                "ContaBancaria": {"Banco": {"Codigo": "%1"}, "CodigoAgencia": "1234",
                                                  "NumeroConta": "67890", "DigitoConta": "%9"}},
                    "Sacado": {"Nome": "Cliente", "TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%4"},
                    "SacadoAvalista": {"Nome": "Garante", "TipoInscricao": "%6", "NumeroCPFCGC": "%7"}})")
                                           .arg(QLatin1String(layout.banco), carteira(layout.banco),
                                                QLatin1String(layout.extra), QLatin1String(n.sacado),
                                                QLatin1String(n.cedente),
                                                pessoa ? QStringLiteral("tiPessoaFisica") : QStringLiteral("tiPessoaJuridica"),
                                                pessoa ? QStringLiteral(" 529.982.247-25\\t") : QLatin1String(n.avalista),
                                                // bank 104's beneficiary code has six digits, the others' five
                                                QLatin1String(QLatin1String(layout.banco) == QLatin1String("104") ? "123456"
                                                                                                                    : "12345"))
                                           // bank 341's rule gives this agency and account the digit 0
                                           .arg(QLatin1String(QLatin1String(layout.banco) == QLatin1String("341") ? "0" : "1"))
                                           // Caixa's rule gives bank 104's code 123456 the digit 0
                                           .arg(QLatin1String(QLatin1String(layout.banco) == QLatin1String("104") ? "0" : "6"))
                                           .toUtf8();
                const JsonDocument doc{json};
                TTitulo t;
                LerTituloJson(doc.root(), t);
                // The layout comes back through its base class, so one set of checks serves the
                // four banks, and the pointer frees it at the end of each round.
                const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
                // The guarantor is checked on the first and third copies only; the second is
                // checked below for the payer alone.
                for (const char* s : {"", "3"}) {
                    const auto x = [&](const char* base) {
                        return l->Componente(QString::fromLatin1(base) + QString::fromLatin1(s)).text;
                    };
                    // The mask is built anew from the cleaned number: "12abc34501de35" and
                    // "12.ABC.345/01DE-35" both print as 12.ABC.345/01DE-35.
                    EXPECT_EQ(x("txtSacadoCPFCGC"), QStringLiteral("CNPJ: 12.ABC.345/01DE-35")) << s;
                    EXPECT_EQ(x("txtSacadoAvalistaCPFCGC"),
                              pessoa ? QStringLiteral("CPF: 529.982.247-25") : QStringLiteral("CNPJ: 12.ABC.345/01DE-35"))
                        << s;
                }
                EXPECT_EQ(texto(*l, "txtSacadoCPFCGC2"), QStringLiteral("CNPJ: 12.ABC.345/01DE-35"));
                // The beneficiary's number is printed without a mask, so even " 12.abc.345/01de-35
                // " must have lost its points, blanks and small letters before the page is filled.
                if (QLatin1String(layout.banco) == QLatin1String("399"))
                    EXPECT_EQ(texto(*l, "txtNomeCedente3"), QStringLiteral("FRIGO      CNPJ: 12ABC34501DE35"));
            }
        }
    }
}

} // namespace
