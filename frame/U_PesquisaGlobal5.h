#pragma once
#include "frame/JanelaPesquisa.h"

namespace tarok::frame {

// The search window the price-release windows open: one hit confirms at once, a ROWID
// column stays hidden, Open may sort first.
class TF_PesquisaGlobal5 : public JanelaPesquisa {
public:
    explicit TF_PesquisaGlobal5(QWidget* owner);

    // The value of column ResultField (1-based) of the confirmed row, Null on cancel.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

protected:
    // A window of the same rules under another name.
    TF_PesquisaGlobal5(QWidget* owner, const QString& nome);
};

} // namespace tarok::frame
