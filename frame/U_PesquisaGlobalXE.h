#pragma once
#include "frame/JanelaPesquisa.h"

namespace tarok::frame {

// The search window of the other data-access stack, kept on the module's own connection
// "Data_Base": every rule of TF_PesquisaGlobal5.
class TF_PesquisaGlobalXE : public JanelaPesquisa {
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner);
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);
};

} // namespace tarok::frame
