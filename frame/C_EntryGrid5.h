#pragma once
#include "frame/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/i18n/Translation.h"

namespace tarok::ui {
class DataGrid;
class GridTableView;
class GridBandedTableView;
}

namespace tarok::frame {

class TF_FiltroGlobal2;

// The base of the module's list windows: a grid over one query of records with New, Edit,
// Delete, Find, Filter, Print and Exit. The base keeps the query with cached updates, reads
// the user's rights at each showing and enables the buttons by them, filters through the
// filter window, prints the grid as a listing and sorts by a clicked column title. A
// descendant supplies the query text, the update statements, the grid and the handlers of
// New, Edit and Delete, and calls the base handlers as the inherited part of its own.
class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner);
    ~TF_EntryGrid5() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;

    // Update objects first: they outlive the queries that use them.
    db::UpdateSQL UPD_MainTable;
    db::UpdateSQL Upd_Criterio;
    db::Query MainTable{QStringLiteral("Data_Base")};
    // The filter criteria kept between two filter runs; rows live in the cache only.
    db::Query Q_Criterio_Filtro2{QStringLiteral("Data_base")};

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QWidget* Template_Separator1;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QWidget* Template_Separator2;
    QWidget* Template_Separator3;
    QToolButton* B_Sair;

    i18n::Translation siLang_F_EntryGrid5{this};

    // The grid or view the listing prints; set by the descendant.
    ui::DataGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;

    void Ativa_Desativa_Botoes();
    // Sorts the column's query by the column, ascending.
    void CliqueTitulo(ui::DataGrid& grid, int column);
    // Sorts the view's query by the column, in the other direction than the column shows.
    void CliqueTituloCxGrid(ui::GridTableView& pGrid, int column);

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormClose(QObject* Sender, ui::TCloseAction& Action);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void MainTableAfterOpen(db::Query& DataSet);
    virtual void MainTableAfterPost(db::Query& DataSet);
    virtual void MainTableAfterDelete(db::Query& DataSet);
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender);
    virtual void B_PrintClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);

private:
    void criaTraducao();
    void ordena(db::Query& query, const QString& linhaOrdem);

    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

} // namespace tarok::frame
