/*
 * Passes an error text to a replaceable handler kept in one function-local static, or to the real
 * message box while that handler is empty.
 */
#include "printing/Mensagens.h"
#include "platform/ui/MessageService.h"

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
    ui::showMessage({ui::MessageKind::Error, QString(), mensagem, ui::mbOK});
}

void setCaixaMensagem(CaixaMensagem c)
{
    caixa() = std::move(c);
}

} // namespace tarok::printing
