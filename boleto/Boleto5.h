#pragma once
#include "boleto/LayoutBoleto.h"

namespace tarok::boleto {

// The general slip page, for every bank but 104 and 021 and unregistered 399, in its design state.
class TBoleto : public TLayoutBoleto {
public:
    TBoleto();
    QString Nome() const override { return QStringLiteral("TBoleto"); }
};

} // namespace tarok::boleto
