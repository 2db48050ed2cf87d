#include "printing/Mensagens.h"
#include <QMessageBox>

namespace tarok::printing {

namespace {
CaixaMensagem& caixa()
{
    static CaixaMensagem c;
    return c;
}
} // namespace

void MostraErro(const QString& mensagem)
{
    if (caixa()) {
        caixa()(mensagem);
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Erro"), mensagem, QMessageBox::Ok);
}

void setCaixaMensagem(CaixaMensagem c)
{
    caixa() = std::move(c);
}

} // namespace tarok::printing
