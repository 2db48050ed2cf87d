#pragma once
#include "frame/JanelaPesquisa.h"

namespace tarok::frame {

// The older search window: the search button in the panel, no single-hit rule, no first
// sort, the ROWID column shown.
class TF_PesquisaGlobal2 : public JanelaPesquisa {
public:
    explicit TF_PesquisaGlobal2(QWidget* owner);
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    void B_PesquisaClick() { B_LocalizaClick(); }
};

} // namespace tarok::frame
