#pragma once
#include "frame/U_PesquisaGlobal2.h"
#include "frame/U_PesquisaGlobalXE.h"
#include "platform/db/Query.h"
#include <QVariant>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarok::ui { class DataGrid; }

namespace tarok::frame {

// Re-sorts a grid whose dataset is a query by the clicked column; a second click on the
// same column sorts it the other way. A text the database refuses is put back.
void OrdenaGridPorColuna(ui::DataGrid& grid, int column);

// The oldest search window: the caller sets Query (with the parameter WordSearch),
// ResultField and WordSearch, then calls Open.
class TF_PesquisaGlobal : public QWidget {
public:
    explicit TF_PesquisaGlobal(QWidget* owner);
    ~TF_PesquisaGlobal() override;

    tarok::db::Query Query{QStringLiteral("Data_Base")};
    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    QVariant Open();
    QVariant GetResults(int index) const;

    void FormShow();
    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1TitleClick(int column);

    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QWidget* Panel1;
    ui::DataGrid* DBGrid1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QAction* Pesquisar2;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reabre();
    QVariantList Results;
    int m_resultado = 0; // 1 OK, 2 cancel
};

} // namespace tarok::frame
