#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarok::ui {

enum class MessageKind { Information, Warning, Error, Confirmation, Custom };
enum MessageButton {
    mbOK = 0x1, mbYes = 0x2, mbNo = 0x4, mbCancel = 0x8, mbAbort = 0x10, mbRetry = 0x20,
    mbIgnore = 0x40, mbAll = 0x80, mbNoToAll = 0x100, mbYesToAll = 0x200, mbHelp = 0x400,
};

// One message box as the user sees it.
struct Message {
    MessageKind kind;
    QString caption;
    QString text;
    int buttons;                // MessageButton flags
    QStringList buttonCaptions; // filled by showMessage, in the order shown
};

// Every message box of the library goes through here, so tests can script the answer.
// Returns the button chosen. On the screen each button's object name is its kind ("Yes",
// "No", "OK", "Cancel", ...), and Esc (or closing the box) gives escapeAnswer.
int showMessage(const Message& message);

// What Esc answers a box of these buttons (MessageButton flags): Cancel where it has one,
// else No, else OK; 0 for a box of none of them (Esc then answers nothing).
int escapeAnswer(int buttons);

using MessageHandler = std::function<int(const Message& message)>;
// Replaces the real message box (tests); an empty handler restores it.
void setMessageHandler(MessageHandler handler);

// The dialog with the caption of its kind (MessageDlg).
int MessageDlg(const QString& text, MessageKind kind, int buttons);

// The plain box with the caller's caption and Windows flags (Application.MessageBox);
// returns the Windows answer (IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7).
enum : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
int MessageBox(const QString& text, const QString& caption, int flags);

// Captions of the kinds and of the buttons; translated windows switch them with the language.
struct MessageTexts {
    QMap<MessageKind, QString> titles;
    QMap<int, QString> buttons; // MessageButton -> caption
};
MessageTexts portugueseMessageTexts();
void setMessageTexts(const MessageTexts& texts);
const MessageTexts& messageTexts();

} // namespace tarok::ui
