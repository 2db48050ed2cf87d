#include "platform/ui/MessageService.h"
#include <QMessageBox>

namespace tarok::ui {

static MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

int showMessage(const Message& message)
{
    if (handler())
        return handler()(message);
    QMessageBox box;
    switch (message.kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(message.caption);
    box.setText(message.text);
    QMessageBox::StandardButtons buttons;
    if (message.buttons & mbOK) buttons |= QMessageBox::Ok;
    if (message.buttons & mbYes) buttons |= QMessageBox::Yes;
    if (message.buttons & mbNo) buttons |= QMessageBox::No;
    if (message.buttons & mbCancel) buttons |= QMessageBox::Cancel;
    box.setStandardButtons(buttons);
    switch (box.exec()) {
    case QMessageBox::Yes: return mbYes;
    case QMessageBox::No: return mbNo;
    case QMessageBox::Cancel: return mbCancel;
    default: return mbOK;
    }
}

} // namespace tarok::ui
