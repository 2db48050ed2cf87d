/*
 * Builds the tool-bar frame that the base windows share, the plain window with its exit button,
 * and the Enter rule for their key handlers. The frame stacks a fixed-height bar panel above a
 * stretching client layout, and descendants fill the two through addToolButton and clientLayout.
 * In the plain window the button, the menu item and Esc end in B_SairClick, while key presses go
 * through FormKeyPress to RegraEnter, which decides by the focused control what Enter does.
 */
#include "frame/C_Form5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Application.h"
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tarok::frame {

namespace {

QFrame* whitePanel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // Without this a child widget does not paint its palette's Window colour, and the white would
    // not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

// The grid or memo a focused widget belongs to (a view's viewport, an editor inside it).
template <class T>
T* enclosing(QWidget* widget, QWidget* window)
{
    // A null widget, or one with no T above it, gives nullptr; the window itself is not tested.
    // For an editor open in a table cell the walk goes editor, viewport, view and matches at the
    // third step.
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (auto* found = qobject_cast<T*>(w))
            return found;
    return nullptr;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : ui::TForm(owner)
{
    setCaption(QStringLiteral("<Inserir um Título>"));
    resize(398, 210);
    CentreOnScreen = true;
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = whitePanel(QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->setFixedHeight(37);
    auto* bar = new QVBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    Panel_TopToolBar = whitePanel(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar);
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    ToolBar1->setMovable(false);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    Panel_Separator_1 = whitePanel(QStringLiteral("Panel_Separator_1"), ToolBar1);
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addWidget(Panel_Separator_1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    bar->addWidget(Panel_TopToolBar);
    bar->addWidget(ToolBar1);
    bar->addStretch();
    bar->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    m_client = new QVBoxLayout;
    m_client->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the client area the height that the fixed bar panel leaves.
    layout->addLayout(m_client, 1);
}

QToolButton* TF_Global_Form5::addToolButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(65, 26);
    // A click therefore leaves the focus in the field being edited; B_LocalizaClick in
    // TF_EntryGrid5 has to clear the active control itself.
    button->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    QFont bold = font();
    bold.setBold(true);
    button->setFont(bold);
    button->setStyleSheet(QStringLiteral("QToolButton { color: navy; }"));
    ToolBar1->addWidget(button);
    return button;
}

// The bar wraps each added widget in an action, and hiding the widget directly would not hold
// against the bar's own layout. A button that is not on the bar matches nothing and stays as it
// is.
void TF_Global_Form5::setToolButtonVisible(QToolButton* button, bool visible)
{
    for (QAction* slot : ToolBar1->actions())
        if (ToolBar1->widgetForAction(slot) == button)
            slot->setVisible(visible);
}

// Asks the slot, not the button, since a widget counts as invisible until its window is on screen.
// The answer thus tells a button hidden by a descendant from one merely not shown yet.
bool TF_Global_Form5::isToolButtonVisible(QToolButton* button) const
{
    for (QAction* slot : ToolBar1->actions())
        if (ToolBar1->widgetForAction(slot) == button)
            return slot->isVisible();
    return button->isVisibleTo(const_cast<TF_Global_Form5*>(this));
}

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : TF_Global_Form5(owner)
{
    KeyPreview = true;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    // Leaves out the maximise button. Changing the flags hides a visible window, so this belongs
    // before the first showing.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Sair->setMinimumSize(70, 26);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(QStringLiteral("&Sair"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu3->addAction(Sair1);
    addShortcutAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::Application::guard([this] { B_SairClick(B_Sair); }); });
    connect(Sair1, &QAction::triggered, this, [this] { ui::Application::guard([this] { Sair1Click(Sair1); }); });
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

TF_Single_Form5::~TF_Single_Form5()
{
    DoDestroy();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // Goes through the button, so Esc does nothing while B_Sair is disabled.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject*)
{
    ui::Application::instance().ProcessMessages();
    FormCriado = true;
}

void TF_Single_Form5::FormShow(QObject*)
{
    NomeFormAtivo = Name();
}

void TF_Single_Form5::FormDestroy(QObject*)
{
    NomeFormAtivo.clear();
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    RegraEnter(*this, Key, true);
}

void RegraEnter(ui::TForm& form, QChar& Key, bool poupaMemo)
{
    if (Key != QChar(13))
        return;
    QWidget* control = form.ActiveControl();
    // Tested before the memo rule, so a text editor open inside a grid cell counts as the grid.
    // Key is left untouched on this path.
    if (auto* grid = enclosing<QAbstractItemView>(control, &form)) {
        if (grid->property("tarokMovesOnEnter").toBool())
            return; // the grid pack's editing view goes to its next cell by itself
        // The grid still gets the Enter; only its selected column moves, wrapping to the first.
        if (QAbstractItemModel* model = grid->model()) {
            const QModelIndex current = grid->currentIndex();
            const int row = current.isValid() ? current.row() : 0;
            const int column = current.isValid() ? current.column() : 0;
            // With four columns, 1 goes to 2 and 3 goes back to 0, in the same row. No current
            // cell counts as row 0, column 0, so the first Enter then aims at column 1.
            const int next = column < model->columnCount() - 1 ? column + 1 : 0;
            grid->setCurrentIndex(model->index(row, next));
        }
        return;
    }
    if (poupaMemo && (enclosing<QPlainTextEdit>(control, &form) || enclosing<QTextEdit>(control, &form)))
        return; // a memo takes the Enter as a new line
    // Clearing Key marks the Enter as used, unlike the grid and memo paths above. With no focused
    // control the searches find nothing and the code also arrives here.
    Key = QChar();
    form.SelectNext();
}

} // namespace tarok::frame
