/*
 * Lets a clerk release special product prices for one combination of company, client,
 * representative, price table, payment condition and date range, in an editable grid. Leaving a
 * header field turns the typed code into an internal key and proposes the fields after it: client
 * leads to representative, then table, then condition, and an accepted condition reads the
 * products again. The keys live in the form as numbers where 0 means not found, and opening
 * Q_Produtos copies them into its parameters. A row being edited must go through posta before the
 * query is reopened, because closing drops it. Handlers stop a chain by throwing, so they run
 * under Application::guard.
 */
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "frame/DataDigitada.h"
#include "frame/FormatSettings.h"
#include "frame/Library.h"
#include "frame/NumeroDigitado.h"
#include "frame/TNumEdit.h"
#include "frame/U_PesquisaGlobal5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/GridDBTableView.h"
#include "platform/ui/MessageService.h"
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarok::pricerelease {

// Set while the sheet is open through AbrePlanilhaLiberacao and null otherwise. The destructor
// clears it too, so it does not keep the address of a destroyed form.
TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto = nullptr;

namespace {

// Panel1 shows this text only while the focus is in the VENDA_LIBERADA column;
// DTVProdutoFocusedItemChanged empties the panel for the other columns.
const QString kHintVendaLiberada = QStringLiteral(
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela de preço");

// Key down of a control, before the control sees it; a handler that sets the key to 0 takes it.
class KeyDownFilter : public QObject {
public:
    // The control becomes the filter's parent, so Qt deletes the filter with it. That is why
    // buildHeader can create these objects with new and keep no pointer to them.
    KeyDownFilter(QWidget* control, std::function<void(int& key)> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        // The handler runs under guard because an exception must not travel through Qt's event
        // delivery. It gets the local key by reference, and a 0 left there makes the filter return
        // true, so the control does not receive the key press.
        ui::Application::guard([&] { m_handler(key); });
        return key == 0;
    }

private:
    std::function<void(int& key)> m_handler;
};

// Builds the label that shows the name found for a code. It reads "-" until the exit rule of its
// field writes a name there.
QLabel* descricao(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    return label;
}

// Builds the small "..." button beside a code field. It takes no focus on a click, so the click
// alone does not run the exit rule of the field being typed in; the search itself moves the focus
// to its target field.
QToolButton* pesquisa(const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(QStringLiteral("..."));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

ui::DateEdit* campoData(const QString& name, QWidget* parent)
{
    auto* e = new ui::DateEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(frame::FormatoDataDigitada()); // as a date mask shows it
    // Measures eleven characters, one more than a ten-character date such as 00/00/0000, and adds
    // 12 pixels, so the whole date fits in whatever font is in use.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return e;
}

// Turns a key into text for the search statements, which are built by joining strings and have no
// parameters. A key not yet chosen is 0 and becomes "0", so the statement stays complete and just
// looks for key 0.
QString numero(double value)
{
    return frame::FloatToStr(value);
}

// A typed number as a person types it; an empty cell is 0 (no release, no commission);
// anything else is refused naming the column as its title reads at that moment.
std::function<QVariant(const QString&)> numeroDigitado(ui::GridDBTableView* grade, const QString& coluna)
{
    return [grade, coluna](const QString& text) -> QVariant {
        // The caption is looked up when a cell is parsed and not when the column is built, because
        // Q_ProdutosAfterOpen may rename the weight column to "Qtde Prevista" later. The refusal
        // then names the title the user sees. The column name is captured by value, so reusing the
        // column variable in buildProducts does no harm.
        return text.trimmed().isEmpty() ? 0.0 : frame::LeNumeroDigitado(text, grade->column(coluna).caption);
    };
}

// The search of entities (clients or representatives) by trade name: the tables and
// conditions beyond the entity view go between its FROM and its ORDER BY.
QString sqlEntidades(const QStringList& tabelasECondicoes)
{
    // The FROM line ends with a comma, so the first line passed in must be a table and the WHERE
    // must come after it. The first column is the entity code, which the callers ask back as
    // result column 1, and the second is the trade name they search by.
    return (QStringList{"SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\",",
                        "       E.FANTASIA \"Fantasia\",",
                        "       E.NOME \"Razão Social\",",
                        "       E.CPF_CNPJ \"CNPJ\"",
                        "  FROM TAROK_VEN.V_ENTIDADE E,"}
            + tabelasECondicoes + QStringList{" ORDER BY E.FANTASIA"})
        .join(u'\n');
}

} // namespace

// Builds the controls, writes the SQL and connects the events, but opens nothing. The first
// reading happens in FormShow, when the company and the dates are known.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProduto"));
    setCaption(QStringLiteral("Planilha de Liberação"));
    resize(943, 518);

    auto* header = new QGridLayout;
    header->setContentsMargins(8, 6, 8, 4);
    buildHeader(header);
    clientLayout()->addLayout(header);
    buildProducts();

    // Lists the companies the user has permission for, plus an entry "<Todas>" with key 0. The
    // product query compares the company with "=", so 0 finds releases stored under company 0 and
    // does not act as a wildcard.
    QEmpresa.setSQL({"select * from(", "select codigo_empresa,",
                     "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from tarok_fis.empresa",
                     "where TAROK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "union all",
                     "select 0, '<Todas>' from dual", ")order by razao_social"});
    // Turns an entity code into its ID_ENTIDADE. The client and the representative fields share
    // this query, so each exit rule sets the parameter and reopens it before reading, and must not
    // count on what the other one left there.
    Q_Entidade.setSQL({"SELECT /*PRG #6575*/ ID_ENTIDADE", "FROM TAROK_VEN.ENTIDADE",
                       "WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"});
    Q_Parametros.setSQL({"SELECT /*PRG #6575*/ LIBERAR_PRECO_ACORDO_QTDE_NEG", "FROM TAROK_VEN.PARAMETROS",
                         "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // Finds the employee whose user name is the login of the database session, so there is no
    // parameter to set before it is opened.
    Q_PermissaoUsuario.setSQL({"SELECT PERMITE_PREC_FORA_FX_LIBERACAO ", "FROM TAROK_RH.FUNCIONARIO F",
                               "WHERE F.USERNAME = TRIM(USER)"});

    // Three kinds of rows: standard products with their release, standard products without
    // one (at the table's minimum price), other released products.
    const QString confere = QStringLiteral(
        "   AND lp.codigo_empresa = :empresa\n"
        "   AND :data_vencimento BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)\n"
        "   AND :data_vencimento_final BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)\n"
        "   AND lp.codigo_representante = :representante\n"
        "   AND lp.codigo_cliente = :cliente\n"
        "   AND lp.sequencial_tabela_preco = :tabela_preco\n"
        "   AND nvl(lp.sequencial_condicao_pagamento,0) = :condicao_pagamento");
    // Template for released products: %1 is a leading comment, %2 the PADRAO value, %3 the
    // matching conditions, and %4 is empty or NOT to choose standard or other products. Releases
    // of one product with the same condition and VENDA_LIBERADA are folded into one row with the
    // lowest prices and the highest commission and weight; two releases at 10.50 and 9.80 show as
    // 9.80.
    const QString liberados = QStringLiteral(
        "SELECT %1pr.sequencial_produto,\n"
        "       pr.codigo_produto,\n"
        "       to_number(substr(tarok.so_numero(pr.codigo_produto), 1, 50)) ordem,\n"
        "       pr.descricao,\n"
        "       MIN(lp.preco_anterior) preco_anterior,\n"
        "       MIN(lp.preco_liberado) preco_liberado,\n"
        "       MAX(lp.altera_comissao) altera_comissao,\n"
        "       MAX(lp.comissao) comissao,\n"
        "       MAX(lp.peso_minimo_liberacao) peso_minimo_liberacao,\n"
        "       lp.sequencial_condicao_pagamento,\n"
        "       nvl(lp.venda_liberada,0) venda_liberada,\n"
        "       %2 padrao\n"
        "  FROM tarok_ven.liberacao_preco lp,\n"
        "       tarok_ven.produto pr\n"
        " WHERE lp.sequencial_produto = pr.sequencial_produto\n"
        "%3\n"
        "   AND %4 EXISTS (SELECT 1 FROM tarok_ven.liberacao_preco_produto lpp WHERE lpp.sequencial_produto = pr.sequencial_produto)\n"
        " GROUP BY pr.sequencial_produto, pr.codigo_produto, lp.sequencial_condicao_pagamento, pr.descricao, nvl(lp.venda_liberada,0)");
    // Standard products that have no matching release. The NOT EXISTS uses the same conditions as
    // the released rows, so a standard product comes from one of the two parts and not from both.
    // The previous price is calculated by preco_minimo, and the release columns are filled with 0
    // so that the row can be edited like the others.
    const QString semLiberacao = QStringLiteral(
        "SELECT pr.sequencial_produto,\n"
        "       pr.codigo_produto,\n"
        "       to_number(substr(tarok.so_numero(pr.codigo_produto), 1, 50)) ordem,\n"
        "       pr.descricao,\n"
        "       tarok_ven.pkg_tabela_preco.preco_minimo(:tabela_preco, pr.sequencial_produto, :empresa, :cliente, :condicao_pagamento,\n"
        "                                               :data_vencimento, pr.sequencial_linha,\n"
        "                                               (SELECT cl.sequencial_regiao_venda FROM tarok_fin.cliente cl WHERE cl.codigo_cliente = :cliente),\n"
        "                                               :representante) preco_anterior,\n"
        "       0 preco_liberado,\n"
        "       0 altera_comissao,\n"
        "       0 comissao,\n"
        "       0 peso_minimo_liberacao,\n"
        "       0 sequencial_condicao_pagamento,\n"
        "       0 venda_liberada,\n"
        "       1 padrao\n"
        "  FROM tarok_ven.produto pr,\n"
        "       tarok_ven.liberacao_preco_produto lpp\n"
        " WHERE lpp.sequencial_produto = pr.sequencial_produto\n"
        "   AND NOT EXISTS (SELECT 1\n"
        "                     FROM tarok_ven.liberacao_preco lp\n"
        "                    WHERE lp.sequencial_produto = pr.sequencial_produto\n"
        "%1)");
    // Moves the conditions to the right for the subquery; only blanks change. The first condition
    // has no line break before it, so the replacement of line breaks misses it and its six leading
    // characters, three blanks and AND, are replaced separately.
    QString indentado = confere;
    indentado.replace(QStringLiteral("\n   AND"), QStringLiteral("\n                      AND"));
    indentado.replace(0, 6, QStringLiteral("                      AND"));
    // Joins the three kinds of rows with UNION ALL, which matches columns by position: a column
    // added to one part must be added to the others in the same place. Sorting uses the number
    // taken from the product code, so 9 comes before 10, where sorting as text would put 10 first.
    Q_Produtos.setSQLText(liberados.arg(QStringLiteral("/*PRG #6575*/ "), QStringLiteral("1"), confere, QString())
                          + QStringLiteral("\nUNION ALL\n") + semLiberacao.arg(indentado)
                          + QStringLiteral("\nUNION ALL\n")
                          + liberados.arg(QString(), QStringLiteral("0"), confere, QStringLiteral("NOT"))
                          + QStringLiteral("\norder by ordem"));
    for (const char* name : {"SEQUENCIAL_PRODUTO", "ORDEM", "PRECO_ANTERIOR", "PRECO_LIBERADO", "ALTERA_COMISSAO", "COMISSAO",
                             "PESO_MINIMO_LIBERACAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "VENDA_LIBERADA", "PADRAO"})
        Q_Produtos.setFieldType(QLatin1String(name), db::FieldType::Float);
    Q_Produtos.setFieldType(QStringLiteral("CODIGO_PRODUTO"), db::FieldType::String);
    Q_Produtos.setFieldType(QStringLiteral("DESCRICAO"), db::FieldType::String);
    // Rows change in the cache only; the database changes through the save block and the delete.
    Q_Produtos.setCachedUpdates(true);
    // The parameters are filled in BeforeOpen, so whoever changes the header only has to reopen
    // the query. AfterOpen and AfterScroll then bring the buttons and columns into line with the
    // rows read.
    Q_Produtos.BeforeOpen = [this](db::Query& q) { Q_ProdutosBeforeOpen(q); };
    Q_Produtos.AfterOpen = [this](db::Query& q) { Q_ProdutosAfterOpen(q); };
    Q_Produtos.AfterInsert = [this](db::Query& q) { Q_ProdutosAfterInsert(q); };
    Q_Produtos.BeforePost = [this](db::Query& q) { Q_ProdutosBeforePost(q); };
    Q_Produtos.AfterScroll = [this](db::Query& q) { Q_ProdutosAfterScroll(q); };
    DTVProduto->setDataSet(&Q_Produtos);
}

// Clears the global pointer only if it points to this form, so destroying one instance does not
// wipe out the pointer to another.
TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto()
{
    if (F_LiberacaoPrecoProduto == this)
        F_LiberacaoPrecoProduto = nullptr;
}

// Lays out the company in row 0, the four code fields in rows 1 to 4 and the dates with the
// execute button below them, then connects each field to its exit rule and to F3.
void TF_LiberacaoPrecoProduto::buildHeader(QGridLayout* grid)
{
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    dblEmpresa = new QComboBox(this);
    dblEmpresa->setObjectName(QStringLiteral("dblEmpresa"));
    dblEmpresa->setMinimumWidth(300);
    NumEdit2 = new frame::TNumEdit(this);
    NumEdit1 = new frame::TNumEdit(this);
    // Both fields take entity codes, not amounts: no decimals and no thousands separator, so 12345
    // is shown as typed.
    for (auto [edit, name] : {std::pair{NumEdit2, "NumEdit2"}, std::pair{NumEdit1, "NumEdit1"}}) {
        edit->setObjectName(QLatin1String(name));
        edit->setDecimals(0);
        edit->setShowSeparator(false);
        edit->setAlignment(frame::TAlignment::taRightJustify);
        edit->setValue(0);
        edit->setFixedWidth(80);
    }
    // Despite their names, NumEdit3 and NumEdit4 are plain text fields: the table number and the
    // condition code are compared as strings, so they may hold letters or leading zeros.
    NumEdit3 = new QLineEdit(this);
    NumEdit3->setObjectName(QStringLiteral("NumEdit3"));
    NumEdit3->setFixedWidth(80);
    NumEdit4 = new QLineEdit(this);
    NumEdit4->setObjectName(QStringLiteral("NumEdit4"));
    NumEdit4->setFixedWidth(80);
    CheckBox1 = new QCheckBox(QStringLiteral("Rede"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    AdrockDateTimeEdit1 = campoData(QStringLiteral("AdrockDateTimeEdit1"), this);
    AdrockDateTimeEdit2 = campoData(QStringLiteral("AdrockDateTimeEdit2"), this);
    SpeedButton8 = pesquisa(QStringLiteral("SpeedButton8"), QStringLiteral("Pesquisa Clientes"), this);
    SpeedButton2 = pesquisa(QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisa Representantes"), this);
    SpeedButton3 = pesquisa(QStringLiteral("SpeedButton3"), QStringLiteral("Pesquisa Tabela de Preços"), this);
    SpeedButton4 = pesquisa(QStringLiteral("SpeedButton4"), QStringLiteral("Pesquisa Condições de Pagamento"), this);
    Label5 = descricao(QStringLiteral("Label5"), this);
    Label2 = descricao(QStringLiteral("Label2"), this);
    Label6 = descricao(QStringLiteral("Label6"), this);
    Label9 = descricao(QStringLiteral("Label9"), this);
    b_execute = new QToolButton(this);
    b_execute->setObjectName(QStringLiteral("b_execute"));
    b_execute->setText(QStringLiteral("Execute"));
    b_execute->setFocusPolicy(Qt::NoFocus);

    grid->addWidget(label(QStringLiteral("Empresa")), 0, 0);
    grid->addWidget(dblEmpresa, 0, 1, 1, 3);
    // One entry for each code field, in screen order. The position in this list decides the grid
    // row, starting at 1 because row 0 holds the company; after the four entries row is 5, where
    // the dates go.
    const struct {
        const char* caption;
        QWidget* edit;
        QToolButton* button;
        QLabel* name;
    } fields[] = {{"Cliente", NumEdit2, SpeedButton8, Label5},
                  {"Representante", NumEdit1, SpeedButton2, Label2},
                  {"Tabela de Preço", NumEdit3, SpeedButton3, Label6},
                  {"Condição", NumEdit4, SpeedButton4, Label9}};
    int row = 1;
    for (const auto& f : fields) {
        QLabel* caption = label(QString::fromUtf8(f.caption));
        caption->setBuddy(f.edit); // names the field where what is typed is refused
        grid->addWidget(caption, row, 0);
        grid->addWidget(f.edit, row, 1);
        grid->addWidget(f.button, row, 2);
        grid->addWidget(f.name, row, 3);
        ++row;
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(CheckBox1);
    dates->addSpacing(16);
    dates->addWidget(label(QStringLiteral("Data")));
    dates->addWidget(AdrockDateTimeEdit1);
    dates->addWidget(AdrockDateTimeEdit2);
    dates->addWidget(b_execute);
    dates->addStretch();
    grid->addLayout(dates, row, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    // The order matters beyond comfort, since each exit rule uses the keys found by the fields
    // before it. The second date comes last, and leaving it reads the products. The buttons take
    // no focus and stay out of the chain.
    setTabOrder(dblEmpresa, NumEdit2);
    setTabOrder(NumEdit2, NumEdit1);
    setTabOrder(NumEdit1, NumEdit3);
    setTabOrder(NumEdit3, NumEdit4);
    setTabOrder(NumEdit4, CheckBox1);
    setTabOrder(CheckBox1, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, AdrockDateTimeEdit2);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling and positioning the list in FormShow does not start a product query.
    connect(dblEmpresa, &QComboBox::activated, this, [this] { ui::Application::guard([this] { dblEmpresaClick(dblEmpresa); }); });
    NumEdit2->OnExit = [this](QObject* s) { NumEdit2Exit(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    ui::ExitHandler::install(NumEdit3, [this](QWidget* s) { NumEdit3Exit(s); });
    ui::ExitHandler::install(NumEdit4, [this](QWidget* s) { NumEdit4Exit(s); });
    ui::ExitHandler::install(AdrockDateTimeEdit2, [this](QWidget* s) { AdrockDateTimeEdit2Exit(s); });
    new KeyDownFilter(NumEdit2, [this](int& k) { NumEditKeyDown(SpeedButton8, k); });
    new KeyDownFilter(NumEdit1, [this](int& k) { NumEditKeyDown(SpeedButton2, k); });
    new KeyDownFilter(NumEdit3, [this](int& k) { NumEditKeyDown(SpeedButton3, k); });
    new KeyDownFilter(NumEdit4, [this](int& k) { NumEditKeyDown(SpeedButton4, k); });
    // Connects a button to a handler of this form. The button itself is passed as the sender, and
    // guard receives what the handler throws, such as the abort raised by confereVigencia.
    auto bind = [this](QToolButton* b, void (TF_LiberacaoPrecoProduto::*h)(QObject*)) {
        connect(b, &QToolButton::clicked, this, [this, b, h] { ui::Application::guard([&] { (this->*h)(b); }); });
    };
    bind(SpeedButton8, &TF_LiberacaoPrecoProduto::SpeedButton8Click);
    bind(SpeedButton2, &TF_LiberacaoPrecoProduto::SpeedButton2Click);
    bind(SpeedButton3, &TF_LiberacaoPrecoProduto::SpeedButton3Click);
    bind(SpeedButton4, &TF_LiberacaoPrecoProduto::SpeedButton4Click);
    bind(b_execute, &TF_LiberacaoPrecoProduto::b_executeClick);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { ui::Application::guard([this] { CheckBox1Click(CheckBox1); }); });
}

// Builds the product grid with its side buttons, context menu and shortcuts. The buttons and the
// menu entries share the same handlers, so a change in one of those handlers affects both ways of
// reaching it.
void TF_LiberacaoPrecoProduto::buildProducts()
{
    GroupBox1 = new QGroupBox(QStringLiteral(" Produtos "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* box = new QVBoxLayout(GroupBox1);
    auto* row = new QHBoxLayout;
    DTVProduto = new ui::GridDBTableView(GroupBox1);
    DTVProduto->setObjectName(QStringLiteral("DTVProduto"));
    const QColor teal(0, 128, 128);
    const QColor amarelo(255, 255, 128);
    // Makes a display function that keeps its own copy of the format. A null shows as an empty
    // cell, not as zero.
    auto formatado = [](const char* formato) {
        return [f = QString::fromLatin1(formato)](const QVariant& v) {
            return v.isNull() ? QString() : frame::FormatFloat(f, v.toDouble());
        };
    };
    // Text a cell shows when it opens for editing: the stored number without rounding. A price of
    // 0.125 is displayed with two decimals, but opens with all three, so that entering and leaving
    // the cell does not cut the value.
    auto digitado = [](const QVariant& v) { return v.isNull() ? QString() : frame::FloatToStr(v.toDouble()); };
    QList<ui::GridViewColumn> columns;
    ui::GridViewColumn c;
    // The same variable is reused for each column. Resetting it first keeps properties such as
    // readOnly, colours or validation handlers from passing on to the next column.
    c = {};
    c.name = QStringLiteral("DTVProdutoCODIGO_PRODUTO");
    c.fieldName = QStringLiteral("CODIGO_PRODUTO");
    c.caption = QStringLiteral("Código");
    c.width = 90;
    c.editor = ui::ColumnEditor::ButtonEdit;
    c.OnValidate = [this](QVariant& v) { DTVProdutoCODIGO_PRODUTOPropertiesValidate(v); };
    c.OnButtonClick = [this] { DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(); };
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoDESCRICAO_PRODUTO");
    c.fieldName = QStringLiteral("DESCRICAO");
    c.caption = QStringLiteral("Descrição");
    c.width = 222;
    c.readOnly = true;
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoPESO_MINIMO");
    c.fieldName = QStringLiteral("PESO_MINIMO_LIBERACAO");
    c.parseText = numeroDigitado(DTVProduto, c.name);
    c.caption = QStringLiteral("Peso Mínimo");
    c.width = 99;
    c.textColor = teal;
    // Reads m_formatoPeso through the form each time a cell is drawn, because Q_ProdutosAfterOpen
    // changes it with the price table. The formatado helper would keep the format of the moment
    // when the column was built.
    c.displayText = [this](const QVariant& v) {
        return v.isNull() ? QString() : frame::FormatFloat(m_formatoPeso, v.toDouble());
    };
    c.editText = digitado;
    c.OnValidate = [this](QVariant& v) { DTVProdutoPESO_MINIMOPropertiesValidate(v); };
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoPRECO_ANTERIOR");
    c.fieldName = QStringLiteral("PRECO_ANTERIOR");
    c.caption = QStringLiteral("Preço Tabela");
    c.width = 98;
    c.readOnly = true;
    c.displayText = formatado(",0.00");
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoPRECO_LIBERADO");
    c.fieldName = QStringLiteral("PRECO_LIBERADO");
    c.parseText = numeroDigitado(DTVProduto, c.name);
    c.caption = QStringLiteral("Preço Liberado");
    c.width = 109;
    c.textColor = teal;
    c.displayText = formatado(",0.00");
    c.editText = digitado;
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoVENDA_LIBERADA");
    c.fieldName = QStringLiteral("VENDA_LIBERADA");
    c.caption = QStringLiteral("Forçar Venda Liberada");
    c.width = 156;
    c.editor = ui::ColumnEditor::CheckBox;
    c.textColor = teal;
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoALTERA_COMISSAO");
    c.fieldName = QStringLiteral("ALTERA_COMISSAO");
    c.width = 35;
    c.editor = ui::ColumnEditor::CheckBox;
    c.backgroundColor = amarelo;
    columns << c;
    c = {};
    c.name = QStringLiteral("DTVProdutoCOMISSAO");
    c.fieldName = QStringLiteral("COMISSAO");
    c.parseText = numeroDigitado(DTVProduto, c.name);
    c.caption = QStringLiteral("Comissão");
    c.width = 79;
    c.backgroundColor = amarelo;
    c.displayText = formatado(",0.00");
    c.editText = digitado;
    columns << c;
    DTVProduto->setColumns(columns);
    DTVProduto->setNewItemRow(true, QStringLiteral("Clique aqui para incluir um novo registro"));
    DTVProduto->OnKeyDown = [this](int& k, Qt::KeyboardModifiers s) { DTVProdutoKeyDown(k, s); };
    DTVProduto->OnKeyUp = [this](int k) { FormKeyUp(this, k); };
    DTVProduto->OnFocusedRecordChanged = [this] { DTVProdutoFocusedRecordChanged(); };
    DTVProduto->OnFocusedItemChanged = [this] { DTVProdutoFocusedItemChanged(); };
    DTVProduto->OnDblClick = [this] { SpeedButton8Click(DTVProduto); };

    auto* buttons = new QVBoxLayout;
    auto botao = [this](const QString& name, QStyle::StandardPixmap glyph, const QString& hint) {
        auto* b = new QToolButton(GroupBox1);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(glyph));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(28, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    B_Adiciona = botao(QStringLiteral("B_Adiciona"), QStyle::SP_FileDialogNewFolder, QString());
    B_Exclui = botao(QStringLiteral("B_Exclui"), QStyle::SP_TrashIcon, QString());
    b_produtos = botao(QStringLiteral("b_produtos"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Produtos Padrão"));
    // Starts disabled because no row has been read; ajustaExclui decides from the first opening
    // on.
    B_Exclui->setEnabled(false);
    buttons->addWidget(B_Adiciona);
    buttons->addWidget(B_Exclui);
    buttons->addWidget(b_produtos);
    buttons->addStretch();
    row->addWidget(DTVProduto, 1);
    row->addLayout(buttons);
    box->addLayout(row, 1);
    Panel1 = new QLabel(QStringLiteral("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente "
                                       "de estar bloqueada na tabela de preço "),
                        GroupBox1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    box->addWidget(Panel1);
    clientLayout()->addWidget(GroupBox1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Incluir1 = PopupMenu1->addAction(QStringLiteral("&Incluir"));
    Incluir1->setObjectName(QStringLiteral("Incluir1"));
    Incluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Excluir1 = PopupMenu1->addAction(QStringLiteral("&Excluir"));
    Excluir1->setObjectName(QStringLiteral("Excluir1"));
    Excluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    ProdutosPadrao1 = PopupMenu1->addAction(QStringLiteral("&Produtos Padrão"));
    ProdutosPadrao1->setObjectName(QStringLiteral("ProdutosPadrao1"));
    Execute1 = new QAction(QStringLiteral("Execute"), this);
    Execute1->setObjectName(QStringLiteral("Execute1"));
    Execute1->setShortcut(QKeySequence(Qt::Key_F9));
    PopupMenu3->addAction(Execute1);
    for (QAction* a : {Incluir1, Excluir1, ProdutosPadrao1, Execute1})
        addShortcutAction(a);
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(DTVProduto)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }
    // Connects a tool button or a menu action to a handler. A source that is not a QToolButton is
    // cast to QAction without a check, so pass only these two kinds of object.
    auto bindAction = [this](QObject* source, void (TF_LiberacaoPrecoProduto::*h)(QObject*)) {
        auto run = [this, source, h] { ui::Application::guard([&] { (this->*h)(source); }); };
        if (auto* b = qobject_cast<QToolButton*>(source))
            connect(b, &QToolButton::clicked, this, run);
        else
            connect(static_cast<QAction*>(source), &QAction::triggered, this, run);
    };
    bindAction(B_Adiciona, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    bindAction(Incluir1, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    bindAction(B_Exclui, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    bindAction(Excluir1, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    bindAction(b_produtos, &TF_LiberacaoPrecoProduto::b_produtosClick);
    bindAction(ProdutosPadrao1, &TF_LiberacaoPrecoProduto::b_produtosClick);
    bindAction(Execute1, &TF_LiberacaoPrecoProduto::b_executeClick);
}

// Key of the chosen company. It is 0 both for "<Todas>" and when nothing is selected, since an
// empty selection has no valid data, so callers cannot tell these two cases apart.
double TF_LiberacaoPrecoProduto::EmpresaSelecionada() const
{
    const QVariant key = dblEmpresa->currentData();
    return key.isValid() ? key.toDouble() : 0;
}

// The day at midnight, as in segundaData. With the time fixed, two equal days compare as equal and
// confereVigencia accepts a period of a single day.
QDateTime TF_LiberacaoPrecoProduto::primeiraData() const
{
    return QDateTime(AdrockDateTimeEdit1->date(), QTime(0, 0));
}

QDateTime TF_LiberacaoPrecoProduto::segundaData() const
{
    return QDateTime(AdrockDateTimeEdit2->date(), QTime(0, 0));
}

// Refuses a final date before the initial one: from day 12 to day 12 passes, from day 12 to day 11
// does not. On refusal it puts the cursor back in the second date and aborts, so the caller's next
// steps, saving and reading again, do not run.
void TF_LiberacaoPrecoProduto::confereVigencia()
{
    if (segundaData() >= primeiraData())
        return;
    ui::MessageDlg(QStringLiteral("A data final não pode ser anterior à data inicial!"), ui::MessageKind::Warning, ui::mbOK);
    AdrockDateTimeEdit2->setFocus(Qt::OtherFocusReason);
    AdrockDateTimeEdit2->selectAll();
    ui::Abort();
}

// Reopens a query so that it runs with the current parameters. For Q_Produtos this also fires
// BeforeOpen and AfterOpen. Closing abandons a row still being edited, so call posta first where
// the row has to be kept.
void TF_LiberacaoPrecoProduto::releQuery(db::Query& q)
{
    q.Close();
    q.Open();
}

// Saves the row being edited, if there is one, and does nothing in any other state. The open cell
// is committed first so that its text becomes part of the row. If the cell refuses its text, the
// method throws EAbort and the caller stops before it reopens the query or adds a row.
void TF_LiberacaoPrecoProduto::posta()
{
    const auto state = Q_Produtos.State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert)
        return;
    // A cell whose text is refused keeps the row from being saved: the user corrects it first.
    if (!DTVProduto->commitEditor())
        throw ui::EAbort();
    // The state is checked again because committing the cell may already have ended the edit: an
    // unknown product code runs CarregaProduto, which posts the row itself. A second Post would
    // then find no row in edit.
    if (Q_Produtos.State() == db::DataSetState::Edit || Q_Produtos.State() == db::DataSetState::Insert)
        Q_Produtos.Post();
}

// Tells whether products can be released: representative, client and table must have been found.
// The payment condition is not required, because some tables work without one and its key is then
// 0.
bool TF_LiberacaoPrecoProduto::cabecalhoCompleto() const
{
    return CodigoRepresentante != 0 && CodigoCliente != 0 && SequencialTabelaPreco != 0;
}

// Gives 0 while the parameters are not open. That happens on the first showing, where FormShow
// opens the products, and with them Q_ProdutosAfterOpen, before Q_Parametros.
double TF_LiberacaoPrecoProduto::liberarPrecoAcordoQtdeNeg()
{
    if (!Q_Parametros.Active())
        return 0;
    return Q_Parametros.FieldByName(QStringLiteral("LIBERAR_PRECO_ACORDO_QTDE_NEG")).AsFloat();
}

bool TF_LiberacaoPrecoProduto::condicaoPermitida(double cliente, double tabela, double condicao)
{
    return CondicaoPermitida(cliente, tabela, condicao);
}

void TF_LiberacaoPrecoProduto::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // The view takes the "Default" style sheet ("Windows Standard"): the platform's own look.
}

// Starts with today's date from the server in both fields, so a wrong clock on the workstation has
// no effect, and with the user's current company. The company list must be filled before the
// products are opened, because their parameters read the selected company.
void TF_LiberacaoPrecoProduto::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    CodigoEmpresa = frame::GetEmpresaAtual().toDouble();
    const QDate hoje = frame::GetDataServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    releQuery(QEmpresa);
    dblEmpresa->clear();
    for (QEmpresa.First(); !QEmpresa.Eof(); QEmpresa.Next())
        dblEmpresa->addItem(QEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                            QEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    // If the current company is not among those the user may see, findData gives -1, nothing is
    // selected and EmpresaSelecionada returns 0.
    dblEmpresa->setCurrentIndex(dblEmpresa->findData(CodigoEmpresa));
    // Opens the products even before a client is chosen: while a header key is 0,
    // Q_ProdutosAfterOpen keeps the grid and the add button disabled.
    releQuery(Q_Produtos);
    if (dblEmpresa->isEnabled())
        dblEmpresa->setFocus(Qt::OtherFocusReason);
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    releQuery(Q_Parametros);
    Panel1->clear();
}

void TF_LiberacaoPrecoProduto::dblEmpresaClick(QObject*)
{
    b_executeClick(dblEmpresa);
}

// Finds the client for the typed entity code, then proposes the representative and the price table
// by filling their fields and running their exit rules. An inactive client, or one with no active
// link to a representative, ends the chain with a message, and the later fields keep what they
// had.
void TF_LiberacaoPrecoProduto::NumEdit2Exit(QObject*)
{
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(NumEdit2->Value());
    releQuery(Q_Entidade);
    // Cleared before the search, so a code that finds no client leaves 0 and cabecalhoCompleto
    // refuses the header, instead of keeping the previous client under a new code.
    CodigoCliente = 0;
    const double idEntidade = Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    const QVariant cliente = frame::BuscaValor(QStringLiteral("TAROK_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                               QStringLiteral("ID_ENTIDADE"), QString(), idEntidade);
    if (!cliente.isNull())
        CodigoCliente = cliente.toDouble();
    Label5->setText(frame::VarToStr(frame::BuscaValor(QStringLiteral("TAROK_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                                      QStringLiteral("ID_ENTIDADE"), QString(), idEntidade)));
    if (idEntidade != 0 && frame::EntidadeAtiva(idEntidade) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       ui::MessageKind::Error, ui::mbOK);
        CodigoCliente = 0;
        ui::Abort();
    }
    {
        db::Query q;
        // Links to representatives count only while they have neither an exclusion date nor an
        // excluding user. With the descending order, the first row is the highest entity code: of
        // representatives 87 and 120, 120 is proposed.
        q.setSQL({" SELECT /*PRG #6575*/ distinct E.CODIGO_ENTIDADE ",
                  "   FROM TAROK_FIN.REPRESENTANTE R, TAROK_FIN.CLIENTE_REPRESENTANTE CR, TAROK_VEN.ENTIDADE E  ",
                  "  WHERE CR.CODIGO_REPRESENTANTE =  R.CODIGO_REPRESENTANTE ",
                  "    AND R.ID_ENTIDADE = E.ID_ENTIDADE ",
                  "    AND CR.CODIGO_CLIENTE = :CLIENTE ",
                  "    AND CR.DATA_EXCLUSAO IS NULL ",
                  "    AND CR.USUARIO_EXCLUSAO IS NULL ",
                  "  ORDER BY 1 DESC "});
        q.ParamByName(QStringLiteral("CLIENTE")).setAsFloat(CodigoCliente);
        q.Open();
        if (q.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!"),
                           ui::MessageKind::Error, ui::mbOK);
            ui::Abort();
        }
        NumEdit1->setValue(q.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsFloat());
    }
    // Setting the value does not leave the field, so the rule is called here. It must come before
    // the table query below, which uses the CodigoRepresentante it finds.
    NumEdit1Exit(NumEdit1);
    {
        db::Query q;
        q.setSQL({"SELECT /*PRG #6575*/ T.Numero_Tabela,",
                  "       T.Descricao ",
                  "  FROM TAROK_VEN.TABELA_PRECO T",
                  "     , TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP                ",
                  " WHERE T.CODIGO_EMPRESA          = :CODIGO_EMPRESA            ",
                  "   AND TP.CODIGO_REPRESENTANTE   = :REPRESENTANTE             ",
                  "   AND T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO ",
                  "   AND T.CANCELADO <> 1 "});
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
        q.ParamByName(QStringLiteral("REPRESENTANTE")).setAsFloat(CodigoRepresentante);
        q.Open();
        // With no table for the representative the field is emptied, and NumEdit3Exit then looks
        // for the table recorded for the client.
        NumEdit3->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Numero_Tabela")).AsString());
    }
    NumEdit3Exit(NumEdit3);
}

// Finds the representative for the typed entity code. The key is reset first, so a failed search
// leaves 0. An inactive representative is refused by an abort, which also ends NumEdit2Exit when
// the call came from there, so no table is proposed for that representative.
void TF_LiberacaoPrecoProduto::NumEdit1Exit(QObject*)
{
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(NumEdit1->Value());
    releQuery(Q_Entidade);
    CodigoRepresentante = 0;
    const double idEntidade = Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    const QVariant representante = frame::BuscaValor(QStringLiteral("TAROK_FIN.REPRESENTANTE"),
                                                     QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                                     QString(), idEntidade);
    if (!representante.isNull()) {
        CodigoRepresentante = representante.toDouble();
        if (idEntidade != 0 && frame::EntidadeAtiva(idEntidade) == 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                           ui::MessageKind::Error, ui::mbOK);
            CodigoRepresentante = 0;
            ui::Abort();
        }
    }
    Label2->setText(frame::VarToStr(frame::BuscaValor(QStringLiteral("TAROK_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                                      QStringLiteral("ID_ENTIDADE"), QString(), idEntidade)));
}

// Finds the price table by company and number, then decides whether a payment condition applies.
// Its VARIACAO_UNIDADE_VENDIDA is kept, because it later decides whether the weight column holds
// an expected quantity.
void TF_LiberacaoPrecoProduto::NumEdit3Exit(QObject*)
{
    SequencialTabelaPreco = 0;
    {
        db::Query q;
        q.setSQL({"SELECT /*PRG #6575*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA",
                  "  FROM TAROK_VEN.TABELA_PRECO            ",
                  " WHERE CODIGO_EMPRESA  = :CODIGO_EMPRESA ",
                  "   AND NUMERO_TABELA   = :NUMERO_TABELA  "});
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
        q.ParamByName(QStringLiteral("NUMERO_TABELA")).setAsString(NumEdit3->text());
        q.Open();
        if (!q.IsEmpty()) {
            SequencialTabelaPreco = q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).AsFloat();
            Label6->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            VariacaoUnidadeVendida = q.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).AsFloat();
            // Any type other than "UN" works with a payment condition. The field is opened and the
            // condition tied to the client's situation is proposed; its exit rule then checks it
            // against the table, so SequencialTabelaPreco must already be set here.
            if (q.FieldByName(QStringLiteral("TIPO_PRECO")).AsString() != QLatin1String("UN")) {
                NumEdit4->setEnabled(true);
                SpeedButton4->setEnabled(true);
                db::Query c;
                c.setSQL({"SELECT /*PRG #6575*/ P.CODIGO_CONDICAO_PAGAMENTO ",
                          "  FROM TAROK_FIN.CLIENTE C",
                          "     , TAROK_FIN.CONDICAO_SITUACAO S",
                          "     , TAROK_VEN.CONDICAO_PAGAMENTO P",
                          " WHERE C.CODIGO_CLIENTE = :CLIENTE",
                          "   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE",
                          "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"});
                c.ParamByName(QStringLiteral("CLIENTE")).setAsFloat(CodigoCliente);
                c.Open();
                NumEdit4->setText(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).AsString());
                c.Close();
                NumEdit4Exit(NumEdit4);
            } else {
                // A table of this type carries no payment condition.
                NumEdit4->clear();
                Label9->clear();
                NumEdit4->setEnabled(false);
                SpeedButton4->setEnabled(false);
                // The product query filters by this key, so a condition left from an earlier table
                // would hide the rows saved without one.
                SequencialCondicaoPagamento = 0;
            }
        }
    }
    // When the number finds no table in the chosen company, the table recorded for the client is
    // used if it is not cancelled, and the field and the label are rewritten to show it. What the
    // user typed is replaced in that case.
    if (SequencialTabelaPreco == 0) {
        db::Query q;
        q.setSQL({"SELECT /*PRG #6575*/ T.SEQUENCIAL_TABELA_PRECO,",
                  "       T.Numero_Tabela,",
                  "       T.Descricao ",
                  "  FROM TAROK_FIN.CLIENTE C",
                  "     , TAROK_VEN.TABELA_PRECO T",
                  " WHERE C.CODIGO_CLIENTE = :CLIENTE ",
                  "   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO ",
                  "   AND T.CANCELADO <> 1 "});
        q.ParamByName(QStringLiteral("CLIENTE")).setAsFloat(CodigoCliente);
        q.Open();
        SequencialTabelaPreco = q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).AsFloat();
        NumEdit3->setText(q.FieldByName(QStringLiteral("Numero_Tabela")).AsString());
        Label6->setText(q.FieldByName(QStringLiteral("Descricao")).AsString());
    }
}

// Checks the typed condition in two steps: it must exist, and condicaoPermitida must accept it for
// the client and the table. Only a condition that passes both keeps its key, shows its name and
// reads the products again. Client and table must therefore be settled before this runs.
void TF_LiberacaoPrecoProduto::NumEdit4Exit(QObject*)
{
    SequencialCondicaoPagamento = 0;
    const QString codigo = NumEdit4->text();
    if (codigo.trimmed().isEmpty()) {
        // An emptied condition takes its name with it: the rows are saved with none.
        Label9->clear();
        return;
    }
    const QVariant condicao = frame::BuscaValor(QStringLiteral("TAROK_VEN.CONDICAO_PAGAMENTO"),
                                                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    if (condicao.isNull()) {
        ui::MessageBox(QStringLiteral("Condição não informada ou não cadastrada!"), QStringLiteral("Atenção"),
                       ui::MB_ICONWARNING | ui::MB_OK);
        NumEdit4->setFocus(Qt::OtherFocusReason);
        return;
    }
    SequencialCondicaoPagamento = condicao.toDouble();
    if (condicaoPermitida(CodigoCliente, SequencialTabelaPreco, SequencialCondicaoPagamento)) {
        Label9->setText(frame::VarToStr(frame::BuscaValor(QStringLiteral("TAROK_VEN.CONDICAO_PAGAMENTO"),
                                                          QStringLiteral("DESCRICAO"),
                                                          QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(),
                                                          SequencialCondicaoPagamento)));
        b_executeClick(NumEdit4);
        return;
    }
    ui::MessageDlg(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                   ui::MessageKind::Warning, ui::mbOK);
    // The key was set above only so that it could be checked. It goes back to 0, so a refused
    // condition does not reach the product query or a saved row.
    SequencialCondicaoPagamento = 0;
    NumEdit4->setFocus(Qt::OtherFocusReason);
    Label9->clear();
}

// F3 in a code field acts as a click on its search button. Setting the key to 0 tells
// KeyDownFilter to swallow the key press, so the field does not handle it as well.
void TF_LiberacaoPrecoProduto::NumEditKeyDown(QToolButton* searchButton, int& Key)
{
    if (Key != Qt::Key_F3)
        return;
    Key = 0;
    searchButton->click();
}

// Opens the search window for a numeric field and applies the choice. The parameter resultado is
// the column whose value comes back and pesquisa the column searched. A null answer means nothing
// was chosen and leaves the field as it was. After a choice the exit rule is called here, since
// setting the value does not leave the field.
void TF_LiberacaoPrecoProduto::pesquisaCodigo(frame::TNumEdit* campo, const QString& sql, int resultado, int pesquisa,
                                              void (TF_LiberacaoPrecoProduto::*regra)(QObject*))
{
    campo->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = frame::F_PesquisaGlobal5->Open(sql, resultado, pesquisa, 3, frame::pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    campo->setValue(escolhido.toDouble());
    (this->*regra)(campo);
}

// The same steps as pesquisaCodigo for the text fields: the chosen code is kept as text, so
// leading zeros are not lost by a conversion to a number.
void TF_LiberacaoPrecoProduto::pesquisaTexto(QLineEdit* campo, const QString& sql, int resultado, int pesquisa,
                                             void (TF_LiberacaoPrecoProduto::*regra)(QObject*))
{
    campo->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = frame::F_PesquisaGlobal5->Open(sql, resultado, pesquisa, 3, frame::pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    campo->setText(frame::VarToStr(escolhido));
    (this->*regra)(campo);
}

// Lists only clients with an active link to some representative. NumEdit2Exit demands the same
// link, so a client picked here does not fail for lack of one; keep the two conditions alike.
void TF_LiberacaoPrecoProduto::SpeedButton8Click(QObject*)
{
    pesquisaCodigo(NumEdit2,
                   sqlEntidades({"       TAROK_FIN.CLIENTE C",
                                 " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE",
                                 "   AND EXISTS (SELECT 1",
                                 "                 FROM TAROK_FIN.CLIENTE_REPRESENTANTE CR",
                                 "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                                 "                  AND CR.DATA_EXCLUSAO IS NULL",
                                 "                  AND CR.USUARIO_EXCLUSAO IS NULL)"}),
                   1, 2, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

// Lists the representatives actively linked to the client already found. The client's key goes
// into the text, so without a client the list is searched for key 0.
void TF_LiberacaoPrecoProduto::SpeedButton2Click(QObject*)
{
    pesquisaCodigo(NumEdit1,
                   sqlEntidades({"       TAROK_FIN.REPRESENTANTE R,",
                                 "       TAROK_FIN.CLIENTE_REPRESENTANTE CR",
                                 " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE",
                                 "   AND CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
                                 "   AND CR.CODIGO_CLIENTE = " + numero(CodigoCliente),
                                 "   AND CR.DATA_EXCLUSAO IS NULL",
                                 "   AND CR.USUARIO_EXCLUSAO IS NULL"}),
                   1, 2, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
}

// Lists the tables of the representative in the selected company, leaving out cancelled ones. The
// company filter agrees with NumEdit3Exit, which looks up the chosen number inside that same
// company.
void TF_LiberacaoPrecoProduto::SpeedButton3Click(QObject*)
{
    pesquisaTexto(NumEdit3,
                  QStringList{"SELECT T.NUMERO_TABELA \"Número Tabela\",",
                              "       T.DESCRICAO \"Descrição\"",
                              "  FROM TAROK_VEN.TABELA_PRECO T,",
                              "       TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP",
                              " WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO",
                              "   AND TP.CODIGO_REPRESENTANTE = " + numero(CodigoRepresentante),
                              "   AND T.CODIGO_EMPRESA = " + numero(EmpresaSelecionada()),
                              "   AND T.CANCELADO <> 1"}
                      .join(u'\n'),
                  1, 1, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
}

// Lists conditions that suit both the client's situation and the table. The link to the table
// depends on its type: "CA" goes through TABELA_PRECO_CONDICAO, "CO" through the price items, and
// "UN" accepts every condition of the client's situation. A table has one type, so only one branch
// of the UNION can match.
void TF_LiberacaoPrecoProduto::SpeedButton4Click(QObject*)
{
    const QString tabela = u'\'' + numero(SequencialTabelaPreco) + u'\'';
    // The description is listed first here, so the search column is 1 and the result column is 2,
    // the code. In the other searches of the header the code comes first and the result column is
    // 1.
    pesquisaTexto(NumEdit4,
                  QStringList{"SELECT DISTINCT P.descricao \"Descrição\",",
                              "       P.Codigo_Condicao_Pagamento \"Código\"",
                              "  FROM TAROK_VEN.Condicao_Pagamento P, TAROK_FIN.Condicao_Situacao S, TAROK_FIN.Cliente C",
                              " WHERE C.Codigo_Cliente = '" + numero(CodigoCliente) + "'",
                              "   AND C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente",
                              "   AND S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento",
                              "   AND EXISTS (SELECT 1",
                              "                 FROM TAROK_VEN.TABELA_PRECO_CONDICAO TC, TAROK_VEN.TABELA_PRECO TP",
                              "                WHERE TC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO",
                              "                  AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
                              "                  AND TP.TIPO_PRECO = 'CA'",
                              "                  AND TP.SEQUENCIAL_TABELA_PRECO = " + tabela,
                              "               UNION",
                              "               SELECT 1",
                              "                 FROM TAROK_VEN.ITEM_PRECO IP, TAROK_VEN.TABELA_PRECO TP",
                              "                WHERE IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO",
                              "                  AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
                              "                  AND TP.TIPO_PRECO = 'CO'",
                              "                  AND TP.SEQUENCIAL_TABELA_PRECO = " + tabela,
                              "               UNION",
                              "               SELECT 1",
                              "                 FROM TAROK_VEN.TABELA_PRECO TP",
                              "                WHERE TP.TIPO_PRECO = 'UN'",
                              "                  AND TP.SEQUENCIAL_TABELA_PRECO = " + tabela + ")"}
                      .join(u'\n'),
                  2, 1, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(QObject*)
{
    DTVProduto->setColumnReadOnly(QStringLiteral("DTVProdutoPESO_MINIMO"),
                                  CheckBox1->isChecked() || liberarPrecoAcordoQtdeNeg() != 1);
}

void TF_LiberacaoPrecoProduto::AdrockDateTimeEdit2Exit(QObject*)
{
    b_executeClick(AdrockDateTimeEdit2);
}

// The dates are checked first, so a wrong period aborts before anything is saved. The row being
// edited is posted next, because reopening the query would drop it; if posta refuses the row, the
// old rows stay on screen.
void TF_LiberacaoPrecoProduto::b_executeClick(QObject*)
{
    confereVigencia();
    posta();
    releQuery(Q_Produtos);
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    releQuery(Q_Parametros);
}

// Copies the header into the query each time it opens. The same names appear in all three parts of
// the UNION and are set once here, so a new parameter in the SQL needs a line in this method.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen(db::Query& DataSet)
{
    DataSet.ParamByName(QStringLiteral("empresa")).setAsFloat(EmpresaSelecionada());
    DataSet.ParamByName(QStringLiteral("representante")).setAsFloat(CodigoRepresentante);
    DataSet.ParamByName(QStringLiteral("cliente")).setAsFloat(CodigoCliente);
    DataSet.ParamByName(QStringLiteral("tabela_preco")).setAsFloat(SequencialTabelaPreco);
    // A key of 0 means no condition. The query compares it with nvl(sequencial_condicao_pagamento,
    // 0), so it finds releases saved with 0 as well as those saved with null.
    DataSet.ParamByName(QStringLiteral("condicao_pagamento")).setAsFloat(SequencialCondicaoPagamento);
    // Both dates must fall inside the period of one release. A release from day 10 to day 20
    // appears for 12 to 18 but not for 12 to 25. A release without a final date covers its single
    // day, because the query uses the first date in its place.
    DataSet.ParamByName(QStringLiteral("data_vencimento")).setAsDateTime(primeiraData());
    DataSet.ParamByName(QStringLiteral("data_vencimento_final")).setAsDateTime(segundaData());
}

// Only rows with PADRAO 0 can be deleted; standard products stay in the sheet with or without a
// release. The order of the tests matters: the field is read only once the query is known to be
// open and to have rows.
void TF_LiberacaoPrecoProduto::ajustaExclui()
{
    B_Exclui->setEnabled(cabecalhoCompleto() && Q_Produtos.Active() && !Q_Produtos.IsEmpty()
                         && Q_Produtos.FieldByName(QStringLiteral("PADRAO")).AsFloat() == 0);
}

// Adjusts the screen to the rows and the header just read. Adding and editing need a complete
// header, since a release is identified by its keys.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(db::Query&)
{
    const bool completo = cabecalhoCompleto();
    B_Adiciona->setEnabled(completo);
    DTVProduto->setEnabled(completo);
    ajustaExclui();
    const bool acordoQtde = !CheckBox1->isChecked() && liberarPrecoAcordoQtdeNeg() == 1;
    // The weight column can be edited when the table varies by units sold, or when the Rede box is
    // off and the company parameter is 1. With variation 0, the box off and parameter 1 it is
    // open; ticking the box closes it.
    DTVProduto->setColumnReadOnly(QStringLiteral("DTVProdutoPESO_MINIMO"), !(VariacaoUnidadeVendida != 0 || acordoQtde));
    // With variation 1 the column holds a number of units, so it is retitled and shown without
    // decimals: 12 appears as 12. Under the agreement rule it holds a weight with three decimals,
    // 12.000. In the remaining case the column is read-only or keeps the title and format it had.
    if (VariacaoUnidadeVendida == 1) {
        DTVProduto->setColumnCaption(QStringLiteral("DTVProdutoPESO_MINIMO"), QStringLiteral("Qtde Prevista"));
        m_formatoPeso = QStringLiteral(",0");
    } else if (acordoQtde) {
        DTVProduto->setColumnCaption(QStringLiteral("DTVProdutoPESO_MINIMO"), QStringLiteral("Peso Mínimo"));
        m_formatoPeso = QStringLiteral(",0.000");
    }
}

// A row typed by the user starts as not standard, so ajustaExclui allows it to be deleted. The two
// check box columns start at 0 instead of null, which shows them as unticked.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(db::Query& DataSet)
{
    DataSet.FieldByName(QStringLiteral("PADRAO")).setValue(0);
    DataSet.FieldByName(QStringLiteral("ALTERA_COMISSAO")).setValue(0);
    DataSet.FieldByName(QStringLiteral("VENDA_LIBERADA")).setValue(0);
}

// The right to delete depends on the current row, so the button is decided again each time the
// cursor moves.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll(db::Query&)
{
    ajustaExclui();
}

// Saves the row in progress before opening a new one. If a cell refuses its text, posta throws and
// no row is added, so the user stays on the one to be corrected.
void TF_LiberacaoPrecoProduto::B_AdicionaClick(QObject*)
{
    posta();
    Q_Produtos.Append();
    DTVProduto->focusColumn(QStringLiteral("DTVProdutoCODIGO_PRODUTO"));
}

// Runs when a typed product code is accepted by the cell. The code is written to the row first
// because CarregaProduto reads it from there and not from a parameter. Outside an edit there is no
// row to fill, so nothing happens.
void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesValidate(QVariant& DisplayValue)
{
    const auto state = Q_Produtos.State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert)
        return;
    Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(DisplayValue);
    CarregaProduto();
}

// Fills the current row from its product code: description, key and the table's minimum price for
// the client, condition and initial date. The row must already be in edit or insert. Both the
// typed code and the search arrive here.
void TF_LiberacaoPrecoProduto::CarregaProduto()
{
    db::Query q;
    q.setSQL({"SELECT sequencial_produto,",
              "       descricao,",
              "       tarok_ven.pkg_tabela_preco.preco_minimo( :tabela_preco,",
              "                                               sequencial_produto,",
              "                                               :empresa,",
              "                                               :cliente,",
              "                                               :condicao_pagamento,",
              "                                               :DATA,",
              "                                               sequencial_linha,",
              "                                               (SELECT cl.sequencial_regiao_venda FROM tarok_fin.cliente cl WHERE cl.codigo_cliente = :cliente) ) preco_anterior",
              "  FROM tarok_ven.produto",
              " WHERE codigo_produto = :codigo_produto"});
    q.ParamByName(QStringLiteral("tabela_preco")).setAsFloat(SequencialTabelaPreco);
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(CodigoEmpresa);
    q.ParamByName(QStringLiteral("cliente")).setAsFloat(CodigoCliente);
    q.ParamByName(QStringLiteral("condicao_pagamento")).setAsFloat(SequencialCondicaoPagamento);
    q.ParamByName(QStringLiteral("DATA")).setAsDateTime(primeiraData());
    q.ParamByName(QStringLiteral("codigo_produto")).setAsString(Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Produto não encontrado!"), ui::MessageKind::Error, ui::mbOK);
        Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO")).Clear();
        Q_Produtos.Post(); // an empty code cancels the row's changes
        return;
    }
    Q_Produtos.FieldByName(QStringLiteral("DESCRICAO")).setValue(q.FieldByName(QStringLiteral("DESCRICAO")).Value());
    Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value());
    Q_Produtos.FieldByName(QStringLiteral("PRECO_ANTERIOR")).setValue(q.FieldByName(QStringLiteral("PRECO_ANTERIOR")).Value());
    // A new product cancels what was typed for the former one. Without this, a price or commission
    // released for one product would be carried over to another.
    Q_Produtos.FieldByName(QStringLiteral("PRECO_LIBERADO")).setValue(0);
    Q_Produtos.FieldByName(QStringLiteral("COMISSAO")).setValue(0);
    Q_Produtos.FieldByName(QStringLiteral("ALTERA_COMISSAO")).setValue(0);
}

// Searches for a product outside the standard list and places it in the row. The half-typed text
// is discarded first, so it is not validated, with a possible message, when the search window
// takes the focus. Giving up the search leaves the row untouched.
void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick()
{
    DTVProduto->discardEditor();
    const QVariant codigo = frame::F_PesquisaGlobal5->Open(SqlProdutosForaDoPadrao(), 1, 2, 1, frame::pgWordSearch, QString());
    if (codigo.isNull())
        return;
    // The fields accept a value only in edit or insert. A row being inserted stays so; changing
    // its state would lose the fact that it is new.
    if (Q_Produtos.State() == db::DataSetState::Browse)
        Q_Produtos.Edit();
    Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigo);
    CarregaProduto();
}

// When the table varies by units sold, the price depends on the quantity, so a new expected
// quantity looks the previous price up again. Text that is not a number counts as 0. If no price
// is found, the row keeps its former price and this method writes no quantity.
void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMOPropertiesValidate(QVariant& DisplayValue)
{
    const auto state = Q_Produtos.State();
    if (VariacaoUnidadeVendida != 1 || (state != db::DataSetState::Edit && state != db::DataSetState::Insert))
        return;
    double quantidade = 0;
    if (!frame::TryStrToFloat(frame::VarToStr(DisplayValue), quantidade))
        quantidade = 0;
    const auto preco = BuscaPrecoAnterior(SequencialTabelaPreco, Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat(),
                                          SequencialCondicaoPagamento, quantidade);
    if (!preco)
        return;
    Q_Produtos.FieldByName(QStringLiteral("PRECO_ANTERIOR")).setValue(preco->preco);
    Q_Produtos.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO")).setValue(quantidade);
}

// F3 in the code column opens the product search, as it does in the header fields. In the other
// columns the key passes on unchanged.
void TF_LiberacaoPrecoProduto::DTVProdutoKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3 && DTVProduto->focusedColumnName() == QLatin1String("DTVProdutoCODIGO_PRODUTO")) {
        Key = 0;
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    }
}

// Tab or Enter in the commission column, the last one, saves a new row and opens the next, so
// products can be entered in sequence from the keyboard. It applies only to rows being inserted;
// the same keys on an existing row do not add another.
void TF_LiberacaoPrecoProduto::FormKeyUp(QObject*, int& Key)
{
    if ((Key == Qt::Key_Tab || Key == Qt::Key_Return || Key == Qt::Key_Enter)
        && DTVProduto->focusedColumnName() == QLatin1String("DTVProdutoCOMISSAO")
        && Q_Produtos.State() == db::DataSetState::Insert) {
        posta();
        Q_Produtos.Append();
        DTVProduto->focusColumn(QStringLiteral("DTVProdutoCODIGO_PRODUTO"));
    }
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged()
{
    DTVProdutoFocusedItemChanged();
}

// Moving to another row also calls this method, so the explanation follows the focused column
// whether the user changes cell or record.
void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged()
{
    Panel1->setText(DTVProduto->focusedColumnName() == QLatin1String("DTVProdutoVENDA_LIBERADA") ? kHintVendaLiberada
                                                                                                : QString());
}

// Opens the list of standard products and reads the sheet again afterwards, since a change in that
// list decides which rows appear and which ones count as PADRAO.
void TF_LiberacaoPrecoProduto::b_produtosClick(QObject*)
{
    F_LiberacaoPrecoProdutoPadrao = ui::Application::instance().CreateForm<TF_LiberacaoPrecoProdutoPadrao>(this);
    // Frees the window when the block ends, even if ShowModal throws. The pointer is cleared after
    // the delete, so it does not keep the address of a destroyed window.
    struct Release {
        ~Release()
        {
            delete F_LiberacaoPrecoProdutoPadrao;
            F_LiberacaoPrecoProdutoPadrao = nullptr;
        }
    } release;
    F_LiberacaoPrecoProdutoPadrao->ShowModal();
    releQuery(Q_Produtos);
}

void TF_LiberacaoPrecoProduto::B_SairClick(QObject* Sender)
{
    // Closing drops a text a cell refused, as it would any change, without refusing it again.
    if (DTVProduto->holdsRefusedText())
        DTVProduto->discardEditor();
    // A row still in edit is saved before closing. If saving throws, the inherited click does not
    // run and the sheet stays open with the row.
    posta();
    TF_Single_Form5::B_SairClick(Sender);
}

// Shows the sheet as a modal window and destroys it on return, so each opening starts with fresh
// keys and queries.
void AbrePlanilhaLiberacao(QWidget* owner)
{
    F_LiberacaoPrecoProduto = ui::Application::instance().CreateForm<TF_LiberacaoPrecoProduto>(owner);
    // Destroys the form on leaving the function, also when an exception passes through. If the
    // form has already been destroyed, its destructor has left the pointer null and the delete
    // does nothing.
    struct Release {
        ~Release()
        {
            delete F_LiberacaoPrecoProduto;
            F_LiberacaoPrecoProduto = nullptr;
        }
    } release;
    F_LiberacaoPrecoProduto->ShowModal();
}

// Gives the list window the function that opens this sheet, with the list as its owner. It has to
// run before the list is asked to open the sheet.
void registerPlanilhaLiberacao()
{
    setPlanilhaLiberacao([](TF_LiberacaoPreco& lista) { AbrePlanilhaLiberacao(&lista); });
}

} // namespace tarok::pricerelease
