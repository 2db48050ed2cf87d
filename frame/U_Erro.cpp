/*
 * Shows an exception's what() text, read as UTF-8, in an error message with an OK button; the
 * window itself starts hidden.
 */
#include "frame/U_Erro.h"
#include "platform/ui/MessageService.h"

namespace tarok::frame {

TF_Erro::TF_Erro(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlag(Qt::Window);
    hide();
}

void TF_Erro::Translate(const std::exception& e)
{
    tarok::ui::showMessage({tarok::ui::MessageKind::Error, QStringLiteral("Erro"), QString::fromUtf8(e.what()), tarok::ui::mbOK});
}

} // namespace tarok::frame
