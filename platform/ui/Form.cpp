/*
 * Takes a top-level window through showing, modal waiting, key preview, closing and deletion.
 * Show() and ShowModal() both run the show handler, fit the window and then place it. A modal run
 * stays inside ShowModal() on a local event loop that m_loop points to; a result or the form's
 * destruction ends the wait, and the close handler can send it back to waiting. Keys are caught by
 * a filter on the application object, before the focused control gets them.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Application.h"
#include "platform/ui/FitToContents.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/ScreenFit.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>

namespace tarok::ui {

TForm::TForm(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    // Key events go straight to the focused child, so a filter on the form itself would miss them.
    qApp->installEventFilter(this);
    KeepFitted(this);
    KeepOnScreen(this);
}

TForm::~TForm()
{
    DoDestroy();
    // ShowModal() may still be waiting further down the stack. Once the loop returns, it finds its
    // QPointer null and leaves without touching the members.
    if (m_loop)
        m_loop->quit();
}

void TForm::DoCreate()
{
    if (OnCreate)
        Application::guard([this] { OnCreate(this); });
}

void TForm::DoDestroy()
{
    if (m_destroyed)
        return;
    // Set before the call, so a handler that leads back here does not run twice.
    m_destroyed = true;
    if (OnDestroy)
        Application::guard([this] { OnDestroy(this); });
}

void TForm::runShowHandler()
{
    // Not guarded, unlike the other handlers: what it throws reaches the caller before the window
    // is shown.
    if (OnShow)
        OnShow(this);
    // A hidden window takes the focus at its activation; the control the handler chose is it.
    m_focusAtShow = isActiveWindow() ? nullptr : focusWidget();
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_focusAtShow) {
        // The window system's own restore (the control focused at the last showing) must
        // not win over the show handler's choice.
        QWidget* chosen = std::exchange(m_focusAtShow, nullptr);
        // The chosen control may have been disabled or hidden since the show handler ran.
        if (focusWidget() != chosen && chosen->isEnabled() && chosen->isVisibleTo(this))
            chosen->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

void TForm::placeOnScreen()
{
    PlaceWithinScreen(this, CentreOnScreen);
}

void TForm::Show()
{
    if (!isVisible())
        runShowHandler();
    // The size comes first, as the placing depends on it.
    FitToContents(this);
    placeOnScreen();
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    if (isVisible() || m_loop)
        throw std::logic_error("TForm::ShowModal: cannot make a visible window modal");
    // Cleared before the show handler, which may set a result itself: the wait below is then
    // skipped and the close handler is asked at once.
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    runShowHandler();
    FitToContents(this);
    placeOnScreen();
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    m_loop = &loop;
    // The form can be deleted while the loop runs; both the callback and the code after the loop
    // check this pointer first.
    QPointer<TForm> self(this);
    beginModal(*this, [self] {
        if (self)
            self->setModalResult(mrCancel);
    });
    for (;;) {
        if (m_modalResult == mrNone && isVisible())
            loop.exec();
        if (!self)
            return mrCancel;
        if (m_modalResult == mrNone && isVisible())
            continue;
        if (m_modalResult == mrNone) // hidden by code: counts as a cancel
            m_modalResult = mrCancel;
        // Only caNone makes a difference here. After the other actions the form is just hidden, so
        // caFree does not delete a modal form.
        TCloseAction action = TCloseAction::caHide;
        if (OnClose)
            Application::guard([&] { OnClose(this, action); });
        // The close was refused. The result must go back to mrNone, or the loop would not be
        // entered again.
        if (action == TCloseAction::caNone) {
            m_modalResult = mrNone;
            if (!isVisible())
                show();
            continue;
        }
        break;
    }
    // The loop is a local variable, so the pointer must not outlive this call.
    m_loop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void TForm::setModalResult(int result)
{
    m_modalResult = result;
    if (m_loop && result != mrNone)
        m_loop->quit();
}

void TForm::Close()
{
    // A modal form only gets its result here; ShowModal() then asks OnClose, which keeps the
    // question from being put twice.
    if (m_loop) {
        setModalResult(mrCancel);
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        Application::guard([&] { OnClose(this, action); });
    switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: hide(); break;
    case TCloseAction::caFree: hide(); Release(); break;
    case TCloseAction::caMinimize: showMinimized(); break;
    }
}

void TForm::Release()
{
    deleteLater();
}

QWidget* TForm::ActiveControl() const
{
    return focusWidget();
}

void TForm::setActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TForm::SelectNext()
{
    focusNextChild();
}

void TForm::addShortcutAction(QAction* action)
{
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close goes the normal way, through the close handler.
    event->ignore();
    Close();
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    // m_previewing marks the substitute key that previewKey() sends, which must reach the control
    // without a second preview.
    if (event->type() != QEvent::KeyPress || !KeyPreview || m_previewing)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // The event also travels to the parents of a control that ignores it: preview it once.
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus ? focus : this))
        return false;
    return previewKey(widget, static_cast<QKeyEvent*>(event));
}

namespace {

// The character a key produces, as the window system reports it with the key.
QChar characterOf(const QKeyEvent* event)
{
    // These keys have fixed characters. Another key counts only if its text is exactly one
    // character; Shift alone has none and gives a null QChar, for which OnKeyPress is not called.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    const QString text = event->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

} // namespace

// Returns true when the control must not get the key. OnKeyDown comes first, and a key it sets to
// 0 does not reach OnKeyPress; another change to that number has no effect.
bool TForm::previewKey(QWidget* receiver, QKeyEvent* event)
{
    bool swallowed = false;
    Application::guard([&] {
        swallowed = true; // a handler that fails eats the key
        if (OnKeyDown) {
            int key = event->key();
            OnKeyDown(receiver, key, event->modifiers());
            if (key == 0)
                return;
        }
        const QChar original = characterOf(event);
        if (OnKeyPress && !original.isNull()) {
            QChar key = original;
            OnKeyPress(receiver, key);
            if (key.isNull())
                return;
            if (key != original) {
                // A changed character goes out as a new key press, and the original is swallowed:
                // if the handler turns "." into ",", the control receives only ",".
                QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(key));
                m_previewing = true;
                QCoreApplication::sendEvent(receiver, &replaced);
                m_previewing = false;
                return;
            }
        }
        swallowed = false;
    });
    return swallowed;
}

} // namespace tarok::ui
