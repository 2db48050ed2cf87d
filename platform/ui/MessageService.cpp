#include "platform/ui/MessageService.h"
#include "platform/memory/OwnedText.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/ScreenFit.h"
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tarok::ui {

namespace {

MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

MessageTexts& current()
{
    static MessageTexts texts = portugueseMessageTexts();
    return texts;
}

// The order in which a box lays out its buttons.
constexpr MessageButton kOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry,
                                    mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// The buttons' component names, the same in every language, so that a script that works the
// windows can tell the buttons apart whatever their captions.
const char* buttonName(MessageButton b)
{
    switch (b) {
    case mbYes: return "Yes";
    case mbNo: return "No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "Abort";
    case mbRetry: return "Retry";
    case mbIgnore: return "Ignore";
    case mbAll: return "All";
    case mbNoToAll: return "NoToAll";
    case mbYesToAll: return "YesToAll";
    case mbHelp: return "Help";
    }
    return "";
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int escapeAnswer(int buttons)
{
    for (MessageButton b : {mbCancel, mbNo, mbOK})
        if (buttons & b)
            return b;
    return 0;
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

MessageTexts portugueseMessageTexts()
{
    MessageTexts t;
    t.titles = {{MessageKind::Warning, QStringLiteral("Advertência")},
                {MessageKind::Error, QStringLiteral("Erro")},
                {MessageKind::Information, QStringLiteral("Informação")},
                {MessageKind::Confirmation, QStringLiteral("Confirmação")}};
    t.buttons = {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")},
                 {mbOK, QStringLiteral("OK")}, {mbCancel, QStringLiteral("Cancela")},
                 {mbAbort, QStringLiteral("&Aborta")}, {mbRetry, QStringLiteral("&Retry")},
                 {mbIgnore, QStringLiteral("&Ignore")}, {mbAll, QStringLiteral("&All")},
                 {mbNoToAll, QStringLiteral("N&o to All")}, {mbYesToAll, QStringLiteral("Yes to &All")},
                 {mbHelp, QStringLiteral("&Help")}};
    return t;
}

void setMessageTexts(const MessageTexts& texts)
{
    current() = texts;
}

const MessageTexts& messageTexts()
{
    return current();
}

int showMessage(const Message& message)
{
    // The box's texts in memory of their own: whoever reads the box (a host answering it) may
    // keep them past the unload of the code that showed it.
    Message shown = message;
    memory::ownText(shown.caption);
    memory::ownText(shown.text);
    shown.buttonCaptions.clear();
    for (MessageButton b : kOrder)
        if (shown.buttons & b)
            shown.buttonCaptions << memory::ownedText(current().buttons.value(b));
    if (handler())
        return handler()(shown);

    QMessageBox box(iconOf(shown.kind), shown.caption, shown.text);
    QMap<QAbstractButton*, int> answers;
    qsizetype caption = 0;
    for (MessageButton b : kOrder)
        if (shown.buttons & b) {
            QPushButton* button = box.addButton(shown.buttonCaptions.at(caption++), QMessageBox::AcceptRole);
            button->setObjectName(QLatin1String(buttonName(b)));
            answers.insert(button, b);
            if (b == escapeAnswer(shown.buttons))
                box.setEscapeButton(button);
        }
    QPointer<QMessageBox> guard(&box);
    beginModal(box, [guard] {
        if (guard)
            guard->done(0);
    });
    KeepOnScreen(&box);
    box.exec();
    return answers.value(box.clickedButton(), shown.buttons & mbCancel ? mbCancel : mbOK);
}

int MessageDlg(const QString& text, MessageKind kind, int buttons)
{
    return showMessage({kind, current().titles.value(kind), text, buttons, {}});
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    int buttons = mbOK;
    switch (flags & 0xF) {
    case MB_OKCANCEL: buttons = mbOK | mbCancel; break;
    case MB_ABORTRETRYIGNORE: buttons = mbAbort | mbRetry | mbIgnore; break;
    case MB_YESNOCANCEL: buttons = mbYes | mbNo | mbCancel; break;
    case MB_YESNO: buttons = mbYes | mbNo; break;
    case MB_RETRYCANCEL: buttons = mbRetry | mbCancel; break;
    default: break;
    }
    MessageKind kind = MessageKind::Custom;
    switch (flags & 0xF0) {
    case MB_ICONSTOP: kind = MessageKind::Error; break;
    case MB_ICONQUESTION: kind = MessageKind::Confirmation; break;
    case MB_ICONWARNING: kind = MessageKind::Warning; break;
    case MB_ICONINFORMATION: kind = MessageKind::Information; break;
    default: break;
    }
    switch (showMessage({kind, caption, text, buttons, {}})) {
    case mbCancel: return 2;
    case mbAbort: return 3;
    case mbRetry: return 4;
    case mbIgnore: return 5;
    case mbYes: return 6;
    case mbNo: return 7;
    default: return 1;
    }
}

} // namespace tarok::ui
