#pragma once
#include "platform/ui/Form.h"
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarok::frame {

// The tool-bar frame every base window carries; no behaviour of its own.
class TF_Global_Form5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner);

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;

    // Where a descendant puts what goes below the tool bar.
    QVBoxLayout* clientLayout() const { return m_client; }
    // A flat tool-bar button in the house style: bold navy caption under its glyph.
    QToolButton* addToolButton(const QString& name, const QString& caption, const QString& hint);
    // A tool-bar button is shown and hidden through its slot in the bar.
    void setToolButtonVisible(QToolButton* button, bool visible);
    bool isToolButtonVisible(QToolButton* button) const;

private:
    QVBoxLayout* m_client;
};

// The Enter rule of the base windows, for their key-preview handlers: Enter moves to the
// next control; in a grid it selects the next column (wrapping to the first) and still
// reaches the grid; a memo keeps its Enter as a new line when `poupaMemo` is set.
void RegraEnter(ui::TForm& form, QChar& Key, bool poupaMemo);

// The plain base window: tool bar with "Sair", Esc closes, Enter moves through the fields.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    // Bound to the window's events; descendants call them as the inherited part of theirs.
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

} // namespace tarok::frame
