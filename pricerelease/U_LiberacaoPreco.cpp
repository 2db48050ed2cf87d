/*
 * Runs the list window of price releases: it shows the releases of one company and passes inserts,
 * changes and deletions to the detail editor, which works on the same MainTable. The company
 * chosen in the combo box drives everything, because both the list and the company parameters are
 * queried again with it. New rows get their defaults after the insert, and each post first goes
 * through the shared release rules. The release sheet is reached through a registered function,
 * and the window itself is created through a factory registered with the frame.
 */
#include "pricerelease/U_LiberacaoPreco.h"
#include "frame/FormatSettings.h"
#include "frame/LiberacaoPrecoFactory.h"
#include "frame/Library.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataGrid.h"
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include <QHBoxLayout>

namespace tarok::pricerelease {

namespace {

// A release with its price table, client, representative, their entities, product and
// payment condition (an outer join: a release may have none), after the release's FROM line.
const QStringList kJuncoesLiberacao = {
    QStringLiteral("       TAROK_VEN.TABELA_PRECO T,"),
    QStringLiteral("       TAROK_FIN.CLIENTE C,"),
    QStringLiteral("       TAROK_FIN.REPRESENTANTE R,"),
    QStringLiteral("       TAROK_VEN.ENTIDADE EC,"),
    QStringLiteral("       TAROK_VEN.ENTIDADE ER,"),
    QStringLiteral("       TAROK_VEN.PRODUTO P,"),
    QStringLiteral("       TAROK_VEN.CONDICAO_PAGAMENTO CP"),
    QStringLiteral(" WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE"),
    QStringLiteral("   AND L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"),
    QStringLiteral("   AND C.ID_ENTIDADE = EC.ID_ENTIDADE"),
    QStringLiteral("   AND R.ID_ENTIDADE = ER.ID_ENTIDADE"),
    QStringLiteral("   AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"),
    QStringLiteral("   AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)"),
    QStringLiteral("   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
};

// The shared joins already contain the WHERE, so the lines after them must begin with AND.
// kJuncoesLiberacao has to stay defined above this list, since objects in one source file are
// initialized in order of definition. The quoted aliases are the field names used by the grid, the
// formats, the defaults and the insert statement, so renaming one means changing it in all those
// places.
const QStringList kMainTable = QStringList{
    QStringLiteral("SELECT /*PRG#295*/ * FROM("),
    QStringLiteral("SELECT L.CODIGO_CLIENTE,"),
    QStringLiteral("       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,"),
    QStringLiteral("       EC.CPF_CNPJ CGC_CLIENTE,"),
    QStringLiteral("       EC.FANTASIA \"Cliente\","),
    QStringLiteral("       EC.NOME RAZAO_SOCIAL_CLIENTE,"),
    QStringLiteral("       L.SEQUENCIAL_PRODUTO,"),
    QStringLiteral("       P.CODIGO_PRODUTO,"),
    QStringLiteral("       P.DESCRICAO \"Produto\","),
    QStringLiteral("       L.CODIGO_REPRESENTANTE ,"),
    QStringLiteral("       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,"),
    QStringLiteral("       ER.NOME RAZAO_SOCIAL_REPRESENTANTE,"),
    QStringLiteral("       ER.FANTASIA \"Representante\","),
    QStringLiteral("       L.DATA_VENCIMENTO \"Data\","),
    QStringLiteral("       L.PRECO_ANTERIOR \"Preço Anterior\","),
    QStringLiteral("       L.PRECO_LIBERADO \"Preço Liberado\","),
    QStringLiteral("       L.ID_LIBERACAO_PRECO,"),
    QStringLiteral("       L.CODIGO_EMPRESA,"),
    QStringLiteral("       L.SEQUENCIAL_TABELA_PRECO,"),
    QStringLiteral("       L.ALTERA_COMISSAO,"),
    QStringLiteral("       T.NUMERO_TABELA \"Número Tabela\","),
    QStringLiteral("       T.DESCRICAO \"Tabela Preço\","),
    QStringLiteral("       L.SEQUENCIAL_CONDICAO_PAGAMENTO,"),
    QStringLiteral("       L.COMISSAO,"),
    QStringLiteral("       CP.CODIGO_CONDICAO_PAGAMENTO,"),
    QStringLiteral("       CP.DESCRICAO \"Condição Pagamento\","),
    QStringLiteral("       L.USUARIO \"Usuário Liberação\","),
    QStringLiteral("       L.PRECO_CUSTO_ANTERIOR,"),
    QStringLiteral("       L.PRECO_CUSTO_LIBERADO,"),
    QStringLiteral("       L.ALTERA_PRECO_CUSTO,"),
    QStringLiteral("       NVL(L.VENDA_LIBERADA,1) VENDA_LIBERADA ,"),
    QStringLiteral("       L.LIBERADO_PRECO_FORA_ALCADA ,"),
    QStringLiteral("       L.PESO_MINIMO_LIBERACAO ,"),
    QStringLiteral("       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,"),
    QStringLiteral("       L.REDE,"),
    QStringLiteral("       L.SEQUENCIAL_ITEM_PEDIDO"),
    QStringLiteral("  FROM TAROK_VEN.LIBERACAO_PRECO L,"),
} + kJuncoesLiberacao + QStringList{
    QStringLiteral("   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    QStringLiteral("   ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"),
    QStringLiteral(")"),
    QString(),
    QString(),
};

// The parameters bear the field names of MainTable, accents and quotes included, while the column
// names are those of the database table; :Data, for one, fills DATA_VENCIMENTO. The user name is
// not among the columns written.
const QStringList kInsere = {
    QStringLiteral("insert into /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO"),
    QStringLiteral("  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "),
    QStringLiteral("   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, "),
    QStringLiteral("   COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, "),
    QStringLiteral("   VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)"),
    QStringLiteral("values"),
    QStringLiteral("  (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO, "),
    QStringLiteral("   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :\"Preço Anterior\", :\"Preço Liberado\", :Data, "),
    QStringLiteral("   :Comissao, :Altera_Comissao, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, "),
    QStringLiteral("   :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO)"),
};

// Only the released values, the commission, the flags, the minimum weight and REDE are written.
// Client, product, price table, condition, previous price and date keep what the insert stored,
// even if the fields were changed in the dataset.
const QStringList kAltera = {
    QStringLiteral("update /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO"),
    QStringLiteral("set"),
    QStringLiteral("  PRECO_LIBERADO = :\"Preço Liberado\","),
    QStringLiteral("  PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,"),
    QStringLiteral("  ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,"),
    QStringLiteral("  ALTERA_COMISSAO = :ALTERA_COMISSAO,"),
    QStringLiteral("  COMISSAO = :COMISSAO,"),
    QStringLiteral("  VENDA_LIBERADA = :VENDA_LIBERADA ,"),
    QStringLiteral("  LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,"),
    QStringLiteral("  PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,"),
    QStringLiteral("  REDE = :REDE"),
    QStringLiteral("where"),
    QStringLiteral("  ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"),
};

const QStringList kExclui = {
    QStringLiteral("delete from /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO"),
    QStringLiteral("where"),
    QStringLiteral("  ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"),
};

// Newest release first, with the higher ID deciding between equal dates; MainTableAfterInsert
// reads just the first row. A table whose CANCELADO is null is left out as well, because the
// comparison with null is not true. The aliases must match those of kMainTable, as the values are
// copied by name.
const QStringList kUltimaLiberacao = QStringList{
    QStringLiteral("SELECT /*PRG#295*/ L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,       EC.FANTASIA \"Cliente\","),
    QStringLiteral("       L.CODIGO_REPRESENTANTE , ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,       ER.FANTASIA \"Representante\","),
    QStringLiteral("       L.SEQUENCIAL_TABELA_PRECO,"),
    QStringLiteral("       T.NUMERO_TABELA \"Número Tabela\","),
    QStringLiteral("       T.DESCRICAO \"Tabela Preço\","),
    QStringLiteral("       L.SEQUENCIAL_CONDICAO_PAGAMENTO,"),
    QStringLiteral("       CP.CODIGO_CONDICAO_PAGAMENTO,"),
    QStringLiteral("       CP.DESCRICAO \"Condição Pagamento\""),
    QStringLiteral("  FROM TAROK_VEN.LIBERACAO_PRECO L, "),
} + kJuncoesLiberacao + QStringList{
    QStringLiteral("   AND T.CANCELADO <> 1"),
    QStringLiteral("   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    QStringLiteral(" ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"),
};

// A static inside the function is built on first use, so setPlanilhaLiberacao may be called before
// the other objects of this file are initialized.
PlanilhaLiberacao& planilha()
{
    static PlanilhaLiberacao abre;
    return abre;
}

// The mask is captured by value because the formatter outlives this call. A null QVariant converts
// to 0, so it would be formatted as zero rather than as blank.
void formato(db::Query& q, const char* campo, const QString& mascara)
{
    q.FieldByName(QString::fromUtf8(campo)).setDisplayFormatter([mascara](const QVariant& v) {
        return frame::FormatFloat(mascara, v.toDouble());
    });
}

} // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner)
    : TCF_LiberacaoPreco(owner)
{
    // The reference is the window's from its creation on: what the creation runs reads it.
    frame::F_LiberacaoPreco = this;
    setObjectName(QStringLiteral("F_LiberacaoPreco"));
    setCaption(QStringLiteral("Liberação de Preço"));
    resize(1100, 520);

    // Only companies for which the database function returns 1 are offered. The '09' format keeps
    // a blank for the sign, so code 7 reads "( 07) " before the name; a code above 99 would show
    // as ###.
    Q_Empresa.setSQL({QStringLiteral("select * from("), QStringLiteral("select codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
        QStringLiteral("from tarok_fis.empresa"), QStringLiteral("where tarok.permissao_empresa(empresa.codigo_empresa) = 1"),
        QStringLiteral(")order by razao_social")});
    Q_Parametros.setSQL({QStringLiteral("select utiliza_ordem_carregamento,"), QStringLiteral("       consulta_sintegra,"),
        QStringLiteral("       consulta_sintegra_marchant,"), QStringLiteral("       utiliza_frete_pedido,"),
        QStringLiteral("       dias_maximo_entrega,"), QStringLiteral("       tabela_preco_descentralizada,"),
        QStringLiteral("       filtro_digitacao_pedido"), QStringLiteral("  from tarok_ven.parametros"),
        QStringLiteral(" where codigo_empresa = :codigo_empresa")});
    Q_PermissaoUsuario.setSQL({QStringLiteral("SELECT PERMITE_PREC_FORA_FX_LIBERACAO "),
        QStringLiteral("  FROM TAROK_RH.FUNCIONARIO F"), QStringLiteral(" WHERE F.USERNAME = TRIM(USER)")});
    // EmpresaSelecionada reads the current row of Q_Empresa and not the key of the combo box, so
    // the selection counts once that row has moved.
    DBLookupComboBox1->setListSource(&Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->OnCloseUp = [this](QObject* sender) { DBLookupComboBox1CloseUp(sender); };

    MainTable.setSQL(kMainTable);
    MainTable.ParamByName(QStringLiteral("CODIGO_EMPRESA")).Clear(); // no company until the window shows
    UPD_MainTable.setInsertSQL(kInsere);
    UPD_MainTable.setModifySQL(kAltera);
    UPD_MainTable.setDeleteSQL(kExclui);
    // These run on MainTable itself, so they also apply to rows the detail editor inserts or posts
    // through it.
    MainTable.AfterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable.BeforePost = [this](db::Query& q) { MainTableBeforePost(q); };

    DBGrid1->setDataSet(&MainTable);
    const auto coluna = [](const char* campo, const char* titulo, int largura) {
        ui::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.width = largura;
        return c;
    };
    DBGrid1->setColumns({coluna("Data", "Data", 73), coluna("Cliente", "Cliente", 205), coluna("Produto", "Produto", 247),
        coluna("Preço Anterior", "Anterior", 63), coluna("Preço Liberado", "Liberado", 64),
        coluna("Representante", "Representante", 265)});
    // The work runs inside guard because Qt does not support exceptions leaving a slot.
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
        [this](int column) { ui::Application::guard([&] { DBGrid1TitleClick(column); }); });
    // The grid is passed as the sender so that B_NovoClick can tell a double click from the
    // buttons.
    connect(DBGrid1, &ui::DataGrid::recordDoubleClicked, this,
        [this] { ui::Application::guard([&] { B_NovoClick(DBGrid1); }); });

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* rodape = new QHBoxLayout(Panel2);
    SpeedButton1 = new QToolButton(Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Planilha de Liberação"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    rodape->addWidget(SpeedButton1);
    rodape->addStretch();
    clientLayout()->addWidget(Panel2);
    connect(SpeedButton1, &QToolButton::clicked, this,
        [this] { ui::Application::guard([&] { SpeedButton1Click(SpeedButton1); }); });

    DBLookupComboBox1->setFocus();
}

// DoDestroy is called here because virtual calls no longer reach this class once its destructor
// has finished. The global reference is cleared only if it still points to this window, so that a
// window created later keeps its own.
TF_LiberacaoPreco::~TF_LiberacaoPreco()
{
    DoDestroy();
    if (frame::F_LiberacaoPreco == this)
        frame::F_LiberacaoPreco = nullptr;
}

// Returns an invalid QVariant while the companies are closed or when the user has none. The
// const_cast is needed because FieldByName is not const; the field is only read.
QVariant TF_LiberacaoPreco::EmpresaSelecionada() const
{
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty())
        return {};
    return const_cast<db::Query&>(Q_Empresa).FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
}

// Without a parameters row for the company the answer is false, the same as for a value other than
// 1.
bool TF_LiberacaoPreco::TabelaPrecoDescentralizada() const
{
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty())
        return false;
    return const_cast<db::Query&>(Q_Parametros).FieldByName(QStringLiteral("tabela_preco_descentralizada")).AsInteger() == 1;
}

// The query finds the employee by the database user of the session. No such employee, a null or a
// 0 all mean no permission, and any other number grants it.
bool TF_LiberacaoPreco::PermiteForaDaFaixa()
{
    // Read again at each use, so that a changed permission holds at once.
    Q_PermissaoUsuario.Close();
    Q_PermissaoUsuario.Open();
    if (Q_PermissaoUsuario.IsEmpty())
        return false;
    const db::Field& permite = Q_PermissaoUsuario.FieldByName(QStringLiteral("PERMITE_PREC_FORA_FX_LIBERACAO"));
    return !permite.IsNull() && permite.AsFloat() != 0;
}

// To be called after each change of company: the parameter is read when the query opens, so a
// query left open would keep the values of the former company.
void TF_LiberacaoPreco::abreParametros()
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa")).setValue(EmpresaSelecionada());
    Q_Parametros.Open();
}

// Q_Empresa must be open before abreParametros, otherwise EmpresaSelecionada returns no company
// and the parameters come back empty.
void TF_LiberacaoPreco::FormCreate(QObject* Sender)
{
    TCF_LiberacaoPreco::FormCreate(Sender);
    F_LiberacaoPrecoDetalhe = ui::Application::instance().CreateForm<TF_LiberacaoPrecoDetalhe>(this);
    Q_Empresa.Open();
    abreParametros();
}

// The current company is set first because both the search and abreParametros read the selection.
// This replaces the parameters loaded in FormCreate, which belonged to whichever company came
// first in the list.
void TF_LiberacaoPreco::FormShow(QObject* Sender)
{
    TCF_LiberacaoPreco::FormShow(Sender);
    DBLookupComboBox1->setKeyValue(frame::GetEmpresaAtual());
    B_LocalizaClick(B_Localiza);
    abreParametros();
    DBLookupComboBox1->setFocus();
}

// The editor works on MainTable, so it is deleted here, while the window's members still exist.
// Left to Qt's parent cleanup, it would go only after they were destroyed. Deleting a null pointer
// does nothing.
void TF_LiberacaoPreco::FormDestroy(QObject* Sender)
{
    TCF_LiberacaoPreco::FormDestroy(Sender);
    delete F_LiberacaoPrecoDetalhe.data();
}

// Queries again even if the company is unchanged, which makes this the refresh of the list too.
// With no company the parameter is null, the comparison in the SQL matches nothing and the list is
// empty.
void TF_LiberacaoPreco::B_LocalizaClick(QObject* Sender)
{
    TCF_LiberacaoPreco::B_LocalizaClick(Sender);
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaSelecionada());
    MainTable.Open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(QObject*)
{
    B_LocalizaClick(B_Localiza);
    abreParametros();
}

// One handler serves the three buttons and the grid, told apart by Sender; another sender does
// nothing. A double click edits only while B_Altera is enabled, so it cannot get round a disabled
// button. All three actions receive MainTable and work on its current row or a new one.
void TF_LiberacaoPreco::B_NovoClick(QObject* Sender)
{
    if (!F_LiberacaoPrecoDetalhe)
        return;
    if (Sender == B_Novo)
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || (Sender == DBGrid1 && B_Altera->isEnabled()))
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui && B_Exclui->isEnabled())
        F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// Grid has to be set before the inherited handler runs, so that it finds this window's grid.
void TF_LiberacaoPreco::B_PrintClick(QObject* Sender)
{
    Grid = DBGrid1;
    TCF_LiberacaoPreco::B_PrintClick(Sender);
}

// The list is closed and reopened by each search and after the release sheet, so the formats are
// set again at every opening.
void TF_LiberacaoPreco::MainTableAfterOpen(db::Query& DataSet)
{
    TCF_LiberacaoPreco::MainTableAfterOpen(DataSet);
    aplicaFormatos();
}

// Prices show four decimals and the commission two: 12.5 appears with the decimals 5000 as a price
// and 50 as a commission. The names must be fields of kMainTable.
void TF_LiberacaoPreco::aplicaFormatos()
{
    const QString preco = QStringLiteral("##,###,##0.0000");
    for (const char* campo : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        formato(MainTable, campo, preco);
    formato(MainTable, "COMISSAO", QStringLiteral("##,###,##0.00"));
    DBGrid1->refresh();
}

// The ID is drawn from the sequence at the insert and not at the post, so a cancelled row leaves a
// gap in the numbers. The date is the server's with the time cut off: 14:35 becomes 00:00 of the
// same day. VENDA_LIBERADA gets an explicit 0 because kMainTable reads a null as 1.
void TF_LiberacaoPreco::MainTableAfterInsert(db::Query& DataSet)
{
    const auto campo = [&DataSet](const char* nome) -> db::Field& { return DataSet.FieldByName(QString::fromUtf8(nome)); };
    campo("ID_LIBERACAO_PRECO").setValue(frame::GetSequencial(QStringLiteral("TAROK_VEN.SQ_LIBERACAO_PRECO")));
    campo("CODIGO_EMPRESA").setValue(EmpresaSelecionada());
    campo("Data").setValue(QDateTime(frame::GetDataServidor().date(), QTime(0, 0)));
    campo("ALTERA_COMISSAO").setValue(0);
    campo("ALTERA_PRECO_CUSTO").setValue(0);
    campo("VENDA_LIBERADA").setValue(0);
    campo("Usuário Liberação").setValue(frame::GetUsuarioBanco());
    campo("REDE").setValue(0);

    // Under this one billing method a new release starts with the representative, client, table
    // and condition of the company's latest release. Otherwise, or if the company has no release
    // yet, those fields stay unfilled.
    if (frame::VarToStr(frame::GetConfiguracao(QStringLiteral("calculo_faturamento"))) != QLatin1String("METODO_C"))
        return;
    db::Query ultima;
    ultima.setSQL(kUltimaLiberacao);
    ultima.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaSelecionada());
    ultima.Open();
    if (ultima.IsEmpty())
        return;
    // Each key is copied together with its code and description, since the joined texts come from
    // the select and a new row has not been read from it. Product and prices are left for the user
    // to enter.
    for (const char* nome : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
             "CODIGO_ENTIDADE_REPRESENTANTE", "Representante", "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela",
             "Tabela Preço", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"})
        campo(nome).setValue(ultima.FieldByName(QString::fromUtf8(nome)).Value());
}

// A refusal leaves this handler as an exception, which keeps the row from being written.
void TF_LiberacaoPreco::MainTableBeforePost(db::Query& DataSet)
{
    AplicaRegrasLiberacao(*this, DataSet);
}

// The list is reopened as soon as the sheet function returns, so that function must wait until the
// sheet is done for its releases to show up. With no function registered the click merely rereads
// the list, for the company last searched.
void TF_LiberacaoPreco::SpeedButton1Click(QObject*)
{
    if (planilha())
        planilha()(*this);
    MainTable.Close();
    MainTable.Open();
}

void TF_LiberacaoPreco::DBGrid1TitleClick(int Column)
{
    CliqueTitulo(*DBGrid1, Column);
}

// Returns null when no list window exists or when the frame's reference holds a window of another
// class, so callers have to test the result.
TF_LiberacaoPreco* ListaLiberacaoPreco()
{
    return qobject_cast<TF_LiberacaoPreco*>(frame::F_LiberacaoPreco.data());
}

// The function is looked up at each click, so it can also be registered or replaced while a window
// is open.
void setPlanilhaLiberacao(PlanilhaLiberacao abre)
{
    planilha() = std::move(abre);
}

// Has to run before the frame first asks for this window. The constructor sets the frame's
// reference itself, so the factory only needs to return the widget.
void registerLiberacaoPreco()
{
    frame::setLiberacaoPrecoFactory(
        [](QWidget* owner) -> QWidget* { return ui::Application::instance().CreateForm<TF_LiberacaoPreco>(owner); });
}

} // namespace tarok::pricerelease
