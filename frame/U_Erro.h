#pragma once
#include "platform/ui/Form.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <exception>

namespace tarok::frame {

// The application error window: shows an exception in the database's wording, keeps the
// raw message as technical text to copy, and turns online-accounting errors into the list
// of the inconsistencies the database recorded.
class TF_Erro : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner);

    QLabel* Image1;
    QToolButton* SpeedButton1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The application's exception handler.
    void Translate(const std::exception& E);
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    QString sMensagemTecnica() const { return m_sMensagemTecnica; }
    // The text the copy places on the clipboard.
    QString informacoesTecnicas() const;

private:
    void TranslateContabilizacao();
    QString m_sMensagemTecnica;
};

} // namespace tarok::frame
