/*
 * Builds the slip page of bank 021 by drawing the common delivery, receipt, registration and
 * clearing bands and then altering them. The alterations find elements by name and suffix, so they
 * must follow the drawing. Each band gets the Banestes logo in place of its images and bank name,
 * and all but the delivery band get a caption for the ASBACE key. PrepararBoleto021 then has the
 * common filling routine put a slip's data into the layout.
 */
#include "boleto/Boleto021.h"
#include "boleto/Cobranca.h"
#include "boleto/DesenhoBoleto.h"
#include "boleto/PreenchimentoBoleto.h"

namespace tarok::boleto {

using namespace report;

namespace {

// The layout shows the Banestes logo alone: no other logos, no bank-name label.
void soBanestes(Band& b, Faixa f, const QString& nomeImagem)
{
    // Names are gathered first and removed afterwards, so the element list does not change while
    // it is being walked. The new logo comes after the removal, or it could be swept out with the
    // old ones.
    QStringList fora;
    for (const Element& e : b.elements())
        if (e.kind == ElementKind::Image)
            fora << e.name;
    fora << QStringLiteral("txtNomeBanco") + TLayoutBoleto::Sufixo(f);
    for (const QString& n : fora)
        b.remove(n);
    const bool entrega = f == Faixa::Entrega;
    desenho::Imagem(b, nomeImagem, entrega ? 3 : 0, entrega ? 4 : 3, 136, 30, FiguraLogo(QStringLiteral("Banestes")), true)
        .z = 1;
}

void chaveAsbace(Band& b, Faixa f, int n, double topo, double alturaMemo)
{
    // The instructions memo gets a new height so that the caption at topo has its own place in the
    // band.
    b.element(QStringLiteral("txtInstrucoes") + TLayoutBoleto::Sufixo(f)).geometry.setHeight(alturaMemo);
    desenho::Rotulo(b, QStringLiteral("txtChaveASBACE%1").arg(n), 5, topo, 504, 12, 8, Alignment::Left, true,
                    QStringLiteral("CHAVE ASBACE"));
}

} // namespace

TBoleto021::TBoleto021()
{
    const desenho::Bandas b = desenho::CriarBandas(Relatorio());
    desenho::Entrega(*b.entrega);
    desenho::Grade(*b.recibo, Faixa::Recibo);
    desenho::Grade(*b.registro, Faixa::Registro);
    desenho::Grade(*b.compensacao, Faixa::Compensacao);
    soBanestes(*b.entrega, Faixa::Entrega, QStringLiteral("imgNomeBancoEntregaBanestes"));
    soBanestes(*b.recibo, Faixa::Recibo, QStringLiteral("imgNomeBancoBanestes1"));
    soBanestes(*b.registro, Faixa::Registro, QStringLiteral("imgNomeBancoBanestes2"));
    soBanestes(*b.compensacao, Faixa::Compensacao, QStringLiteral("imgNomeBancoBanestes3"));
    chaveAsbace(*b.recibo, Faixa::Recibo, 1, 240, 96);
    chaveAsbace(*b.registro, Faixa::Registro, 2, 236, 96);
    chaveAsbace(*b.compensacao, Faixa::Compensacao, 3, 239, 95);
    Indexar();
}

void TTitulo::PrepararBoleto021(TBoleto021& layout)
{
    PreencherBoleto(*this, layout, TipoLayout::Banco021);
}

} // namespace tarok::boleto
