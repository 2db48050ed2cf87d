#pragma once
#include "boleto/LayoutBoleto.h"

namespace tarok::boleto {

// The slip page of bank 399's unregistered collection, in its design state.
class TBoletoSemRegistro : public TLayoutBoleto {
public:
    TBoletoSemRegistro();
    QString Nome() const override { return QStringLiteral("TBoletoSemRegistro"); }
};

} // namespace tarok::boleto
