/*
 * Routes bank 104's remittance and return to the CNAB 240 or CNAB 400 code: writing goes by the
 * LayoutArquivo the caller set, reading by the file's own header line, which then sets
 * LayoutArquivo.
 */
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabLayout.h"
#include "boleto/cnab/LayoutRetorno.h"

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
    const qsizetype h = IndiceDoHeader(retorno);
    const QString primeira = retorno.texto(h);
    ConferirFimDeArquivo(primeira, h + 1);
    // Stored before the switch, so LayoutArquivo holds what the header showed even when the
    // default case throws.
    cobranca.LayoutArquivo = LayoutDoHeader(primeira);
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: return LerRetornoCNAB240(cobranca, retorno);
    case laCNAB400: return LerRetornoCNAB400(cobranca, retorno);
    default:
        throw ErroCobranca(QStringLiteral("Tamanho de registro inválido: %1, no header de arquivo na linha %2: um "
                                          "registro tem 240 ou 400 caracteres")
                               .arg(primeira.size()).arg(h + 1));
    }
}

} // namespace tarok::boleto::cnab
