/*
 * Shows a query's records as a read-only table and keeps the current row and the query's current
 * record together. refresh copies the display texts of all records into the model, then applies
 * column settings, fits widths and selects the query's row. Movement runs both ways: followDataSet
 * takes the query's position to the view, moveDataSetTo takes the user's row to the query. The
 * shared flag m_following stops one from setting off the other.
 */
#include "platform/ui/DataGrid.h"
#include "platform/db/Query.h"
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QFontMetrics>

namespace tarok::ui {

// Holds the row texts itself but reads captions, types and the column count live from the grid's
// m_columns. A change in the number of columns therefore has to be followed by reset, or the view
// works with an outdated count.
class DataGrid::Model : public QAbstractTableModel {
public:
    explicit Model(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const QStringList& row = rows[index.row()];
        // value() gives an empty string for a column the row has no text for, as can happen when
        // m_columns has changed and the rows have not yet.
        if (role == Qt::DisplayRole)
            return row.value(index.column());
        if (role == Qt::TextAlignmentRole) {
            const auto type = m_grid->m_columns[index.column()].dataType;
            const bool numeric = type == db::FieldType::Integer || type == db::FieldType::Float;
            return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_grid->m_columns.size())
            return m_grid->m_columns[section].caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void reset(QList<QStringList> r)
    {
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }

    QList<QStringList> rows;

private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QTableView::doubleClicked, this, [this] { emit recordDoubleClicked(); });
    // Fires for moves by mouse, by key and by code alike; moveDataSetTo sorts out those that
    // followDataSet made.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    moveDataSetTo(current.row());
            });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(db::Query* query)
{
    m_link.setDataSet(query);
    refresh();
}

void DataGrid::dataEvent(db::DataEvent event)
{
    switch (event) {
    case db::DataEvent::ActiveChanged:
    case db::DataEvent::DataSetChanged:
        refresh();
        break;
    case db::DataEvent::RecordChanged:
        followDataSet();
        break;
    case db::DataEvent::Destroyed:
        refresh();
        break;
    case db::DataEvent::StateChanged:
    case db::DataEvent::UpdateRecord:
        break;
    }
}

void DataGrid::refresh()
{
    // With no open query the rows stay empty, but m_columns is kept, so the headers remain and the
    // column settings survive until the query opens again.
    QList<QStringList> rows;
    db::Query* query = dataSet();
    if (query && query->Active()) {
        const QStringList names = query->fieldNames();
        QList<int> sources; // the query's field behind each column, -1 when it has none
        if (m_persistent) {
            for (GridColumn& c : m_columns) {
                const int i = int(names.indexOf(c.fieldName));
                sources.append(i);
                // The type decides the alignment, numbers to the right. A column without a field
                // stays, with empty cells.
                if (i >= 0)
                    c.dataType = query->fieldAt(i).DataType();
            }
        } else {
            // Columns follow the fields; a column of the same field keeps what the window set.
            QList<GridColumn> columns;
            const QFontMetrics metrics(font());
            for (int i = 0; i < names.size(); ++i) {
                GridColumn c;
                for (const GridColumn& old : m_columns)
                    if (old.fieldName == names[i])
                        c = old;
                // An empty name means no earlier column had this field, so it gets defaults: a
                // name 30 pixels wide gives 64, one 100 pixels wide gives 116.
                if (c.fieldName.isEmpty()) {
                    c.fieldName = names[i];
                    c.caption = names[i];
                    c.width = qMax(64, metrics.horizontalAdvance(names[i]) + 16);
                }
                c.dataType = query->fieldAt(i).DataType();
                columns.append(c);
                sources.append(i);
            }
            m_columns = columns;
        }
        const int count = query->RecordCount();
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            QStringList row;
            row.reserve(sources.size());
            for (int i : sources)
                row.append(i >= 0 ? query->fieldAt(i).DisplayTextAt(r) : QString());
            rows.append(row);
        }
    }
    // Rebuilding the view must not move the query, so both directions are off meanwhile. The flag
    // has to be cleared again before followDataSet below, which would otherwise return at once.
    m_following = true;
    m_model->reset(rows);
    for (int i = 0; i < m_columns.size(); ++i) {
        setColumnHidden(i, !m_columns[i].visible);
        QTableView::setColumnWidth(i, m_columns[i].width);
    }
    m_following = false;
    // Runs after the stored widths are applied, because fitting starts from the widths the view
    // has now.
    fitColumnsToContents();
    followDataSet();
}

void DataGrid::fitColumnsToContents()
{
    // Columns given through setColumns may only grow; those made from the fields are sized afresh.
    if (m_persistent) {
        growColumnsToContents();
        return;
    }
    QList<int> fitted;
    int available = viewport()->width();
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_columns[i].visible)
            continue;
        // A width set through setColumnWidth is fixed: it takes its part of the space and is not
        // fitted.
        if (m_widthsSet.contains(m_columns[i].fieldName))
            available -= columnWidth(i);
        else
            fitted << i;
    }
    if (fitted.isEmpty())
        return;
    QList<int> wanted;
    int total = 0;
    for (int i : fitted) {
        const int w = qMax(horizontalHeader()->sectionSizeHint(i), sizeHintForColumn(i));
        wanted << w;
        total += w;
    }
    // Too wide for the grid: the columns narrower than a fair share keep their width, the
    // wider ones share what is left in proportion to what they want.
    if (total > available && available > 0) {
        // With 300 available and 60, 200 and 400 wanted, fair is 100. The first keeps 60, leaving
        // 240 for the other two, which want 600 together: they get 200 * 240 / 600 = 80 and 400 *
        // 240 / 600 = 160. A header that needs more than its share still gets its own width.
        const int fair = available / int(fitted.size());
        int narrow = 0, wide = 0;
        for (int w : wanted)
            (w <= fair ? narrow : wide) += w;
        const int room = qMax(0, available - narrow);
        for (int& w : wanted)
            if (w > fair && wide > 0)
                w = qMax(horizontalHeader()->sectionSizeHint(fitted[&w - wanted.data()]), int(qint64(w) * room / wide));
    }
    for (int k = 0; k < fitted.size(); ++k) {
        m_columns[fitted[k]].width = wanted[k];
        QTableView::setColumnWidth(fitted[k], wanted[k]);
    }
}

// Columns the window sized keep their width while their contents fit; one whose contents
// do not grows, as far as the grid has room.
void DataGrid::growColumnsToContents()
{
    // Becomes what the visible columns leave free in the viewport; zero or less means nothing can
    // grow.
    int room = viewport()->width();
    QList<int> wanted(m_columns.size(), 0);
    int wantedTotal = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_columns[i].visible)
            continue;
        room -= columnWidth(i);
        const int need = qMax(horizontalHeader()->sectionSizeHint(i), sizeHintForColumn(i));
        wanted[i] = qMax(0, need - columnWidth(i));
        wantedTotal += wanted[i];
    }
    if (wantedTotal == 0 || room <= 0)
        return;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (wanted[i] == 0)
            continue;
        // If everything fits, each column gets all it lacks. Otherwise the room is split by need:
        // with 100 free and 50 and 150 lacking, they grow by 25 and 75. The product is taken in 64
        // bits so that it cannot overflow an int.
        const int grow = wantedTotal <= room ? wanted[i] : int(qint64(wanted[i]) * room / wantedTotal);
        m_columns[i].width = columnWidth(i) + grow;
        QTableView::setColumnWidth(i, m_columns[i].width);
    }
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Not while the window is being made: measuring the rows polishes them.
    if (m_fitPending)
        return;
    // Several resizes before the event loop runs again lead to one fit. The queued call is bound
    // to the grid and is dropped if the grid is destroyed first.
    m_fitPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_fitPending = false;
        fitColumnsToContents();
    }, Qt::QueuedConnection);
}

void DataGrid::followDataSet()
{
    db::Query* query = dataSet();
    if (m_following || !query || !query->Active() || query->IsEmpty())
        return;
    if (query->State() == db::DataSetState::Insert)
        return; // the new record has no row yet
    m_following = true;
    // Records count from 1, rows from 0.
    const int row = query->RecNo() - 1;
    // The current cell goes to the first visible column; if all are hidden, qMin falls back to the
    // last one.
    int column = 0;
    while (column < m_columns.size() && !m_columns[column].visible)
        ++column;
    setCurrentIndex(m_model->index(row, qMin(column, int(m_columns.size()) - 1)));
    m_following = false;
}

void DataGrid::moveDataSetTo(int row)
{
    db::Query* query = dataSet();
    // While a record is being edited or inserted, choosing another row leaves the query where it
    // is.
    if (m_following || !query || !query->Active() || query->State() != db::DataSetState::Browse)
        return;
    if (query->RecNo() != row + 1)
        query->setRecNo(row + 1);
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    // From here on refresh keeps this list of columns instead of deriving it from the query's
    // fields, and fitting only widens them.
    m_persistent = true;
    m_columns = columns;
    refresh();
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    m_columns[column].visible = visible;
    setColumnHidden(column, !visible);
}

void DataGrid::setColumnWidth(int column, int width)
{
    // Remembered by field name, not by position, so the width stays fixed when refresh rebuilds
    // the columns in another order.
    if (!m_widthsSet.contains(m_columns[column].fieldName))
        m_widthsSet << m_columns[column].fieldName;
    // Stored as well as applied, because refresh sets the view's widths from m_columns.
    m_columns[column].width = width;
    QTableView::setColumnWidth(column, width);
}

void DataGrid::setColumnCaption(int column, const QString& caption)
{
    m_columns[column].caption = caption;
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void DataGrid::setColumnSortOrder(int column, SortOrder order)
{
    // At most one column carries an order. This only marks it in the header; the rows are not
    // sorted here.
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns[i].sortOrder = i == column ? order : SortOrder::None;
    horizontalHeader()->setSortIndicatorShown(order != SortOrder::None);
    horizontalHeader()->setSortIndicator(column, order == SortOrder::Descending ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder);
}

GridTableView::GridTableView(QWidget* parent) : DataGrid(parent)
{
    // Connected after the base's own signal, so the click's handlers see the order before it.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 0 || column >= columns().size())
            return;
        // A first click gives ascending, the next descending, then ascending again. Since marking
        // one column clears the others, returning to a column starts at ascending.
        setColumnSortOrder(column, columns()[column].sortOrder == SortOrder::Ascending ? SortOrder::Descending
                                                                                       : SortOrder::Ascending);
    });
}

} // namespace tarok::ui
