#pragma once
#include "platform/db/Field.h"
#include <QList>
#include <QTableView>

namespace tarok::db { class Query; }

namespace tarok::ui {

// One column of a data-aware grid: the field it shows, its title and screen width.
struct GridColumn {
    QString fieldName;
    QString caption;
    int width = 64;
    bool visible = true;
    db::FieldType dataType = db::FieldType::Unknown;
};

// The data-aware grid: shows the rows of a query and follows its current record. Its
// columns follow the query's fields each time the rows are read again.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return m_query; }

    // Reads the rows again (after the query opened or closed) and shows its current record.
    void refresh();
    // Moves the grid's cursor to the query's current record.
    void followDataSet();

    const QList<GridColumn>& columns() const { return m_columns; }
    void setColumnVisible(int column, bool visible);
    void setColumnWidth(int column, int width);
    void setColumnCaption(int column, const QString& caption);

signals:
    void titleClicked(int column);
    void recordDoubleClicked();

private:
    class Model;
    void moveDataSetTo(int row);
    db::Query* m_query = nullptr;
    Model* m_model;
    QList<GridColumn> m_columns;
    bool m_following = false;
};

// The grid pack's database table view and banded table view; printed listings treat
// them differently from the plain data-aware grid.
class GridTableView : public DataGrid {
    Q_OBJECT
public:
    using DataGrid::DataGrid;
};

class GridBandedTableView : public DataGrid {
    Q_OBJECT
public:
    using DataGrid::DataGrid;
};

} // namespace tarok::ui
