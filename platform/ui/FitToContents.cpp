#include "platform/ui/FitToContents.h"
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace tarok::ui {

QSize NeededSize(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty())
            return {}; // a picture, or nothing yet: no text to cut
        QSize hint = label->sizeHint();
        if (label->wordWrap())
            hint.setWidth(0); // wraps to the width it is given
        return hint;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().isEmpty() ? QSize() : button->sizeHint();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const QSize hint = edit->sizeHint();
        const QFontMetrics metrics = edit->fontMetrics();
        // The hint is 17 average characters plus the frame and margins.
        const int chrome = hint.width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
        const int text = edit->text().isEmpty() ? 0 : metrics.horizontalAdvance(edit->displayText()) + chrome;
        return {text, hint.height()};
    }
    return {};
}

namespace {

bool isShownIn(const QWidget* w, const QWidget* window)
{
    return !w->isWindow() && w->isVisibleTo(window);
}

// Raises a widget's minimum (and its maximum, when it is smaller) to what it needs; a fixed
// size stays fixed at the larger value.
bool raiseTo(QWidget* w, const QSize& need)
{
    bool changed = false;
    const bool fixedWidth = w->minimumWidth() == w->maximumWidth();
    const bool fixedHeight = w->minimumHeight() == w->maximumHeight();
    if (need.width() > w->maximumWidth() || (fixedWidth && need.width() > w->minimumWidth())) {
        w->setMaximumWidth(need.width());
        if (fixedWidth)
            w->setMinimumWidth(need.width());
        changed = true;
    }
    if (need.height() > w->maximumHeight() || (fixedHeight && need.height() > w->minimumHeight())) {
        w->setMaximumHeight(need.height());
        if (fixedHeight)
            w->setMinimumHeight(need.height());
        changed = true;
    }
    // A minimum set by hand takes the place of the contents' own: raised to what they need.
    if (w->minimumWidth() > 0 && w->minimumWidth() < need.width()) {
        w->setMinimumWidth(need.width());
        changed = true;
    }
    if (w->minimumHeight() > 0 && w->minimumHeight() < need.height()) {
        w->setMinimumHeight(need.height());
        changed = true;
    }
    // A control in a layout gets at least its minimum; an edit's minimum hint is narrower
    // than its text.
    if (qobject_cast<QLineEdit*>(w) && need.width() > w->minimumWidth() && need.width() > w->minimumSizeHint().width()) {
        w->setMinimumWidth(need.width());
        changed = true;
    }
    return changed;
}

// Children a widget places itself (no layout of its own holds them).
QList<QWidget*> placedChildren(QWidget* parent, const QWidget* window)
{
    QList<QWidget*> placed;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!isShownIn(child, window))
            continue;
        if (parent->layout() && parent->layout()->indexOf(child) >= 0)
            continue;
        if (!parent->layout())
            placed << child;
    }
    return placed;
}

// A control placed by hand grows to what it needs; whatever stands below it moves down by
// as much, so nothing comes to lie under it.
bool growPlaced(QWidget* parent, const QWidget* window)
{
    bool changed = false;
    const QList<QWidget*> placed = placedChildren(parent, window);
    for (QWidget* child : placed) {
        const QSize need = NeededSize(child);
        if (!need.isValid())
            continue;
        const QRect before = child->geometry();
        const int dw = std::max(0, need.width() - before.width());
        const int dh = std::max(0, need.height() - before.height());
        if (dw == 0 && dh == 0)
            continue;
        raiseTo(child, need);
        child->resize(before.width() + dw, before.height() + dh);
        for (QWidget* other : placed) {
            if (other == child || other->geometry().contains(before))
                continue; // a background under the whole panel stays where it is
            const QRect g = other->geometry();
            if (dh && g.top() >= before.bottom() && g.left() <= before.right() + dw && g.right() >= before.left())
                other->move(g.left(), g.top() + dh);
            else if (dw && g.left() >= before.right() && g.intersects(child->geometry()))
                other->move(g.left() + dw, g.top()); // beside it, and now under it
        }
        changed = true;
    }
    return changed;
}

// What a panel or window needs for its contents.
QSize contentsNeed(QWidget* w, const QWidget* window)
{
    if (QLayout* layout = w->layout())
        return layout->totalMinimumSize();
    QRect box;
    for (QWidget* child : placedChildren(w, window))
        box |= child->geometry();
    if (box.isNull())
        return {};
    // Keep the margin the panel had below and right of its contents.
    return {box.right() + 1, box.bottom() + 1};
}

// Controls whose inner parts (a grid's viewport and cell editor, a combo box's edit) are
// theirs to arrange.
bool arrangesItsOwnParts(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w);
}

bool fit(QWidget* w, const QWidget* window)
{
    bool changed = false;
    if (!arrangesItsOwnParts(w))
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (isShownIn(child, window))
                changed |= fit(child, window);
    if (!w->layout())
        changed |= growPlaced(w, window);
    if (w == window)
        return changed;
    const QSize control = NeededSize(w);
    if (control.isValid()) {
        changed |= raiseTo(w, control);
        return changed;
    }
    const QSize contents = contentsNeed(w, window);
    if (contents.isValid()) {
        if (w->layout()) {
            changed |= raiseTo(w, contents);
        } else {
            // Nothing lays this panel out but its parent; keep its own room for what grew.
            const QSize grown = w->size().expandedTo(contents);
            if (grown != w->size()) {
                raiseTo(w, grown);
                w->resize(grown);
                changed = true;
            }
        }
    }
    return changed;
}

// Watches the whole window: a panel of a fixed size does not pass a child's new needs on
// to its parent, so the window itself may never hear of them.
class Fitter : public QObject {
public:
    explicit Fitter(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::LayoutRequest && type != QEvent::ShowToParent
            && type != QEvent::HideToParent && type != QEvent::FontChange)
            return false;
        if (!watched->isWidgetType() || !m_window)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_window && type == QEvent::Show) {
            FitToContents(m_window);
        } else if (widget->window() == m_window && m_window->isVisible() && !m_pending) {
            // Once the layouts have taken the change in.
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_pending = false;
                if (m_window && m_window->isVisible())
                    FitToContents(m_window);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_pending = false;
};

} // namespace

void FitToContents(QWidget* window)
{
    // A few rounds: a panel that grew may make its parent's layout give a control less.
    for (int round = 0; round < 4; ++round) {
        bool changed = fit(window, window);
        if (QLayout* layout = window->layout()) {
            layout->activate();
        }
        const QSize contents = contentsNeed(window, window);
        if (contents.isValid() && (contents.width() > window->width() || contents.height() > window->height())) {
            const QSize grown = window->size().expandedTo(contents);
            raiseTo(window, grown);
            window->resize(grown);
            changed = true;
        }
        if (!changed)
            break;
        if (QLayout* layout = window->layout())
            layout->activate();
    }
}

void KeepFitted(QWidget* window)
{
    const QString marca = QStringLiteral("tarokFitter");
    if (!window->findChild<QObject*>(marca, Qt::FindDirectChildrenOnly))
        (new Fitter(window))->setObjectName(marca);
}

} // namespace tarok::ui
