#pragma once
#include "boleto/LayoutBoleto.h"

namespace tarok::boleto {

// The slip page of bank 021, in its design state.
class TBoleto021 : public TLayoutBoleto {
public:
    TBoleto021();
    QString Nome() const override { return QStringLiteral("TBoleto021"); }
};

} // namespace tarok::boleto
