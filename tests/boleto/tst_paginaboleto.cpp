// The slip pages as drawn: every text whole inside its box, above the ruling under it and
// clear of the boxes drawn after it, and the captions where the layouts put them.
#include "tests/boleto/LayoutTeste.h"
#include "tests/support/QtPrinters.h"
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/SaidaBoleto.h"
#include "platform/report/ReportPainter.h"

using namespace tarok::boleto;
using namespace tarok::boleto::teste;
using tarok::report::ItemKind;
using tarok::report::RenderedItem;
using tarok::report::RenderedPage;

namespace {

class PaginaBoleto : public LayoutBoletoTeste {
protected:
    // All four bands, every optional row filled: the avalist, instructions, a correspondent
    // bank's CNPJ form, the beneficiary's address when asked for.
    static void preencherTudo(TTitulo& t, const char* banco, bool enderecoCedente)
    {
        preencher(t, banco);
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        if (QLatin1String(banco) == QLatin1String("104")) {
            t.Cedente->CodigoCedente = QStringLiteral("123456");
            t.Cedente->DigitoCodigoCedente = QStringLiteral("0"); // the digit Caixa's rule gives 123456
        }
        if (QLatin1String(banco) == QLatin1String("399"))
            t.CobrancaRegistrada = 0;
        t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
        if (enderecoCedente)
            t.Cedente->EnderecoCedente = QStringLiteral("Rua do Frigorífico, 100 - Goiânia - GO");
        t.Parcela = QStringLiteral("001");
        t.ChaveASBACE = QStringLiteral("0123456789");
        t.SacadoAvalista->Nome = QStringLiteral("Avalista Ltda");
        t.SacadoAvalista->TipoInscricao = tiPessoaJuridica;
        t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("11222333000181");
        t.ValorDesconto = Currency::fromCentavos(500);
        t.DataDesconto = DataDe(2026, 2, 10);
        t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};
    }

    static bool horizontalRule(const RenderedItem& i)
    {
        return (i.kind == ItemKind::Rectangle && i.frames == tarok::report::FrameTop) || i.kind == ItemKind::Line;
    }
    // What paints white over the page where it lies: an opaque label, a fill. (A logo over
    // the bank's name is the design: the name stays beneath it.)
    static bool covers(const RenderedItem& i)
    {
        return (i.kind == ItemKind::Text && i.opaque) || i.kind == ItemKind::Fill;
    }
    static std::string where(const RenderedItem& i, const QRectF& b)
    {
        return QStringLiteral("%1/%2 \"%3\" at %4,%5 %6x%7 (box %8,%9 %10x%11)")
            .arg(i.band, i.element, i.text)
            .arg(b.left()).arg(b.top()).arg(b.width()).arg(b.height())
            .arg(i.rect.left()).arg(i.rect.top()).arg(i.rect.width()).arg(i.rect.height())
            .toStdString();
    }

    static constexpr double e = 0.01;
    static bool inside(const RenderedItem& item, const QRectF& b)
    {
        return b.left() >= item.rect.left() - e && b.right() <= item.rect.right() + e && b.top() >= item.rect.top() - e
            && b.bottom() <= item.rect.bottom() + e;
    }
    // A ruling under the text's top that runs across its bounds. (A ruling at a text's very
    // top runs through the space above its capitals.)
    static bool under(const RenderedItem& regra, const RenderedItem& item, const QRectF& b)
    {
        return horizontalRule(regra) && regra.rect.top() > item.rect.top() && regra.rect.right() > b.left()
            && regra.rect.left() < b.right();
    }
    static bool aboveTheRulings(const RenderedPage& page, const RenderedItem& item, const QRectF& b)
    {
        for (const RenderedItem& regra : page.items)
            if (under(regra, item, b) && b.bottom() > regra.rect.top() + e)
                return false;
        return true;
    }

    // Every text of the page, as the painter lays it out from the font's ascent and descent.
    static void textsWhole(const RenderedPage& page)
    {
        for (qsizetype n = 0; n < page.items.size(); ++n) {
            const RenderedItem& item = page.items[n];
            if (item.kind != ItemKind::Text || item.text.trimmed().isEmpty())
                continue;
            const QRectF b = tarok::report::textBounds(item);
            // Drawn at its designed size wherever it is whole at that size.
            RenderedItem designed = item;
            designed.font.fitsBox = false;
            const QRectF d = tarok::report::textBounds(designed);
            if (inside(item, d) && aboveTheRulings(page, item, d))
                EXPECT_DOUBLE_EQ(tarok::report::textPixelSize(item), tarok::report::textPixelSize(designed))
                    << "shrunk where it is whole at its size: " << where(item, b);
            EXPECT_TRUE(inside(item, b)) << "outside its box: " << where(item, b);
            for (const RenderedItem& regra : page.items)
                if (under(regra, item, b))
                    EXPECT_LE(b.bottom(), regra.rect.top() + e)
                        << "on the ruling at " << regra.rect.top() << ": " << where(item, b);
            for (qsizetype m = n + 1; m < page.items.size(); ++m) {
                const RenderedItem& depois = page.items[m];
                if (depois.band != item.band || !covers(depois))
                    continue;
                const QRectF comum = depois.rect.intersected(b);
                EXPECT_FALSE(comum.width() > e && comum.height() > e)
                    << "covered by " << depois.element.toStdString() << ": " << where(item, b);
            }
        }
    }
};

TEST_F(PaginaBoleto, EveryTextWholeInsideItsBox)
{
    for (const char* banco : {"341", "104", "021", "399", "748", "033", "004", "001", "756"}) {
        for (bool endereco : {false, true}) {
            SCOPED_TRACE(std::string(banco) + (endereco ? " with the beneficiary's address" : ""));
            TTitulo t;
            preencherTudo(t, banco, endereco);
            const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
            for (const RenderedPage& page : l->Relatorio().layout())
                textsWhole(page);
        }
    }
}

// More instruction lines than the box holds: each band draws the first lines it has room
// for, whole inside the box, not one more; the layout counts the lines left out.
TEST_F(PaginaBoleto, InstructionsBeyondTheBoxLeftOut)
{
    for (const char* banco : {"341", "104", "021", "399"}) {
        SCOPED_TRACE(banco);
        TTitulo t;
        preencherTudo(t, banco, false);
        QStringList quinze;
        for (int i = 1; i <= 15; ++i)
            quinze << QStringLiteral("Instrução número %1 do título").arg(i);
        t.Instrucoes = quinze;
        const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
        int menor = 15;
        for (const RenderedPage& page : l->Relatorio().layout()) {
            textsWhole(page);
            for (const RenderedItem& item : page.items) {
                if (!item.element.startsWith(QLatin1String("txtInstrucoes")))
                    continue;
                const QStringList vistas = item.text.split(QLatin1Char('\n'));
                ASSERT_LT(vistas.size(), 15) << item.element.toStdString();
                EXPECT_EQ(vistas, quinze.mid(0, vistas.size())) << item.element.toStdString();
                RenderedItem maisUma = item;
                maisUma.text += QLatin1Char('\n') + quinze[vistas.size()];
                EXPECT_GT(tarok::report::textBounds(maisUma).bottom(), item.rect.bottom() + e)
                    << "room for one more line: " << item.element.toStdString();
                menor = std::min<int>(menor, int(vistas.size()));
            }
        }
        EXPECT_EQ(l->InstrucoesOmitidas, 15 - menor);
    }
}

// The payer's name has room for Arial's full height in every band: it keeps its designed
// 11 pixels, not a size shrunk to fit a font taller than Arial.
TEST_F(PaginaBoleto, DataTextAtItsDesignedSize)
{
    for (const char* banco : {"341", "104", "021", "399"}) {
        SCOPED_TRACE(banco);
        TTitulo t;
        preencherTudo(t, banco, false);
        const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
        int vistos = 0;
        for (const RenderedPage& page : l->Relatorio().layout())
            for (const RenderedItem& item : page.items)
                if (item.element.startsWith(QLatin1String("txtSacadoNome")) && !item.element.endsWith(QLatin1String("Entrega"))) {
                    ++vistos;
                    EXPECT_DOUBLE_EQ(tarok::report::textPixelSize(item), 11) << item.element.toStdString();
                }
        EXPECT_EQ(vistos, 3);
    }
}

// The captions of each layout as designed, before a fill rewrites any: "Espécie Moeda" of
// bank 104 among them.
TEST_F(PaginaBoleto, DesignCaptionsWhole)
{
    std::unique_ptr<TLayoutBoleto> layouts[] = {std::make_unique<TBoleto>(), std::make_unique<TBoleto104>(),
                                                std::make_unique<TBoleto021>(), std::make_unique<TBoletoSemRegistro>()};
    for (const std::unique_ptr<TLayoutBoleto>& l : layouts) {
        SCOPED_TRACE(l->Nome().toStdString());
        for (const RenderedPage& page : l->Relatorio().layout())
            for (const RenderedItem& item : page.items) {
                if (item.kind != ItemKind::Text || !item.element.startsWith(QLatin1String("lbl")) || item.text.isEmpty())
                    continue;
                const QRectF b = tarok::report::textBounds(item);
                EXPECT_TRUE(b.left() >= item.rect.left() - 0.01 && b.right() <= item.rect.right() + 0.01
                            && b.bottom() <= item.rect.bottom() + 0.01)
                    << "caption cut: " << where(item, b);
            }
    }
}

// Where the compensation form's captions sit in each layout, left and top within the band.
TEST_F(PaginaBoleto, CaptionPositions)
{
    struct Legenda {
        const char* nome;
        double x, y;                  // TBoleto and TBoleto021
        double x104, y104;            // TBoleto104
        double xSem, ySem;            // TBoletoSemRegistro
    };
    const Legenda legendas[] = {
        {"lblLocalPagamento3", 2, 37, 2, 37, 2, 37},
        {"lblDataVencimento3", 516, 37, 516, 37, 608, 37},
        {"lblNomeCedente3", 2, 61, 2, 61, 2, 61},
        {"lblAgenciaCodigoCedente3", 516, 61, 516, 61, 516, 61},
        {"lblDataDocumento3", 2, 85, 2, 85, 2, 85},
        {"lblNumeroDocumento3", 132, 85, 117, 85, 132, 85},
        {"lblEspecieDocumento3", 234, 85, 234, 85, 234, 85},
        {"lblAceite3", 314, 85, 314, 85, 314, 85},
        {"lblDataProcessamento3", 386, 85, 386, 85, 386, 85},
        {"lblNossoNumero3", 516, 85, 516, 85, 516, 85},
        {"lblUsoBanco3", 2, 109, 2, 109, 2, 109},
        {"lblCarteira3", 132, 109, 117, 109, 132, 109},
        {"lblEspecieMoeda3", 184, 109, 176, 109, 184, 109},
        {"lblQuantidadeMoeda3", 234, 109, 234, 109, 234, 109},
        {"lblValorMoeda3", 386, 109, 386, 109, 386, 109},
        {"lblValorDocumento3", 516, 109, 516, 109, 516, 109},
        {"lblValorDescontoAbatimento3", 516, 133, 516, 133, 516, 133},
        {"lblOutrasDeducoes3", 516, 159, 516, 159, 516, 159},
        {"lblMoraMulta3", 516, 181, 516, 181, 516, 181},
        {"lblOutrosAcrescimos3", 516, 206, 516, 206, 516, 206},
        {"lblValorCobrado3", 516, 229, 516, 229, 516, 229},
        {"lblInstrucoes3", 2, 134, 2, 134, 2, 134},
        {"lblSacado3", 1, 258, 1, 258, 1, 258},
        {"lblSacadoCPFCGC3", 516, 253, 516, 253, 516, 253},
        {"lblCodigoBaixa3", 516, 282, 516, 282, 516, 282},
        {"lblSacadoAvalista3", 2, 298, 2, 298, 2, 298},
        {"lblAutenticacaoMecanica3", 516, 311, 516, 311, 516, 311},
    };
    for (const char* banco : {"341", "021", "104", "399"}) {
        TTitulo t;
        preencherTudo(t, banco, false);
        const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
        for (const Legenda& g : legendas) {
            const QPointF esperado = QLatin1String(banco) == QLatin1String("104")   ? QPointF(g.x104, g.y104)
                                   : QLatin1String(banco) == QLatin1String("399") ? QPointF(g.xSem, g.ySem)
                                                                                  : QPointF(g.x, g.y);
            EXPECT_EQ(l->Componente(QString::fromLatin1(g.nome)).geometry.topLeft(), esperado)
                << l->Nome().toStdString() << " " << g.nome;
        }
    }
}

// The unregistered 399 page's beneficiary name spans its column: in every band its caption
// sits above the name's box.
TEST_F(PaginaBoleto, UnregisteredCedenteCaptionAboveTheName)
{
    TTitulo t;
    preencherTudo(t, "399", false);
    const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
    const struct {
        const char* legenda;
        const char* nome;
        double y;
    } casos[] = {{"lblNomeCedente", "txtNomeCedente", 61}, {"lblNomeCedente2", "txtNomeCedente2", 57},
                 {"lblNomeCedente3", "txtNomeCedente3", 61}};
    for (const auto& c : casos) {
        const tarok::report::Element& legenda = l->Componente(QString::fromLatin1(c.legenda));
        EXPECT_EQ(legenda.text, QStringLiteral("Cedente"));
        EXPECT_EQ(legenda.geometry.top(), c.y) << c.legenda;
        EXPECT_LE(legenda.geometry.top() + 8, l->Componente(QString::fromLatin1(c.nome)).geometry.top()) << c.legenda;
    }
}

} // namespace
