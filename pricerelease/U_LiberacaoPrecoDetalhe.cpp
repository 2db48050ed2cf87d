#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

namespace tarok::pricerelease {

QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    setCaption(QStringLiteral("Detalhes da Liberação de Preço"));
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe()
{
    DoDestroy();
}

} // namespace tarok::pricerelease
