#pragma once
#include "pricerelease/C_LiberacaoPreco.h"
#include <QPointer>
#include <QToolButton>

namespace tarok::pricerelease {

class TF_LiberacaoPrecoDetalhe;

// The price-release list ("Liberação de Preço"): the releases of one company, newest first.
// Its MainTable holds the release being edited: the release rules run as its before-post
// handler and the record defaults as its after-insert handler. New, change and delete go
// through the detail editor; "Planilha de Liberação" opens the release sheet.
class TF_LiberacaoPreco : public TCF_LiberacaoPreco {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(QWidget* owner);
    ~TF_LiberacaoPreco() override;

    QFrame* Panel2;
    QToolButton* SpeedButton1;
    db::Query Q_Empresa{QStringLiteral("Data_Base")};
    db::Query Q_Parametros{QStringLiteral("Data_Base")};
    db::Query Q_PermissaoUsuario{QStringLiteral("Data_Base")};

    // The list's company (Q_Empresa's current row).
    QVariant EmpresaSelecionada() const;
    // tabela_preco_descentralizada of the company's parameters is 1.
    bool TabelaPrecoDescentralizada() const;
    // Reads the permission to release outside the ranges again (any non-zero value grants it).
    bool PermiteForaDaFaixa();

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // New, change and delete: one handler, told apart by the sender (the grid's double-click too).
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override { B_NovoClick(Sender); }
    void B_ExcluiClick(QObject* Sender) override { B_NovoClick(Sender); }
    void B_LocalizaClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void MainTableAfterOpen(db::Query& DataSet) override;
    virtual void MainTableAfterInsert(db::Query& DataSet);
    virtual void MainTableBeforePost(db::Query& DataSet);
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void DBGrid1TitleClick(int Column);

private:
    void abreParametros();
    void aplicaFormatos();
};

// The list window the export created last; null once it is gone.
TF_LiberacaoPreco* ListaLiberacaoPreco();

// Opens the release sheet for one modal showing (the sheet's unit registers itself).
using PlanilhaLiberacao = std::function<void(TF_LiberacaoPreco& lista)>;
void setPlanilhaLiberacao(PlanilhaLiberacao abre);

// Registers the window class with the frame's export (at load).
void registerLiberacaoPreco();

} // namespace tarok::pricerelease
