#pragma once
#include <QFlags>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tarok::ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum MsgDlgBtn {
    mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8, mbAbort = 0x10, mbRetry = 0x20,
    mbIgnore = 0x40, mbAll = 0x80, mbNoToAll = 0x100, mbYesToAll = 0x200, mbHelp = 0x400,
};
using MsgDlgButtons = int;

// Modal results; the message-box answers use the same numbers (IDOK = mrOk, ...).
enum ModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
    mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

// One message box as the user saw it.
struct ShownMessage {
    MsgDlgType type = MsgDlgType::Custom;
    QString caption;
    QString text;
    MsgDlgButtons buttons = 0;
    QStringList buttonCaptions; // in the order shown
    int answer = mrNone;
};

// Message boxes of the library. Tests install a recorder that reads what was shown and
// scripts the answer, so no box ever blocks.
class MessageService {
public:
    // Windows message-box flags that Application.MessageBox callers pass.
    enum : int {
        MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
        MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10,
        MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    };

    // The dialog with the caption of its kind; returns the answer (a ModalResult).
    static int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);
    // The plain box with the caller's caption.
    static int MessageBox(const QString& text, const QString& caption, int flags);

    // Captions of the kinds and the buttons, switched by the language of translated windows.
    struct Texts {
        QMap<MsgDlgType, QString> titles;
        QMap<int, QString> buttons; // MsgDlgBtn -> caption
    };
    static Texts portugueseTexts();
    static void setTexts(const Texts& texts);
    static const Texts& texts();

    class Recorder {
    public:
        virtual ~Recorder() = default;
        // Called instead of showing the box; returns the answer.
        virtual int show(const ShownMessage& message) = 0;
    };
    static void setRecorder(Recorder* recorder);
    static Recorder* recorder();

private:
    static int present(ShownMessage message);
};

} // namespace tarok::ui
