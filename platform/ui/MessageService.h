#pragma once
#include <QString>
#include <functional>

namespace tarok::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum MessageButton { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };

struct Message {
    MessageKind kind;
    QString caption;
    QString text;
    int buttons; // MessageButton flags
};

// Every message box of the library goes through here, so tests can script the answer.
// Returns the button chosen.
int showMessage(const Message& message);

using MessageHandler = std::function<int(const Message& message)>;
// Replaces the real message box (tests); an empty handler restores it.
void setMessageHandler(MessageHandler handler);

} // namespace tarok::ui
