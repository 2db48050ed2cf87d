#pragma once
#include <QString>
#include <functional>

namespace tarok::printing {

// The error message box (OK button) a layout shows before it stops. The host or a test
// may take the box over to record what was shown instead of opening a window.
void MostraErro(const QString& mensagem);

using CaixaMensagem = std::function<void(const QString& mensagem)>;
void setCaixaMensagem(CaixaMensagem caixa); // empty: the real message box again

} // namespace tarok::printing
