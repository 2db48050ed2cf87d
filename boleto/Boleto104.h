#pragma once
#include "boleto/LayoutBoleto.h"

namespace tarok::boleto {

// The slip page of bank 104, in its design state.
class TBoleto104 : public TLayoutBoleto {
public:
    TBoleto104();
    QString Nome() const override { return QStringLiteral("TBoleto104"); }
};

} // namespace tarok::boleto
