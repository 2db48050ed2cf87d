/*
 * Shows a query's records in a table and writes edited cells back to it. The model keeps no data:
 * it reads the query through the view, and cell edits go through writeCell(), which puts the
 * record into edit first. Moving to another row posts or cancels the record left, while changes in
 * the query come in through dataEvent() and move the current cell. m_syncing is set while the view
 * moves the current cell itself, so that currentChanged() does not take this for a user's move. A
 * typed text its column cannot read is held as refused, and the cell keeps the focus until the
 * text is corrected or dropped.
 */
#include "platform/ui/GridDBTableView.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DecimalKey.h"
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <utility>

namespace tarok::ui {

namespace {
// A null query counts as not editing, so callers need no check of their own.
bool editing(const db::Query* q)
{
    return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}
// What an editor holds as typed.
QString editorText(const QWidget* editor)
{
    // A line edit gives its raw text; another editor gives its user property as a string, or an
    // empty string if it has none.
    if (auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    const QMetaProperty user = editor->metaObject()->userProperty();
    return user.isValid() ? user.read(editor).toString() : QString();
}
// Shift does not matter here, so Shift+Enter moves on too, while Ctrl or Alt leaves the key to its
// other uses.
bool movesOn(const QKeyEvent* event)
{
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

// Answers from the view's columns and query at the moment of the call. A change in either shows
// only after resetAll() or changedAll() tells the view about it.
class GridDBTableView::Model : public QAbstractTableModel {
public:
    explicit Model(GridDBTableView* view) : QAbstractTableModel(view), v(view) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : v->rowCountShown(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(v->m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row();
        // The new-item row has no record behind it. Its text sits in column 0, which rebuild()
        // spans over the whole row, and the edit role gets nothing, so its editor starts empty.
        if (v->isNewItemRow(row)) {
            if (role == Qt::DisplayRole && index.column() == 0)
                return v->m_newItemText;
            if (role == Qt::ForegroundRole)
                return QColor(Qt::darkGray);
            return {};
        }
        const GridViewColumn& c = v->m_columns[index.column()];
        switch (role) {
        case Qt::DisplayRole:
            // A check box column shows no text beside its box.
            return c.editor == ColumnEditor::CheckBox ? QVariant() : QVariant(v->cellText(row, c.name));
        case Qt::EditRole: {
            // The editor starts from the stored value and not from the display text; a null
            // becomes an empty string.
            const QVariant value = v->valueAt(row, c.fieldName);
            if (c.editText)
                return c.editText(value);
            return value.isNull() ? QString() : value.toString();
        }
        case Qt::CheckStateRole:
            if (c.editor != ColumnEditor::CheckBox)
                return {};
            // Compared as text: a null or a value other than checkedValue shows as unchecked.
            return v->valueAt(row, c.fieldName).toString() == c.checkedValue ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            return c.textColor.isValid() ? QVariant(c.textColor) : QVariant();
        case Qt::BackgroundRole:
            return c.backgroundColor.isValid() ? QVariant(c.backgroundColor) : QVariant();
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!index.isValid())
            return f;
        // Editable whatever the first column's readOnly says, since typing here is how a record is
        // added.
        if (v->isNewItemRow(index.row()))
            return f | Qt::ItemIsEditable;
        const GridViewColumn& c = v->m_columns[index.column()];
        if (c.readOnly)
            return f;
        // A check box column is checkable but not editable, so clicking it goes to setData()
        // without an editor being opened.
        return f | (c.editor == ColumnEditor::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() >= v->m_columns.size())
            return false;
        const GridViewColumn& c = v->m_columns[index.column()];
        // The box's value comes from the column's own settings, so it is written as it is, without
        // parseText; text from an editor is passed as typed.
        if (role == Qt::CheckStateRole)
            return v->writeCell(index.row(), index.column(), value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue);
        if (role != Qt::EditRole)
            return false;
        return v->writeCell(index.row(), index.column(), value, true);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= v->m_columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return v->m_columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }

    // Needed when rows or columns change in number. It also drops the current cell and open
    // editors, which changedAll() leaves in place.
    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
    void changedAll()
    {
        // With no rows or no columns there is no last cell to name.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    GridDBTableView* v;
};

// Editors of the columns: a button edit carries its search button; Enter and Tab leave the
// cell for the next one, and the window's key handlers see the keys first.
class GridDBTableView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(GridDBTableView* view) : QStyledItemDelegate(view), v(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(w);
        // The new-item row edits the first column, whichever cell was chosen.
        const int column = v->isNewItemRow(index.row()) ? 0 : index.column();
        if (line && v->m_columns[column].editor == ColumnEditor::ButtonEdit) {
            QAction* button = line->addAction(line->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                              QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("SearchButton"));
            const QString name = v->m_columns[column].name;
            // The column is looked up by name at the click, because setColumns() may have replaced
            // the list since the editor was made.
            QObject::connect(button, &QAction::triggered, v, [this, name] {
                if (const auto& click = v->column(name).OnButtonClick)
                    Application::guard(click);
            });
        }
        // Remembered for the view, which needs the open editor and its cell to commit, discard or
        // refuse a text. Both members are mutable because this method is const.
        editor = w;
        editorIndex = index;
        return w;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(object);
        if (w && w != editor && event->type() == QEvent::FocusOut)
            return true; // an editor the rows' re-reading took away
        if (w && event->type() == QEvent::FocusOut) {
            // The window losing activation (to the error window, a menu) leaves the cell in
            // edit, and so does the focus leaving a text already refused: moving off the
            // cell and the actions that save the row try it again, once each.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Returning false gives the event to the editor but skips the base delegate, which
            // would commit and close.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || v->holdsRefusedText())
                return false;
        }

        if (w && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The window's handler comes first and can swallow the key, even Enter or Tab.
            if (v->keyDown(key))
                return true;
            auto* line = qobject_cast<QLineEdit*>(w);
            // In a number column the keypad's decimal key types the mark from DecimalMark(),
            // whatever character the keyboard layout gives it.
            if (line && IsKeypadDecimalKey(*key) && v->readsNumbers(editorIndex)) {
                line->insert(QString(DecimalMark()));
                return true;
            }
            // goToNextCell() commits by itself; passing the key on would make the base delegate
            // commit again.
            if (movesOn(key)) {
                v->goToNextCell();
                return true;
            }
        }
        if (w && event->type() == QEvent::KeyRelease && v->OnKeyUp) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            Application::guard([&] { v->OnKeyUp(key); });
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    GridDBTableView* v;
    mutable QPointer<QWidget> editor;
    mutable QPersistentModelIndex editorIndex;
};

GridDBTableView::GridDBTableView(QWidget* parent)
    : QTableView(parent), m_model(new Model(this))
{
    // The view moves on Enter by itself; the window's Enter rule leaves it alone.
    setProperty("tarokMovesOnEnter", true);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is not among the triggers; it goes to OnDblClick when that is set.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true); // Tab reaches keyPressEvent, which goes to the next cell
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setVisible(false);
}

GridDBTableView::~GridDBTableView() = default;

void GridDBTableView::setDataSet(db::Query* query)
{
    m_link.setDataSet(query);
    rebuild();
}

void GridDBTableView::setColumns(const QList<GridViewColumn>& columns)
{
    m_columns = columns;
    rebuild();
}

// Throws on an unknown name. The reference points into m_columns, so it must not be kept across
// setColumns().
GridViewColumn& GridDBTableView::column(const QString& name)
{
    const int at = columnIndex(name);
    if (at < 0)
        throw std::invalid_argument("GridDBTableView::column: no column " + name.toStdString());
    return m_columns[at];
}

int GridDBTableView::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return i;
    return -1;
}

void GridDBTableView::setColumnCaption(const QString& name, const QString& caption)
{
    // column() throws on an unknown name, so the index found next is valid.
    column(name).caption = caption;
    const int at = columnIndex(name);
    emit m_model->headerDataChanged(Qt::Horizontal, at, at);
}

void GridDBTableView::setColumnReadOnly(const QString& name, bool readOnly)
{
    column(name).readOnly = readOnly;
    m_model->changedAll();
}

void GridDBTableView::setNewItemRow(bool visible, const QString& infoText)
{
    m_newItemRow = visible;
    m_newItemText = infoText;
    rebuild();
}

// The record being inserted is not in RecordCount() yet and gets a row of its own at the end: 3
// stored records make 3 rows, and 4 during an insert.
int GridDBTableView::dataRows() const
{
    const db::Query* q = dataSet();
    if (!q || !q->Active())
        return 0;
    return q->RecordCount() + (q->State() == db::DataSetState::Insert ? 1 : 0);
}

int GridDBTableView::rowCountShown() const
{
    const db::Query* q = dataSet();
    return dataRows() + (m_newItemRow && q && q->Active() ? 1 : 0);
}

// The new-item row stands right after the data rows, so its number moves with them: 3 with 3
// records, 4 while a fourth is being inserted.
bool GridDBTableView::isNewItemRow(int row) const
{
    return m_newItemRow && row == dataRows() && dataSet() && dataSet()->Active();
}

// The row whose values are in the edit buffer, or -1 if no record is being edited. Rows count from
// 0 and RecNo() from 1, so editing record 3 gives row 2; an insert gives the row after the stored
// ones.
int GridDBTableView::editRow() const
{
    const db::Query* q = dataSet();
    if (!q || !q->Active())
        return -1;
    if (q->State() == db::DataSetState::Insert)
        return q->RecordCount();
    if (q->State() == db::DataSetState::Edit)
        return q->RecNo() - 1;
    return -1;
}

QVariant GridDBTableView::valueAt(int row, const QString& fieldName) const
{
    db::Query* q = dataSet();
    if (!q || !q->Active() || fieldName.isEmpty())
        return {};
    db::Field& f = q->FieldByName(fieldName);
    // The edited row shows the field's current value, unsaved changes included; other rows are
    // read by number, without moving the query's record.
    if (row == editRow())
        return f.Value();
    if (row < 0 || row >= q->RecordCount())
        return {};
    return q->storedValue(row, f.Index());
}

QString GridDBTableView::cellText(int row, const QString& columnName) const
{
    const GridViewColumn& c = m_columns[columnIndex(columnName)];
    db::Query* q = dataSet();
    if (!q || !q->Active() || row < 0 || row >= dataRows())
        return {};
    const QVariant value = valueAt(row, c.fieldName);
    // displayText gets the raw value and replaces the field's own formatting.
    if (c.displayText)
        return c.displayText(value);
    db::Field& f = q->FieldByName(c.fieldName);
    return row == editRow() ? f.AsString() : f.AsStringAt(row);
}

QString GridDBTableView::focusedColumnName() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() >= m_columns.size())
        return {};
    return m_columns[current.column()].name;
}

void GridDBTableView::focusColumn(const QString& name)
{
    const int at = columnIndex(name);
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // The edited record wins over the current row, as going to another row would post or cancel
    // it.
    if (editRow() >= 0)
        row = editRow();
    setCurrentIndex(m_model->index(row, at));
    setFocus(Qt::OtherFocusReason);
}

// Writes the open editor's text and closes the editor. False means only that the text was refused
// and the cell still holds it; with no editor open the answer is true.
bool GridDBTableView::commitEditor()
{
    auto* delegate = static_cast<Delegate*>(itemDelegate());
    if (state() != QAbstractItemView::EditingState || !delegate->editor)
        return true;
    QWidget* editor = delegate->editor;
    commitData(editor);
    if (editor == m_refusedEditor) {
        keepOnRefusedCell();
        return false;
    }
    // Writing may have read the rows again, which already took the editor away.
    if (state() == QAbstractItemView::EditingState && delegate->editor == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// True only while the text is exactly the one refused. After a change, losing the focus tries it
// again.
bool GridDBTableView::holdsRefusedText() const
{
    return m_refusedEditor && editorText(m_refusedEditor) == m_refusedText;
}

// The base call ends in writeCell(), which has no way to return a refusal through it and sets
// m_textRefused instead. The flag is cleared on both sides of the call, so that a refusal from
// another path is not taken for this one.
void GridDBTableView::commitData(QWidget* editor)
{
    m_textRefused = false;
    QTableView::commitData(editor);
    if (m_textRefused) {
        m_refusedEditor = editor;
        m_refusedIndex = static_cast<Delegate*>(itemDelegate())->editorIndex;
        m_refusedText = editorText(editor);
    } else if (editor == m_refusedEditor) {
        // The same editor's text has now passed, so the cell is free to be left.
        forgetRefusal();
    }
    m_textRefused = false;
}

// The base delegate asks for this after Enter, Esc or a loss of focus. RevertModelCache is the
// hint that comes with Esc and from discardEditor().
void GridDBTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_refusedEditor) {
        // A refused text is corrected or dropped (Esc), never left behind in its cell.
        if (hint != QAbstractItemDelegate::RevertModelCache) {
            keepOnRefusedCell();
            return;
        }
        forgetRefusal();
    }
    QTableView::closeEditor(editor, hint);
}

void GridDBTableView::keepOnRefusedCell()
{
    QWidget* editor = m_refusedEditor;
    if (!editor)
        return;
    // The move back must not count as leaving a record. The old flag value is restored and not
    // simply cleared, since the caller may be syncing itself.
    if (m_refusedIndex.isValid() && currentIndex() != QModelIndex(m_refusedIndex)) {
        const bool syncing = m_syncing;
        m_syncing = true;
        setCurrentIndex(m_refusedIndex);
        m_syncing = syncing;
    }
    editor->setFocus(Qt::OtherFocusReason);
    // With the text selected, typing replaces it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
}

void GridDBTableView::forgetRefusal()
{
    m_refusedEditor = nullptr;
    m_refusedIndex = QPersistentModelIndex();
    m_refusedText.clear();
}

void GridDBTableView::hideEvent(QHideEvent* event)
{
    // A refused text does not outlive the showing: closing the window drops it.
    if (m_refusedEditor)
        discardEditor();
    QTableView::hideEvent(event);
}

// Closes the editor without writing; the revert hint also clears a refusal.
void GridDBTableView::discardEditor()
{
    auto* delegate = static_cast<Delegate*>(itemDelegate());
    if (state() == QAbstractItemView::EditingState && delegate->editor)
        closeEditor(delegate->editor, QAbstractItemDelegate::RevertModelCache);
}

// Commits, then steps to the next visible column, or to column 0 of the next row. With columns 0
// to 3 and 2 hidden, it goes from 1 to 3 and from there to the next row. On the last data row it
// stays, and it does not enter the new-item row.
void GridDBTableView::goToNextCell()
{
    if (!commitEditor())
        return;
    // Read after the commit, because writing may have rebuilt the rows.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || isNewItemRow(current.row()))
        return;
    for (int c = current.column() + 1; c < m_columns.size(); ++c) {
        if (!isColumnHidden(c)) {
            setCurrentIndex(m_model->index(current.row(), c));
            return;
        }
    }
    const int next = current.row() + 1;
    if (next < dataRows())
        setCurrentIndex(m_model->index(next, 0));
}

// Puts the query into edit or insert for a row and returns in row where that record now stands.
// With 3 stored records and a fourth being inserted, the new-item row is 4; no second record is
// appended, and row comes back as 3. False means the query is closed, a step failed or no record
// is being edited.
bool GridDBTableView::startEditing(int& row)
{
    db::Query* q = dataSet();
    if (!q || !q->Active())
        return false;
    bool ok = false;
    Application::guard([&] {
        if (isNewItemRow(row)) {
            if (q->State() != db::DataSetState::Insert)
                q->Append();
        } else if (row != editRow() && row < q->RecordCount()) {
            q->setRecNo(row + 1); // the record left is posted first
        }
        // After Append() the state is Insert, so this applies to existing records only.
        if (q->State() == db::DataSetState::Browse)
            q->Edit();
        ok = true;
    });
    row = editRow();
    return ok && row >= 0;
}

bool GridDBTableView::writeCell(int row, int column, const QVariant& value, bool typed)
{
    // A typed text the column cannot read is refused before the record is touched.
    // The new-item row is one cell: what is typed there goes to the first column.
    const GridViewColumn& c = m_columns[isNewItemRow(row) ? 0 : column];
    QVariant read = value;
    // Only typed text is parsed; a check box value is already in its stored form.
    if (typed && c.parseText) {
        bool readable = false;
        Application::guard([&] {
            read = c.parseText(value.toString());
            readable = true;
        });
        // The flag lets commitData() tell an unreadable text from a write that failed later, which
        // does not hold the cell.
        if (!readable) {
            m_textRefused = true;
            return false;
        }
    }
    if (!startEditing(row))
        return false;
    db::Query* q = dataSet();
    bool ok = false;
    Application::guard([&] {
        QVariant v = read;
        // OnValidate may change the value or throw; a throw leaves the field as it was.
        if (c.OnValidate)
            c.OnValidate(v);
        // Checked again, as the handler may have ended the edit.
        if (editing(q))
            q->FieldByName(c.fieldName).setValue(v);
        ok = true;
    });
    return ok;
}

// Puts the record into edit before the editor opens. Starting an insert adds a row and rebuilds
// the model, which would take away an editor opened earlier. Calls that would open no editor go to
// the base class without touching the query.
bool GridDBTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_syncing || !index.isValid() || trigger == NoEditTriggers || !(editTriggers() & trigger)
        || state() == EditingState || !(m_model->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    // Arrows, function keys and the like carry no visible text and must not start an edit of the
    // record.
    if (trigger == AnyKeyPressed && event && static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty())
        return QTableView::edit(index, trigger, event);
    int row = index.row();
    const int column = isNewItemRow(row) ? 0 : index.column();
    if (!startEditing(row))
        return false;
    // startEditing() may have changed the row and a rebuild may have moved the current cell, so
    // the target is set anew. The flag can simply go back to false, as it was checked at the top.
    const QModelIndex target = m_model->index(row, column);
    m_syncing = true;
    setCurrentIndex(target);
    m_syncing = false;
    return QTableView::edit(target, trigger, event);
}

// Posts a changed record and cancels an untouched one, so a row appended and left empty
// disappears. False means the post or cancel failed and the record must not be left.
bool GridDBTableView::leaveRecord()
{
    db::Query* q = dataSet();
    if (!editing(q))
        return true;
    bool ok = false;
    Application::guard([&] {
        if (q->Modified())
            q->Post();
        else
            q->Cancel();
        ok = true;
    });
    return ok;
}

// Turns a move to another row into a move of the query. A move within the same row does not post
// the record; it only reaches OnFocusedItemChanged.
void GridDBTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing)
        return;
    // Moving off a cell whose text was refused (again) goes back to it.
    if (m_refusedEditor) {
        keepOnRefusedCell();
        return;
    }
    const bool rowChanged = current.isValid() && (!previous.isValid() || current.row() != previous.row());
    const bool columnChanged = current.isValid() && (!previous.isValid() || current.column() != previous.column());
    if (rowChanged) {
        db::Query* q = dataSet();
        // Taken before the record is left: posting or cancelling can rebuild the rows, which
        // changes their count and the current cell.
        const int target = current.row();
        const int column = current.column();
        const bool toNewItem = isNewItemRow(target);
        if (q && q->Active() && target != editRow()) {
            bool ok = leaveRecord();
            // Row 2 is record 3. A record the query already stands on is not set again.
            if (ok && !toNewItem && target < q->RecordCount() && q->RecNo() != target + 1) {
                ok = false;
                Application::guard([&] {
                    q->setRecNo(target + 1);
                    ok = true;
                });
            }
            m_syncing = true;
            // The new-item row may have moved. With 3 records and an untouched insert in row 3,
            // the user goes to row 4; the cancel removes a row, and the new-item row is now 3,
            // which dataRows() gives. If leaving failed, or a record is still being edited, the
            // cell goes back to the query's record.
            if (ok && toNewItem)
                setCurrentIndex(m_model->index(dataRows(), 0));
            else if (!ok || editRow() >= 0)
                setCurrentIndex(m_model->index(editRow() >= 0 ? editRow() : q->RecNo() - 1, column));
            m_syncing = false;
        }
        // Called after the query has moved, so the handler sees the record now current.
        if (OnFocusedRecordChanged)
            Application::guard(OnFocusedRecordChanged);
    }
    if (columnChanged && OnFocusedItemChanged)
        Application::guard(OnFocusedItemChanged);
}

bool GridDBTableView::readsNumbers(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return false;
    db::Query* query = dataSet();
    // A column without a matching field counts as not numeric.
    const db::Field* field = query && query->Active() ? query->FindField(m_columns[index.column()].fieldName) : nullptr;
    return field && HoldsNumbers(*field);
}

// Shared by the view and the open editor. The handler gets the key by reference and sets it to 0
// to swallow it.
bool GridDBTableView::keyDown(QKeyEvent* event)
{
    if (!OnKeyDown)
        return false;
    int key = event->key();
    Application::guard([&] { OnKeyDown(key, event->modifiers()); });
    return key == 0;
}

void GridDBTableView::keyPressEvent(QKeyEvent* event)
{
    // Text typed at the view while a cell is being edited belongs to its editor.
    auto* delegate = static_cast<Delegate*>(itemDelegate());
    if (state() == QAbstractItemView::EditingState && delegate->editor && delegate->editor->isVisible()
        && !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The delegate's filter on the editor runs the key handler, so returning here keeps
        // OnKeyDown from seeing the key twice.
        QCoreApplication::sendEvent(delegate->editor, event);
        return;
    }
    if (keyDown(event)) {
        event->accept();
        return;
    }
    if (movesOn(event)) {
        goToNextCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridDBTableView::keyReleaseEvent(QKeyEvent* event)
{
    if (OnKeyUp) {
        const int key = event->key();
        Application::guard([&] { OnKeyUp(key); });
    }
    QTableView::keyReleaseEvent(event);
}

void GridDBTableView::mousePressEvent(QMouseEvent* event)
{
    // A click whose focus the control the clerk was in refused (a date that is no date) sent
    // the clerk back there: it does nothing here either, neither choosing the cell nor, on a
    // cell already chosen, opening its editor a moment later, which would leave that control
    // again and refuse it a second time.
    // The window's own focus widget: a click that activates an inactive window is no refusal.
    const QWidget* focused = window()->focusWidget();
    // Focus in the view or in a child of it, such as the open editor, is no refusal.
    m_clickRefused = focused && focused != this && !isAncestorOf(focused);
    if (m_clickRefused) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridDBTableView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release belongs to the refused press and is dropped with it; the flag is reset for the
    // next click.
    if (std::exchange(m_clickRefused, false)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void GridDBTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With a handler set, the base class does not see the double click.
    if (OnDblClick) {
        Application::guard(OnDblClick);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GridDBTableView::dataEvent(db::DataEvent event)
{
    switch (event) {
    case db::DataEvent::ActiveChanged:
    case db::DataEvent::DataSetChanged:
    case db::DataEvent::Destroyed:
        rebuild();
        break;
    case db::DataEvent::StateChanged:
        // An insert starting or ending changes the row count and needs a reset, while Browse to
        // Edit keeps the count and must only repaint, so that an open editor survives. m_modelRows
        // holds the count at the last reset, since the model itself counts live.
        if (m_model->rowCount() != rowCountShown() || m_modelRows != rowCountShown())
            rebuild();
        else
            m_model->changedAll();
        followDataSet();
        break;
    case db::DataEvent::RecordChanged:
        m_model->changedAll();
        followDataSet();
        break;
    // Text in an open editor is not written at this event; it reaches the record when the editor
    // is committed.
    case db::DataEvent::UpdateRecord:
        break;
    }
}

// Resets the model, then restores what a reset loses or makes stale: widths, the new-item row's
// span and the current cell. Handlers for focus changes stay quiet meanwhile, because m_syncing is
// set.
void GridDBTableView::rebuild()
{
    const bool syncing = m_syncing;
    m_syncing = true;
    // A reset takes any open editor away with it; what it still held is not written.
    static_cast<Delegate*>(itemDelegate())->editor = nullptr;
    forgetRefusal();
    m_model->resetAll();
    m_modelRows = rowCountShown();
    clearSpans();
    for (int i = 0; i < m_columns.size(); ++i)
        QTableView::setColumnWidth(i, m_columns[i].width);
    // A positive count with the new-item row switched on means the query is active and the last
    // row is that row: 3 records give 4 rows and a span in row 3. A single column needs no span.
    if (m_newItemRow && m_modelRows > 0 && m_columns.size() > 1)
        setSpan(m_modelRows - 1, 0, 1, int(m_columns.size()));
    // If the rebuild came while the view was already syncing, the flag stays set and
    // followDataSet() does nothing; the outer code places the cell.
    m_syncing = syncing;
    followDataSet();
}

// Moves the current cell to the query's record, the edited one first, and keeps the column. After
// a reset there is no current cell, so the column falls back to 0.
void GridDBTableView::followDataSet()
{
    db::Query* q = dataSet();
    if (m_syncing || !q || !q->Active())
        return;
    int row = editRow();
    if (row < 0) {
        if (q->IsEmpty())
            return;
        row = q->RecNo() - 1;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Without a current cell the row is -1, which differs from a real row, so the cell is then
    // set.
    if (currentIndex().row() == row)
        return;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

} // namespace tarok::ui
