#include "frame/U_PesquisaGlobal.h"

namespace tarok::frame {

static void prepareHidden(QWidget* w, const char* name, const char* caption)
{
    w->setObjectName(QLatin1String(name));
    w->setWindowTitle(QString::fromUtf8(caption));
    w->setWindowFlag(Qt::Window);
    w->hide();
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : QWidget(owner)
{
    prepareHidden(this, "F_PesquisaGlobal", "Pesquisa");
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : QWidget(owner)
{
    prepareHidden(this, "F_PesquisaGlobal2", "Pesquisa");
}

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner) : QWidget(owner)
{
    prepareHidden(this, "F_PesquisaGlobalXE", "Pesquisa");
}

} // namespace tarok::frame
