#include "pricerelease/U_LiberacaoPreco.h"
#include "frame/LiberacaoPrecoFactory.h"
#include <QCloseEvent>

namespace tarok::pricerelease {

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("F_LiberacaoPreco"));
    setWindowTitle(QStringLiteral("Liberação de Preço"));
}

void TF_LiberacaoPreco::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

void registerLiberacaoPreco()
{
    tarok::frame::setLiberacaoPrecoFactory([](QWidget* owner) { return new TF_LiberacaoPreco(owner); });
}

} // namespace tarok::pricerelease
