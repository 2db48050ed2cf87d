#pragma once
#include "frame/C_Form5.h"
#include "platform/db/Query.h"
#include <QToolButton>

namespace tarok::ui { class DataGrid; }

namespace tarok::pricerelease {

// The products not yet in the standard list, as both the list and the release sheet offer
// them in the search window (column 1 the code, column 2 the description).
QString SqlProdutosForaDoPadrao();

// The standard products that the release sheet always offers: add through the search
// window, delete after the question; each change goes to the database at once.
class TF_LiberacaoPrecoProdutoPadrao : public frame::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* owner);
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    db::Query Q_ProdutosPadrao;
    ui::DataGrid* DBGrid1;
    QFrame* Panel2;
    QToolButton* B_Adiciona;
    QToolButton* B_Exclui;

    void FormShow(QObject* Sender) override;
    void B_AdicionaClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);

private:
    void releQuery();
};

extern TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao;

} // namespace tarok::pricerelease
