#pragma once
#include "platform/db/Field.h"
#include "platform/db/QueryLink.h"
#include <QList>
#include <QTableView>

namespace tarok::ui {

enum class SortOrder { None, Ascending, Descending };

// One column of a data-aware grid: the field it shows, its title and screen width, and
// (in the grid pack's views) the sort order its title shows.
struct GridColumn {
    QString fieldName;
    QString caption;
    int width = 64;
    bool visible = true;
    db::FieldType dataType = db::FieldType::Unknown;
    SortOrder sortOrder = SortOrder::None;
};

// The data-aware grid: shows the rows of a query through its data link, reads them again
// whenever the query opens, closes or its rows change, and follows its current record.
// Its columns follow the query's fields each time the rows are read.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return m_link.dataSet(); }

    // Reads the rows again (after the query opened or closed) and shows its current record.
    void refresh();
    // Moves the grid's cursor to the query's current record.
    void followDataSet();

    // A read-only grid lets no cell be edited; the flag is the window's to set.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    const QList<GridColumn>& columns() const { return m_columns; }
    // Persistent columns: the grid shows these fields, in this order, whatever else the
    // query holds (a field the query lacks shows empty). Without them the columns follow
    // the query's fields.
    void setColumns(const QList<GridColumn>& columns);
    void setColumnVisible(int column, bool visible);
    void setColumnWidth(int column, int width);
    void setColumnCaption(int column, const QString& caption);

    // Columns that follow the query's fields (no window gave them a width) are sized to their
    // title and the rows in view, and share the grid's width when they would pass it; the
    // columns a window gave grow where their contents need it and the grid has room.
    void fitColumnsToContents();

signals:
    void titleClicked(int column);
    void recordDoubleClicked();

protected:
    void setColumnSortOrder(int column, SortOrder order);
    void resizeEvent(QResizeEvent* event) override;

private:
    class Model;
    void moveDataSetTo(int row);
    void growColumnsToContents();
    void dataEvent(db::DataEvent event);
    db::QueryLink m_link{[this](db::DataEvent event) { dataEvent(event); }};
    Model* m_model;
    QList<GridColumn> m_columns;
    bool m_following = false;
    bool m_readOnly = false;
    bool m_persistent = false;
    QStringList m_widthsSet; // fields whose width a window set
    bool m_fitPending = false;
};

// The grid pack's database table view and banded table view; printed listings treat
// them differently from the plain data-aware grid. A title click sorts the view's column
// in the other direction once the click's handlers have run, the other columns unsorted.
class GridTableView : public DataGrid {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);
};

class GridBandedTableView : public GridTableView {
    Q_OBJECT
public:
    using GridTableView::GridTableView;
};

} // namespace tarok::ui
