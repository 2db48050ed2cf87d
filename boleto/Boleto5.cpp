/*
 * Draws the delivery stub and the three grid bands of the general page, indexes them last, and
 * fills such a page from a slip with the general layout type.
 */
#include "boleto/Boleto5.h"
#include "boleto/Cobranca.h"
#include "boleto/DesenhoBoleto.h"
#include "boleto/PreenchimentoBoleto.h"

namespace tarok::boleto {

TBoleto::TBoleto()
{
    const desenho::Bandas b = desenho::CriarBandas(Relatorio());
    desenho::Entrega(*b.entrega);
    desenho::Grade(*b.recibo, Faixa::Recibo);
    desenho::Grade(*b.registro, Faixa::Registro);
    desenho::Grade(*b.compensacao, Faixa::Compensacao);
    Indexar();
}

void TTitulo::PrepararBoleto(TBoleto& layout)
{
    PreencherBoleto(*this, layout, TipoLayout::Geral);
}

} // namespace tarok::boleto
