#pragma once
#include "frame/U_PesquisaGlobal5.h"

namespace tarok::frame {

// The search window of the other data-access stack, kept on the module's own connection
// "Data_Base": every rule of TF_PesquisaGlobal5.
class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner);
};

} // namespace tarok::frame
