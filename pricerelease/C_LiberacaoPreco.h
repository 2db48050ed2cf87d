#pragma once
#include "frame/C_EntryGrid5.h"
#include <QFrame>
#include <QLabel>

namespace tarok::ui {
class DataGrid;
class DBLookupComboBox;
}

namespace tarok::pricerelease {

// The components of the price-release list: the company box with its label above the
// grid of releases. The window itself is TF_LiberacaoPreco.
class TCF_LiberacaoPreco : public frame::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_LiberacaoPreco(QWidget* owner);

    QFrame* Panel1;
    QLabel* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DataGrid* DBGrid1;
};

} // namespace tarok::pricerelease
