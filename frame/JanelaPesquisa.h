#pragma once
#include "platform/db/Query.h"
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QFrame;

namespace tarok::ui { class DataGrid; }

namespace tarok::frame {

// The two styles of a search window.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The condition after the column expression and the value bound to :WordSearch.
struct CondicaoPesquisa {
    QString condicao;
    QString valor;
};
CondicaoPesquisa Predicado(const QString& operador, const QString& valor);

// What tells one search window from another: component names and captions, the order of
// its lists, and which of the search window's rules it keeps.
struct FormaPesquisa {
    QString nome;                // object name of the window
    QString botaoPesquisa;       // B_Localiza on the tool bar, or B_Pesquisa in the panel
    QString legendaPesquisa;
    bool botaoNoPainel = false;
    QString barraFerramentas;    // ToolBar2 or ToolBar1
    QStringList operadores;
    QStringList radios;          // object names, in the window's order
    QString legendaPesquisar1;   // "&Localizar" or "&Pesquisar"
    QString legendaLocalizar1;
    bool escondeRowId = true;    // after-open step hides ROWID, field list drops it
    bool acertoUnico = true;     // one hit confirms at once
    bool linhaOrdem = true;      // Open takes an OrderField
    bool lembraEstilo = true;
    bool habilitaPorTexto = true; // search button enabled only with text
    bool enterNaGrade = false;   // the grid's own key-down handler clicks OK on Enter
};

// The pick-list window shared by the search windows: the caller's SQL wrapped between
// marker lines, narrowed by one column, re-sorted by title, one column returned.
class JanelaPesquisa : public QWidget {
public:
    JanelaPesquisa(QWidget* owner, const FormaPesquisa& forma);
    ~JanelaPesquisa() override;

    int ResultField = 0;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    // Null when the user cancels.
    QVariant abre(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

    tarok::db::Query& query() { return *m_query; }
    CondicaoPesquisa Predicado(const QString& operador, const QString& valor) const
    {
        return frame::Predicado(operador, valor);
    }

    // Handlers, by the names of the window.
    void FormShow();
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void QueryAfterOpen();
    // Bound to nothing in the window; kept for descendants.
    void B_SairClick();
    void B_SairClick2();
    void DBGrid3D1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Resultado { Nenhum, OK, Cancela };
    void abreQuery();
    void termina(Resultado r);
    QString campoEscolhido() const;
    QString valorProcurado(const QString& campo) const;

    FormaPesquisa m_forma;
    std::unique_ptr<tarok::db::Query> m_query;
    QStringList m_campos;
    Resultado m_resultado = Resultado::Nenhum;
    int m_estilo = 0;

public:
    QFrame* Panel1;
    QLineEdit* Word_Search;
    ui::DataGrid* DBGrid1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    QPushButton* B_Localiza; // B_Pesquisa on the windows that name it so
    QPushButton* B_Tabela;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QAction* Localizar1;
};

} // namespace tarok::frame
