/*
 * Passes its own window name to TF_PesquisaGlobal5's protected constructor.
 */
#include "frame/U_PesquisaGlobalXE.h"

namespace tarok::frame {

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner)
    : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobalXE"))
{
}

} // namespace tarok::frame
