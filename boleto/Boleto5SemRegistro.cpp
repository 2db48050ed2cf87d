/*
 * Builds the page for unregistered collection by drawing the same bands as the general page and
 * then editing them in place. Each grid is drawn before its edits, since these look elements up by
 * name, and one function adapts the receipt, registration and compensation bands alike. Of those
 * three, only the receipt is changed further, with lowered rows, address lines and its own titles.
 * The last method hands a slip and the page to the shared fill routine.
 */
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/DesenhoBoleto.h"
#include "boleto/PreenchimentoBoleto.h"

namespace tarok::boleto {

using namespace report;

namespace {

constexpr Alignment C = Alignment::Center;
constexpr Alignment L = Alignment::Left;
constexpr Alignment R = Alignment::Right;

// Bank 399's logo and bank 356's, and no other.
void logosHsbcReal(Band& b, Faixa f)
{
    // The names are gathered first and removed in a second pass, because removing an element while
    // the loop walks the same list would upset the iteration.
    QStringList fora;
    for (const Element& e : b.elements())
        if (e.kind == ElementKind::Image && e.name != desenho::NomeImagemLogo(*LogoDoBanco(QStringLiteral("399")), f)
            && e.name != desenho::NomeImagemLogo(*LogoDoBanco(QStringLiteral("356")), f))
            fora << e.name;
    for (const QString& n : fora)
        b.remove(n);
}

// Replaces the text alone; position, font and alignment stay as the grid drew them.
void texto(Band& b, const QString& nome, const QString& t)
{
    b.element(nome).text = t;
}

void gradeSemRegistro(Band& b, Faixa f)
{
    const QString s = TLayoutBoleto::Sufixo(f);
    // What is placed with dy sits 4 higher in the registration band: the parcel text, at 46
    // elsewhere, lands at 42 there.
    const double dy = f == Faixa::Registro ? -4 : 0;
    logosHsbcReal(b, f);
    b.remove(QStringLiteral("lblCIP") + s);
    // The registration band breaks the naming pattern here: its element is txtCip2, without the
    // band's suffix.
    b.remove(f == Faixa::Registro ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP") + s);
    b.remove(QStringLiteral("txtEnderecoCedente") + s);
    texto(b, QStringLiteral("lblNomeCedente") + s, QStringLiteral("Cedente"));
    texto(b, QStringLiteral("lblSacado") + s, QStringLiteral("Sacado"));
    texto(b, QStringLiteral("lblSacadoCPFCGC") + s, QStringLiteral("CPF/CNPJ do Sacado"));
    texto(b, QStringLiteral("lblAgenciaCodigoCedente") + s, QStringLiteral("Agência/Código Cedente"));
    texto(b, QStringLiteral("lblDataDocumento") + s, QStringLiteral("Data de Emissão"));
    texto(b, QStringLiteral("lblInstrucoes") + s,
          QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"));
    desenho::Rotulo(b, QStringLiteral("lblParcela") + s, 516, 36 + dy, 88, 11, 8, L, false, QStringLiteral("Parcela"));
    desenho::Rotulo(b, QStringLiteral("txtParcela") + s, 519, 46 + dy, 78, 17, 12, C, true, QStringLiteral("Parcela"));
    // The due date stands clear of the parcel column: the parcel caption ends at 516 + 88 = 604,
    // the date caption starts at 608 and the date's box at 615.
    Element& venc = b.element(QStringLiteral("txtDataVencimento") + s);
    venc.geometry = QRectF(615, 46 + dy, 98, 17);
    venc.alignment = C;
    b.element(QStringLiteral("lblDataVencimento") + s).geometry.moveLeft(608);
    // The parcel's box reaches below the ruling at 59, over the agency caption under it:
    // the caption is drawn after it.
    b.element(QStringLiteral("lblAgenciaCodigoCedente") + s).z = 1;
    // The name's box ends at 8 + 502 = 510 at most, short of the parcel column that starts at 516.
    Element& cedente = b.element(QStringLiteral("txtNomeCedente") + s);
    cedente.geometry = f == Faixa::Compensacao ? QRectF(6, 72, 502, 15) : QRectF(8, 71 + dy, 502, 15);
    // The name spans the column from 71: its caption goes up to just under the ruling, as
    // it does over a name without address in the other layouts, so that the name's box
    // does not cover it.
    b.element(QStringLiteral("lblNomeCedente") + s).geometry.moveTop(61 + dy);
}

} // namespace

TBoletoSemRegistro::TBoletoSemRegistro()
{
    const desenho::Bandas b = desenho::CriarBandas(Relatorio(), 388, 339, 378);
    desenho::Entrega(*b.entrega);
    logosHsbcReal(*b.entrega, Faixa::Entrega);
    texto(*b.entrega, QStringLiteral("lblEntrega1"), QStringLiteral("Cedente"));
    texto(*b.entrega, QStringLiteral("lblEntrega2"), QStringLiteral("Agência/Código Cedente"));
    texto(*b.entrega, QStringLiteral("lblEntrega3"), QStringLiteral("Sacado"));
    desenho::Grade(*b.recibo, Faixa::Recibo);
    desenho::Grade(*b.registro, Faixa::Registro);
    desenho::Grade(*b.compensacao, Faixa::Compensacao);

    // The shift has to run before the address lines are added: with tops at 86 and 100 they would
    // pass the test too and drop to 116 and 130. A row at 84 moves to 114, which opens the gap
    // they fill.
    Band& recibo = *b.recibo;
    // Every row from the nosso número down sits 30 lower, to make room for the address lines.
    for (Element& e : recibo.elements())
        if (e.geometry.top() >= 84)
            e.geometry.translate(0, 30);
    gradeSemRegistro(recibo, Faixa::Recibo);
    gradeSemRegistro(*b.registro, Faixa::Registro);
    gradeSemRegistro(*b.compensacao, Faixa::Compensacao);
    recibo.remove(QStringLiteral("txtLinhaDigitavel"));
    recibo.remove(QStringLiteral("lblReciboPagador"));
    desenho::Rotulo(recibo, QStringLiteral("lblCNR"), 225, 14, 285, 19, 16, R, false,
                    QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"));
    Element& titulo = recibo.element(QStringLiteral("lblReciboSacado"));
    titulo.geometry = QRectF(406, 14, 296, 19);
    titulo.font.pointSize = desenho::Pontos(16);
    titulo.text = QStringLiteral("Recibo do Sacado");
    desenho::Rotulo(recibo, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 8, 86, 475, 15, 11, L, false,
                    QStringLiteral("RUA / NÚMERO / COMPLEMENTO / BAIRRO"));
    desenho::Rotulo(recibo, QStringLiteral("txtCedenteCEPEstado"), 8, 100, 475, 15, 11, L, false,
                    QStringLiteral("CEP / ESTADO"));
    desenho::Rotulo(recibo, QStringLiteral("lblParaUsoBanco"), 516, 86, 190, 11, 8, L, false,
                    QStringLiteral("Para Uso do Banco"));
    texto(recibo, QStringLiteral("lblCheque3"), QStringLiteral("banco sacado."));
    // Comes last, once the elements are final: none is added, removed or renamed after it.
    Indexar();
}

void TTitulo::PrepararBoletoSemRegistro(TBoletoSemRegistro& layout)
{
    PreencherBoleto(*this, layout, TipoLayout::SemRegistro);
}

} // namespace tarok::boleto
