#include "frame/U_PesquisaGlobal5.h"

namespace tarok::frame {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowFlag(Qt::Window);
    hide();
}

} // namespace tarok::frame
