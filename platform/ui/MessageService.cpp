#include "platform/ui/MessageService.h"
#include "platform/ui/ModalDriver.h"
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tarok::ui {

namespace {

MessageService::Recorder* g_recorder = nullptr;

MessageService::Texts& current()
{
    static MessageService::Texts texts = MessageService::portugueseTexts();
    return texts;
}

struct ButtonInfo {
    MsgDlgBtn button;
    int result;
};

// The order in which the dialog lays its buttons out.
constexpr ButtonInfo kButtons[] = {
    {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAbort, mrAbort},
    {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll},
    {mbYesToAll, mrYesToAll}, {mbHelp, mrNone},
};

MsgDlgButtons buttonsOfFlags(int flags)
{
    switch (flags & 0xF) {
    case MessageService::MB_OKCANCEL: return mbOK | mbCancel;
    case MessageService::MB_ABORTRETRYIGNORE: return mbAbort | mbRetry | mbIgnore;
    case MessageService::MB_YESNOCANCEL: return mbYes | mbNo | mbCancel;
    case MessageService::MB_YESNO: return mbYes | mbNo;
    case MessageService::MB_RETRYCANCEL: return mbRetry | mbCancel;
    default: return mbOK;
    }
}

MsgDlgType typeOfFlags(int flags)
{
    switch (flags & 0xF0) {
    case MessageService::MB_ICONSTOP: return MsgDlgType::Error;
    case MessageService::MB_ICONQUESTION: return MsgDlgType::Confirmation;
    case MessageService::MB_ICONWARNING: return MsgDlgType::Warning;
    case MessageService::MB_ICONINFORMATION: return MsgDlgType::Information;
    default: return MsgDlgType::Custom;
    }
}

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

MessageService::Texts MessageService::portugueseTexts()
{
    Texts t;
    t.titles = {{MsgDlgType::Warning, QStringLiteral("Advertência")},
                {MsgDlgType::Error, QStringLiteral("Erro")},
                {MsgDlgType::Information, QStringLiteral("Informação")},
                {MsgDlgType::Confirmation, QStringLiteral("Confirmação")}};
    t.buttons = {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")},
                 {mbOK, QStringLiteral("OK")}, {mbCancel, QStringLiteral("Cancela")},
                 {mbAbort, QStringLiteral("&Aborta")}, {mbRetry, QStringLiteral("&Retry")},
                 {mbIgnore, QStringLiteral("&Ignore")}, {mbAll, QStringLiteral("&All")},
                 {mbNoToAll, QStringLiteral("N&o to All")}, {mbYesToAll, QStringLiteral("Yes to &All")},
                 {mbHelp, QStringLiteral("&Help")}};
    return t;
}

void MessageService::setTexts(const Texts& texts)
{
    current() = texts;
}

const MessageService::Texts& MessageService::texts()
{
    return current();
}

void MessageService::setRecorder(Recorder* recorder)
{
    g_recorder = recorder;
}

MessageService::Recorder* MessageService::recorder()
{
    return g_recorder;
}

int MessageService::MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons)
{
    ShownMessage m;
    m.type = type;
    m.caption = current().titles.value(type); // a custom dialog carries no kind caption
    m.text = text;
    m.buttons = buttons;
    return present(m);
}

int MessageService::MessageBox(const QString& text, const QString& caption, int flags)
{
    ShownMessage m;
    m.type = typeOfFlags(flags);
    m.caption = caption;
    m.text = text;
    m.buttons = buttonsOfFlags(flags);
    return present(m);
}

int MessageService::present(ShownMessage m)
{
    for (const ButtonInfo& b : kButtons)
        if (m.buttons & b.button)
            m.buttonCaptions << current().buttons.value(b.button);
    if (g_recorder)
        return g_recorder->show(m);

    QMessageBox box(iconOf(m.type), m.caption, m.text);
    QMap<QAbstractButton*, int> results;
    for (const ButtonInfo& b : kButtons)
        if (m.buttons & b.button)
            results.insert(box.addButton(current().buttons.value(b.button), QMessageBox::AcceptRole), b.result);
    if (ModalDriver::watchdogMs() > 0) // a forgotten box in a test must not hang the run
        QTimer::singleShot(ModalDriver::watchdogMs(), &box, [&box] {
            ModalDriver::noteWatchdog(box.text());
            box.done(mrCancel);
        });
    box.exec();
    return results.value(box.clickedButton(), mrCancel);
}

} // namespace tarok::ui
