/*
 * Builds the widgets of the price-release list in one constructor: a company row on top and a
 * read-only grid under it, each created as a child of this window, named, and added to the base's
 * client layout.
 */
#include "pricerelease/C_LiberacaoPreco.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataGrid.h"
#include <QHBoxLayout>

namespace tarok::pricerelease {

TCF_LiberacaoPreco::TCF_LiberacaoPreco(QWidget* owner)
    : TF_EntryGrid5(owner)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(360);
    Label1->setBuddy(DBLookupComboBox1);
    linha->addWidget(Label1);
    linha->addWidget(DBLookupComboBox1);
    linha->addStretch();
    clientLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The stretch of 1 gives the grid the spare height, while the company row, added without one,
    // keeps its own.
    clientLayout()->addWidget(DBGrid1, 1);
}

} // namespace tarok::pricerelease
