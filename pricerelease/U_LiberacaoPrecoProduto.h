#pragma once
#include "frame/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tarok::frame { class TNumEdit; }
namespace tarok::ui { class GridDBTableView; }

namespace tarok::pricerelease {

// The release sheet: one combination of company, client, representative, price table,
// payment condition, "Rede" and validity period in the header, and below it the standard
// products with their release (or the table's minimum price) and every other product
// released for the combination. A changed row is saved the moment it is posted.
class TF_LiberacaoPrecoProduto : public frame::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QWidget* owner);
    ~TF_LiberacaoPrecoProduto() override;

    // Header values (0: not set).
    double CodigoEmpresa = 0;
    double CodigoCliente = 0;
    double CodigoRepresentante = 0;
    double SequencialTabelaPreco = 0;
    double SequencialCondicaoPagamento = 0;
    double VariacaoUnidadeVendida = 0;

    QComboBox* dblEmpresa;
    frame::TNumEdit* NumEdit2; // client's entity code
    frame::TNumEdit* NumEdit1; // representative's entity code
    QLineEdit* NumEdit3;       // table number
    QLineEdit* NumEdit4;       // condition code
    QCheckBox* CheckBox1;
    ui::DateEdit* AdrockDateTimeEdit1;
    ui::DateEdit* AdrockDateTimeEdit2;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QLabel* Label5;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label9;
    QToolButton* b_execute;
    QGroupBox* GroupBox1;
    ui::GridDBTableView* DTVProduto;
    QToolButton* B_Adiciona;
    QToolButton* B_Exclui;
    QToolButton* b_produtos;
    QLabel* Panel1;
    QMenu* PopupMenu1;
    QAction* Incluir1;
    QAction* Excluir1;
    QAction* ProdutosPadrao1;
    QAction* Execute1;

    db::Query QEmpresa;
    db::Query Q_Entidade;
    db::Query Q_Parametros;
    db::Query Q_PermissaoUsuario;
    db::Query Q_Produtos;
    db::Query Q_Atualiza;

    // Handlers, bound by the window's names.
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormKeyUp(QObject* Sender, int& Key);
    void dblEmpresaClick(QObject* Sender);
    void NumEdit2Exit(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit3Exit(QObject* Sender);
    void NumEdit4Exit(QObject* Sender);
    void NumEditKeyDown(QToolButton* searchButton, int& Key);
    void SpeedButton8Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void AdrockDateTimeEdit2Exit(QObject* Sender);
    void b_executeClick(QObject* Sender);
    void B_AdicionaClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void b_produtosClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;
    void Q_ProdutosBeforeOpen(db::Query& DataSet);
    void Q_ProdutosAfterOpen(db::Query& DataSet);
    void Q_ProdutosAfterInsert(db::Query& DataSet);
    void Q_ProdutosBeforePost(db::Query& DataSet);
    void Q_ProdutosAfterScroll(db::Query& DataSet);
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void DTVProdutoCODIGO_PRODUTOPropertiesValidate(QVariant& DisplayValue);
    void DTVProdutoPESO_MINIMOPropertiesValidate(QVariant& DisplayValue);
    void DTVProdutoKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void DTVProdutoFocusedRecordChanged();
    void DTVProdutoFocusedItemChanged();

    // Fills the current row from its product code.
    void CarregaProduto();

    // The company chosen in the box (0: "<Todas>" or none).
    double EmpresaSelecionada() const;

private:
    QString m_formatoPeso = QStringLiteral(",0.000");
    void buildHeader(class QGridLayout* grid);
    void buildProducts();
    void releQuery(db::Query& q);
    void posta(); // posts a row being edited or inserted; a refusal raises
    bool cabecalhoCompleto() const;
    void ajustaExclui();
    double liberarPrecoAcordoQtdeNeg();
    bool permiteForaDaFaixa();
    bool condicaoPermitida(double cliente, double tabela, double condicao);
    QDateTime primeiraData() const;
    QDateTime segundaData() const;
    // Refuses a last day of validity before the first, the clerk sent to the second date: the
    // sheet finds a release by both days lying within its validity, so such a release could
    // never be found again.
    void confereVigencia();
    void pesquisaCodigo(frame::TNumEdit* campo, const QString& sql, int resultado, int pesquisa,
                        void (TF_LiberacaoPrecoProduto::*regra)(QObject*));
    void pesquisaTexto(QLineEdit* campo, const QString& sql, int resultado, int pesquisa,
                       void (TF_LiberacaoPrecoProduto::*regra)(QObject*));
};

extern TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto;

// What the list window's button "Planilha de Liberação" runs: the sheet owned by the list
// window for one modal showing, released after it closes.
void AbrePlanilhaLiberacao(QWidget* owner);
// Gives the list window's button the sheet (at load).
void registerPlanilhaLiberacao();

} // namespace tarok::pricerelease
