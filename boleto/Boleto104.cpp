/*
 * Builds the slip page of bank 104 from the common bands, then reshapes them to the CAIXA form.
 * grade104 makes the changes shared by receipt, registration and clearing: logo, no CIP box,
 * narrower boxes and other captions. The constructor then gives the receipt its own title, typed
 * line and service text, and sets the place of the clearing band's bar code. Elements are found by
 * name, so the common grids must be drawn before any of this.
 */
#include "boleto/Boleto104.h"
#include "boleto/Cobranca.h"
#include "boleto/DesenhoBoleto.h"
#include "boleto/PreenchimentoBoleto.h"

namespace tarok::boleto {

using namespace report;

namespace {

void semLogosPadrao(Band& b)
{
    // Collects the names before removing, since removal changes the list being walked. It takes
    // out every image in the band, so it has to run before the new logo is added.
    QStringList nomes;
    for (const Element& e : b.elements())
        if (e.kind == ElementKind::Image)
            nomes << e.name;
    for (const QString& n : nomes)
        b.remove(n);
}

Element& el(Band& b, const QString& nome) { return b.element(nome); }

void grade104(Band& b, Faixa f)
{
    const QString s = TLayoutBoleto::Sufixo(f);
    // The registration band sits 4 units higher than the other two: its currency caption lands at
    // 109 - 4 = 105.
    const double dy = f == Faixa::Registro ? -4 : 0;
    semLogosPadrao(b);
    desenho::Imagem(b, QStringLiteral("imgNomeBanco") + s, 0, 3 + dy, 136, 30, FiguraLogo(QStringLiteral("CAIXA")), true);
    Element& nome = el(b, QStringLiteral("txtNomeBanco") + s);
    nome.geometry = f == Faixa::Registro ? QRectF(0, 1, 136, 30) : QRectF(0, 10, 136, 19);
    b.remove(QStringLiteral("lblCIP") + s);
    // The suffix joins only the second name; in the registration band the element is called
    // "txtCip2" as it stands.
    b.remove(f == Faixa::Registro ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP") + s);
    el(b, QStringLiteral("txtDataDocumento") + s).geometry.setWidth(100);
    for (const char* n : {"lblNumeroDocumento", "txtNumeroDocumento", "lblCarteira", "txtCarteira"}) {
        Element& e = el(b, QString::fromLatin1(n) + s);
        // The first letter tells captions from values: "lblCarteira" moves to 117, "txtCarteira"
        // to 113.
        e.geometry.moveLeft(n[0] == 'l' ? 117 : 113);
    }
    // The currency caption spans its box, up to the ruling at 229, so that "Espécie Moeda" is whole.
    el(b, QStringLiteral("lblEspecieMoeda") + s).geometry = QRectF(176, 109 + dy, 52, 11);
    Element& moeda = el(b, QStringLiteral("txtEspecieMoeda") + s);
    // 172 + 55 ends at 227, inside the ruling at 229.
    moeda.geometry.moveLeft(172);
    moeda.geometry.setWidth(55);
    // The rulings follow the narrower boxes; without CIP its left rule goes.
    for (qsizetype i = b.elements().size() - 1; i >= 0; --i) {
        Element& e = b.elements()[i];
        if (e.kind != ElementKind::Shape || e.frames != FrameRight)
            continue;
        // These are exact matches on the common grid's positions. If the grid's 96, 125 or 180
        // changes, the rule is no longer found and stays where it was, without any error. moveLeft
        // keeps the width, so the right-hand line shifts by the same 15 or 11 units as the box.
        if (e.geometry.left() == 96)
            b.elements().removeAt(i);
        else if (e.geometry.left() == 125)
            e.geometry.moveLeft(110);
        else if (e.geometry.left() == 180)
            e.geometry.moveLeft(169);
    }
    el(b, QStringLiteral("lblLocalPagamento") + s).text = QStringLiteral("Local de Pagamento");
    el(b, QStringLiteral("lblEspecieMoeda") + s).text = QStringLiteral("Espécie Moeda");
    el(b, QStringLiteral("lblQuantidadeMoeda") + s).text = QStringLiteral("Quantidade Moeda ");
    el(b, QStringLiteral("lblValorMoeda") + s).text = QStringLiteral("xValor");
    el(b, QStringLiteral("lblValorDescontoAbatimento") + s).text = QStringLiteral("(-) Desconto");
    el(b, QStringLiteral("lblOutrasDeducoes") + s).text = QStringLiteral("(-) Outras Deduções/Abatimentos");
    // As with the CIP box, the suffix belongs to the second name alone; the receipt's caption
    // carries none.
    el(b, f == Faixa::Recibo ? QStringLiteral("lblValorMoraMulta") : QStringLiteral("lblMoraMulta") + s).text =
        QStringLiteral("(+) Mora/Multa/Juros");
    Element& memo = el(b, QStringLiteral("txtInstrucoes") + s);
    memo.font.pointSize = desenho::Pontos(8);
    memo.geometry.setWidth(500);
}

} // namespace

TBoleto104::TBoleto104()
{
    const desenho::Bandas b = desenho::CriarBandas(Relatorio(), 390, 339, 380);
    desenho::Entrega(*b.entrega);
    semLogosPadrao(*b.entrega);
    desenho::Imagem(*b.entrega, QStringLiteral("imgNomeBancoEntrega"), 3, 4, 136, 30, FiguraLogo(QStringLiteral("CAIXA")),
                    true);
    desenho::Grade(*b.recibo, Faixa::Recibo);
    desenho::Grade(*b.registro, Faixa::Registro);
    desenho::Grade(*b.compensacao, Faixa::Compensacao);
    grade104(*b.recibo, Faixa::Recibo);
    grade104(*b.registro, Faixa::Registro);
    grade104(*b.compensacao, Faixa::Compensacao);

    Band& recibo = *b.recibo;
    recibo.remove(QStringLiteral("lblReciboPagador"));
    // The grid's own typed line gives way to "txtLinhaDigitavel4" below, a separate name with its
    // own place, size and centring.
    recibo.remove(QStringLiteral("txtLinhaDigitavel"));
    Element& titulo = recibo.element(QStringLiteral("lblReciboSacado"));
    titulo.geometry = QRectF(581, 1, 125, 19);
    titulo.font.pointSize = desenho::Pontos(12);
    desenho::Rotulo(recibo, QStringLiteral("txtLinhaDigitavel4"), 224, 16, 481, 19, 16, Alignment::Center, false,
                    QStringLiteral("00000.0000 00000.000000 00000.000000 0 00000000000000"));
    // The bank's published service lines.
    desenho::Memo(recibo, QStringLiteral("memAtendimento"), 43, 343, 633, 36, 9,
                  QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                 "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                 "Ouvidoria: 0800 725 7474 - caixa.gov.br"))
        .alignment = Alignment::Center;
    // The service text ends at 343 + 36 = 379, so the receipt's dotted line goes to 380, just
    // under it.
    for (Element& e : recibo.elements())
        if (e.kind == ElementKind::Shape && e.dotted)
            e.geometry.moveTop(380);
    Element& barras = b.compensacao->element(QStringLiteral("imgCodigoBarras3"));
    barras.geometry = QRectF(21, 316, 413, 50);
    // Comes last, once all elements have been added, removed or renamed in place.
    Indexar();
}

// Fills the given layout with this slip through the routine shared with the other layouts; the
// TipoLayout value tells it which page it is filling.
void TTitulo::PrepararBoleto104(TBoleto104& layout)
{
    PreencherBoleto(*this, layout, TipoLayout::Banco104);
}

} // namespace tarok::boleto
