#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabLayout.h"

namespace tarok::boleto::cnab {

bool GerarRemessa104(TCobranca& cobranca, QStringList& remessa)
{
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCNAB240(cobranca, remessa);
    case laCNAB400: return GerarRemessaCNAB400(cobranca, remessa);
    default: return false;
    }
}

const LayoutRemessa* LayoutRemessa104(TLayoutArquivo layout)
{
    switch (layout) {
    case laCNAB240: return &LayoutRemessaCNAB240();
    case laCNAB400: return &LayoutRemessaCNAB400();
    default: return nullptr;
    }
}

bool LerRetorno104(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    cobranca.Titulos().Clear();
    if (retorno.isEmpty())
        RetornoVazio();
    const qsizetype tamanho = retorno.texto(0).size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return LerRetornoCNAB240(cobranca, retorno);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return LerRetornoCNAB400(cobranca, retorno);
    }
    cobranca.LayoutArquivo = laOutro;
    throw ErroCobranca(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

} // namespace tarok::boleto::cnab
