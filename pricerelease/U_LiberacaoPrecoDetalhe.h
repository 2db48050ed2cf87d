#pragma once
#include "frame/C_DetailGrid5.h"
#include <QPointer>

namespace tarok::pricerelease {

// The detail editor of one price release ("Detalhes da Liberação de Preço"), bound to the
// list window's MainTable; the list creates it with itself.
class TF_LiberacaoPrecoDetalhe : public frame::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoDetalhe(QWidget* owner);
    ~TF_LiberacaoPrecoDetalhe() override;
};

extern QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

} // namespace tarok::pricerelease
