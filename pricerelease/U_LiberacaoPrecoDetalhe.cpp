/*
 * Edits one price release straight on the list's MainTable, so no copy is kept here and the list
 * has to outlive the editor. Leaving a code field turns the typed code into its key and
 * description; the search buttons write a chosen code into the same field and run the same exit
 * handler. The steps feed each other: representative and client suggest a price table, the table
 * decides whether a payment condition and a minimum quantity apply, and these with the product
 * give the previous price. Apart from the record, the handlers share the commercial agreement
 * query, the visibility of Panel2 and the Ativo flag. A failed check shows a message and aborts,
 * so the later steps of that handler do not run.
 */
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "frame/FormatSettings.h"
#include "frame/Library.h"
#include "frame/Rotinas.h"
#include "frame/U_PesquisaGlobal5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/MessageService.h"
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include <QKeyEvent>

namespace tarok::pricerelease {

// The editor created last. The constructor sets it, and QPointer turns null by itself when that
// window is destroyed.
QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

namespace {

using ui::MessageKind;

// F3 in a key field clicks its search button while the button is enabled.
class TeclaF3 : public QObject {
public:
    // The edit is the filter's parent, so Qt deletes the filter with it and the constructor can
    // create one without keeping the pointer.
    TeclaF3(QWidget* edit, QToolButton* botao) : QObject(edit), m_botao(botao) { edit->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning true swallows the key. While the button is disabled, F3 goes on to the edit
        // like any other key.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3 && m_botao->isEnabled()) {
            m_botao->click();
            return true;
        }
        return false;
    }

private:
    // Not owned; it is read when F3 reaches the edit, so the button has to live as long as the
    // edit does.
    QToolButton* m_botao;
};

// A key of the record placed into a search text: its number, or nothing when it is empty.
QString numero(const db::Field& f)
{
    // Format 'f' with no decimals keeps a large key whole: 1234567 gives "1234567", where the
    // default format would give "1.23457e+06". An empty key gives empty text, so a caller that
    // places it unquoted into SQL must test the field first.
    return f.IsNull() ? QString() : QString::number(f.AsFloat(), 'f', 0);
}

// Only the head of a query: it ties the client to its situations but not yet to the payment
// conditions. SugereCondicaoPagamento appends the remaining tests, so the text must go on ending
// inside the WHERE clause.
const QStringList kCondicoesSugeridas = {
    QStringLiteral("SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO"),
    QStringLiteral("  FROM TAROK_FIN.CLIENTE C, TAROK_FIN.CONDICAO_SITUACAO S, TAROK_VEN.CONDICAO_PAGAMENTO P"),
    QStringLiteral(" Where C.Codigo_Cliente = :CLIENTE"),
    QStringLiteral("   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente"),
};

// The allowed-condition text's test on the table (its EXISTS), the table key as given.
QStringList restricaoDaTabela(const QString& tabela)
{
    // The pieces of SqlCondicaoPermitida are picked by position, here and in
    // SugereCondicaoPagamento and SpeedButton4Click. Adding, removing or moving a line of that
    // text means adjusting each of these indexes.
    QStringList l = SqlCondicaoPermitida.mid(6);
    // Given the parameter's own name, the replacement leaves the text as it was and the value is
    // bound later. Given a quoted number, it makes a text with no table parameter, as the search
    // window needs, since it receives SQL alone.
    for (QString& s : l)
        s.replace(QLatin1String(":SEQUENCIAL_TABELA_PRECO"), tabela);
    return l;
}

} // namespace

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(QWidget* owner)
    : TCF_LiberacaoPrecoDetalhe(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    setCaption(QStringLiteral("Detalhes da Liberação de Preço"));
    F_LiberacaoPrecoDetalhe = this;

    // Turns a typed entity code into ID_ENTIDADE, the key by which representatives and clients are
    // then found; entidade() binds it and opens it again for each lookup.
    Q_Entidade.setSQL({QStringLiteral("SELECT ID_ENTIDADE"), QStringLiteral("  FROM TAROK_VEN.ENTIDADE"),
        QStringLiteral(" WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE")});
    // The first half finds the client's own agreement with this representative and company. The
    // second finds agreements marked incluir_rede = 1 of a client whose cgc is this client's
    // cgc_matriz, so a branch also gets the terms of its head office. Both halves must return the
    // same two columns, which are read by name.
    qryAcordoComercial.setSQL({
        QStringLiteral("  select d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido"),
        QStringLiteral("    from tarok_ven.condicao_desconto d"),
        QStringLiteral("   where d.codigo_cliente       = :p_codigo_cliente"),
        QStringLiteral("     and d.codigo_representante = :p_codigo_representante"),
        QStringLiteral("     and d.codigo_empresa       = :p_codigo_empresa"),
        QStringLiteral("  union all"),
        QStringLiteral("  select d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido"),
        QStringLiteral("    from tarok_ven.condicao_desconto d,"),
        QStringLiteral("         tarok_fin.cliente c"),
        QStringLiteral("   where d.codigo_cliente = c.codigo_cliente"),
        QStringLiteral("     and d.incluir_rede   = 1"),
        QStringLiteral("     and d.codigo_representante = :p_codigo_representante"),
        QStringLiteral("     and d.codigo_empresa       = :p_codigo_empresa"),
        QStringLiteral("     and exists (select 1 from tarok_fin.cliente ci"),
        QStringLiteral("                  where ci.cgc_matriz  = c.cgc"),
        QStringLiteral("                    and ci.codigo_cliente = :p_codigo_cliente)"),
    });

    // Without a list there is no record to bind to. The window can still be built, but the first
    // call of registro() then throws.
    if (TF_LiberacaoPreco* lista = ListaLiberacaoPreco())
        ligaAoRegistro(&lista->MainTable);

    // The handlers are passed as member pointers because they are also called directly, by the
    // prefill, the searches and one another. None may therefore rely on having been reached by a
    // real focus change.
    const auto saida = [this](ui::DBEdit* edit, void (TF_LiberacaoPrecoDetalhe::*handler)(QObject*)) {
        edit->OnExit = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    saida(DBEdit3, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    saida(DBEdit1, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    saida(DBEdit5, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    saida(DBEdit6, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
    saida(DBEdit2, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
    saida(AdrockDBDateTimeEdit1, &TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit);
    saida(DBEdit9, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
    saida(DBEdit4, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);

    // A handler can end in ui::Abort() or in the exception of registro(), and Qt does not support
    // exceptions leaving a slot, so each click runs inside guard.
    const auto botao = [this](QToolButton* b, void (TF_LiberacaoPrecoDetalhe::*handler)(QObject*)) {
        connect(b, &QToolButton::clicked, this, [this, b, handler] { ui::Application::guard([&] { (this->*handler)(b); }); });
    };
    botao(SpeedButton2, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
    botao(SpeedButton8, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
    botao(SpeedButton3, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
    botao(SpeedButton4, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
    botao(SpeedButton1, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
    new TeclaF3(DBEdit3, SpeedButton2);
    new TeclaF3(DBEdit1, SpeedButton8);
    new TeclaF3(DBEdit5, SpeedButton3);
    new TeclaF3(DBEdit6, SpeedButton4);
    new TeclaF3(DBEdit2, SpeedButton1);
    AdrockDBCheckBox1->OnClick = [this](QObject* s) { AdrockDBCheckBox1Click(s); };
    cxDBCheckBox1->OnClick = [this](QObject* s) { cxDBCheckBox1Click(s); };
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe()
{
    // Called here rather than left to a base destructor because overrides of this class can still
    // be reached at this point; once this body ends, virtual calls go to the base versions.
    DoDestroy();
}

// Throws instead of returning null, so callers need no test of their own. The reference belongs to
// the list: fetch it again for each use and do not store it.
db::Query& TF_LiberacaoPrecoDetalhe::registro()
{
    TF_LiberacaoPreco* lista = ListaLiberacaoPreco();
    if (!lista)
        throw std::logic_error("TF_LiberacaoPrecoDetalhe: the price-release list is gone");
    return lista->MainTable;
}

// Names are read as UTF-8 because several carry accents, such as "Preço Anterior". The result is
// the live field of the shared record, so a later write shows through a reference already held.
db::Field& TF_LiberacaoPrecoDetalhe::campo(const char* nome)
{
    return registro().FieldByName(QString::fromUtf8(nome));
}

// Tells whether fields may be written now. Handlers that can also run while the record is only
// being browsed ask this before they clear or set anything.
bool TF_LiberacaoPrecoDetalhe::inserindoOuEditando()
{
    const db::DataSetState s = registro().State();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// A DBEdit is made read-only rather than disabled, so its text can still be focused and copied;
// other widgets have no such state and are disabled. The style sheet is replaced as a whole, so
// allowing editing also removes a colour set by HabilitaCondicao.
void TF_LiberacaoPrecoDetalhe::editavel(QWidget* w, bool sim)
{
    if (auto* edit = qobject_cast<ui::DBEdit*>(w))
        edit->setReadOnly(!sim);
    else
        w->setEnabled(sim);
    w->setStyleSheet(sim ? QString() : QStringLiteral("background-color: palette(button);"));
}

void TF_LiberacaoPrecoDetalhe::FormShow(QObject* Sender)
{
    TCF_LiberacaoPrecoDetalhe::FormShow(Sender);
    // The fields that identify a release are open only while it is being inserted. An existing
    // release keeps them locked along with their search buttons, which also stops F3.
    const bool novo = registro().State() == db::DataSetState::Insert;
    // The colours a former record's table or order screen gave the edits go with it.
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, AdrockDBDateTimeEdit1}) {
        e->setReadOnly(!novo);
        e->setStyleSheet(QString());
    }
    for (QToolButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(novo);
    // Has to come before the two check box calls, since marcaLiberaEdit does nothing while it is
    // false. FormClose sets it back, so clicks raised after that no longer touch the record or the
    // focus.
    Ativo = true;
    // No click happens on opening, so both handlers are called by hand to bring the edits they
    // govern into line with the record's marks.
    AdrockDBCheckBox1Click(AdrockDBCheckBox1);
    cxDBCheckBox1Click(cxDBCheckBox1);
    // The flag saved with the release decides here, as the price table itself is not read on
    // opening.
    MostraQuantidadePrevista(campo("VARIACAO_UNIDADE_VENDIDA").AsInteger() == 1);
    // Follows the resets above because the prefill writes into opened fields and reads DBEdit6's
    // read-only flag, and it then locks the fields again.
    if (!vLiberacaoTelaPedido.empty())
        PreencheDaTelaPedido();
    // A release tied to an order item can only be looked at when opened from the visible list.
    // With the list hidden the panels stay enabled, so the released price can be entered.
    const bool deUmPedido = ListaLiberacaoPreco() && ListaLiberacaoPreco()->isVisible() && !campo("SEQUENCIAL_ITEM_PEDIDO").IsNull();
    for (QFrame* p : {Panel1, Panel2, Panel3})
        p->setEnabled(!deUmPedido);
    // In Qt isEnabled() is also false under a disabled parent, so this test has to follow the
    // panel step.
    if (DBEdit3->isEnabled() && DBEdit3->isVisible())
        DBEdit3->setFocus();
    // Repeated after the prefill because an existing release runs none of the exit handlers that
    // would look the agreement up.
    MostraAcordoComercial(campo("CODIGO_REPRESENTANTE").Value(), campo("CODIGO_CLIENTE").Value(),
        ListaLiberacaoPreco() ? ListaLiberacaoPreco()->EmpresaSelecionada() : QVariant());
}

// Copies the first pending order entry into the record; the caller has checked that there is one.
// An existing release takes only the new released price. For a new one, each code is followed by a
// direct call of its exit handler, because setting a field from code leaves no edit, and the
// sequence matters: representative and client first, then table, then product.
void TF_LiberacaoPrecoDetalhe::PreencheDaTelaPedido()
{
    const TLiberacaoTelaPedido& p = vLiberacaoTelaPedido.front();
    if (registro().State() == db::DataSetState::Edit) {
        campo("Preço Liberado").setValue(p.PRECO_LIBERADO);
    } else if (registro().State() == db::DataSetState::Insert) {
        campo("CODIGO_EMPRESA").setValue(p.CODIGO_EMPRESA);
        // The order brings the entity code, as a clerk would type it, and not the representative's
        // key; the exit handler finds the key. The client below works the same way.
        campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(p.CODIGO_REPRESENTANTE);
        DBEdit3Exit(DBEdit3);
        campo("CODIGO_ENTIDADE_CLIENTE").setValue(p.CODIGO_CLIENTE);
        DBEdit1Exit(DBEdit1);
        campo("Número Tabela").setValue(p.NUMERO_TABELA);
        DBEdit5Exit(DBEdit5);
        campo("CODIGO_PRODUTO").setValue(p.CODIGO_PRODUTO);
        DBEdit2Exit(DBEdit2);
        campo("Preço Anterior").setValue(p.PRECO_ANTERIOR);
        campo("Preço Liberado").setValue(p.PRECO_LIBERADO);
        campo("Data").setValue(p.DATA);
        campo("COMISSAO").setValue(p.COMISSAO);
        campo("ALTERA_COMISSAO").setValue(p.ALTERA_COMISSAO);
        campo("PRECO_CUSTO_ANTERIOR").setValue(p.PRECO_CUSTO_ANTERIOR);
        campo("PRECO_CUSTO_LIBERADO").setValue(p.PRECO_CUSTO_LIBERADO);
        campo("ALTERA_PRECO_CUSTO").setValue(p.ALTERA_PRECO_CUSTO);
        campo("VENDA_LIBERADA").setValue(p.VENDA_LIBERADA);
        campo("LIBERADO_PRECO_FORA_ALCADA").setValue(p.LIBERADO_PRECO_FORA_ALCADA);
        campo("SEQUENCIAL_ITEM_PEDIDO").setValue(p.SEQUENCIAL_ITEM_PEDIDO);
        // DBEdit6 is read-only here when the table's exit handler found that the table takes no
        // condition, so the order's condition is left out instead of refilling the cleared fields.
        if (!DBEdit6->isReadOnly()) {
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(p.SEQUENCIAL_CONDICAO_PAGAMENTO);
            campo("CODIGO_CONDICAO_PAGAMENTO").setValue(p.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(DBEdit6);
        }
        // Looks the price up again now that table, product and condition are known. A price that
        // is found replaces the previous price, previous cost and VENDA_LIBERADA copied above; the
        // order's values stay only when none is found.
        AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        // isVisibleTo asks whether the panel would show together with this window, so the answer
        // holds even while the window itself is not on screen yet. A quantity is stored only for a
        // table that uses one.
        if (Panel2->isVisibleTo(this))
            campo("PESO_MINIMO_LIBERACAO").setValue(p.PESO_MINIMO_LIBERACAO);
        DBEdit9Exit(DBEdit9);
        DBEdit4Exit(DBEdit4);
        B_Novo->setEnabled(false);
    }
    // The order screen decides everything but the released price and the forced sale.
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, AdrockDBDateTimeEdit1})
        editavel(e, false);
    for (QToolButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(false);
}

void TF_LiberacaoPrecoDetalhe::FormClose(QObject* Sender, ui::TCloseAction& Action)
{
    TCF_LiberacaoPrecoDetalhe::FormClose(Sender, Action);
    Ativo = false;
}

// Resolves a representative or a client in three steps: typed code to ID_ENTIDADE, that to the key
// in tabela, and then the trade name. zeroConsulta decides about code 0: for the representative
// (false) it counts as empty and clears key and name, while for the client (true) it is looked up
// like any other code.
void TF_LiberacaoPrecoDetalhe::entidade(const char* campoCodigo, const char* tabela, const char* campoChave,
    const char* naoCadastrado, ui::DBEdit* edit, const char* nomeInativo, bool zeroConsulta)
{
    const db::Field& codigo = campo(campoCodigo);
    // Compared through QByteArray because == on two char pointers would compare addresses and not
    // text.
    const bool cliente = QByteArray(campoChave) == "CODIGO_CLIENTE";
    const char* campoNome = cliente ? "Cliente" : "Representante";
    if (codigo.IsNull() || (!zeroConsulta && codigo.AsFloat() == 0)) {
        // An emptied code takes its key and its name with it: the release saved is the one
        // shown, naming no one there.
        if (inserindoOuEditando())
            for (const char* c : {campoChave, campoNome})
                if (!campo(c).IsNull())
                    campo(c).Clear();
        return;
    }
    // With no change reported in the record, key and name are left as they stand and the queries
    // are spared.
    if (!frame::RegistroAlterado(&registro()))
        return;
    Q_Entidade.Close();
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(codigo.AsFloat());
    Q_Entidade.Open();
    // An unknown code goes on as ID 0, so one message serves both a code without an entity and an
    // entity that is not in tabela.
    const double chave = Q_Entidade.IsEmpty() ? 0.0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    const QVariant achado = frame::BuscaValor(QString::fromUtf8(tabela), QString::fromUtf8(campoChave),
        QStringLiteral("ID_ENTIDADE"), QString(), chave);
    // Written even when null, and before the message, so the key of the former code cannot remain
    // beside a code that was not found.
    campo(campoChave).setValue(achado);
    if (achado.isNull()) {
        ui::MessageDlg(QString::fromUtf8(naoCadastrado), MessageKind::Warning, ui::mbOK);
        edit->setFocus();
        ui::Abort();
    }
    campo(campoNome)
        .setValue(frame::VarToStr(frame::BuscaValor(QStringLiteral("TAROK_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
            QStringLiteral("ID_ENTIDADE"), QString(), chave)));
    // Client code 0 is exempt from the activity check. A representative with code 0 has already
    // returned above, so that side needs no test for it.
    if ((!cliente || codigo.AsFloat() != 0) && frame::EntidadeAtiva(chave) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                           .arg(QLatin1String(nomeInativo)),
            MessageKind::Error, ui::mbOK);
        ui::Abort();
    }
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(QObject*)
{
    entidade("CODIGO_ENTIDADE_REPRESENTANTE", "TAROK_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "Representante não cadastrado!",
        DBEdit3, "Agente", false);
    AtualizaTabelaCondicao();
    // The step before may have shown the table value with the agreement of the former
    // representative; this looks the agreement up for the current keys and shows the value again.
    MostraAcordoComercial(campo("CODIGO_REPRESENTANTE").Value(), campo("CODIGO_CLIENTE").Value(),
        ListaLiberacaoPreco()->EmpresaSelecionada());
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(QObject*)
{
    // The last argument makes client code 0 a real code to look up, unlike the representative's.
    entidade("CODIGO_ENTIDADE_CLIENTE", "TAROK_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente não cadastrado!", DBEdit1, "Cliente", true);
    AtualizaTabelaCondicao();
    MostraAcordoComercial(campo("CODIGO_REPRESENTANTE").Value(), campo("CODIGO_CLIENTE").Value(),
        ListaLiberacaoPreco()->EmpresaSelecionada());
}

// Runs once both codes are given. The sequence is fixed: the condition search is bound to the
// table just suggested, and the previous price depends on both.
void TF_LiberacaoPrecoDetalhe::AtualizaTabelaCondicao()
{
    if (campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() || campo("CODIGO_ENTIDADE_CLIENTE").IsNull())
        return;
    SugereTabelaPreco();
    SugereCondicaoPagamento();
    relePrecoAnterior();
}

void TF_LiberacaoPrecoDetalhe::relePrecoAnterior()
{
    // A product typed before the table or the condition it is priced by takes its previous
    // price from them once they are given, as one typed after them does: the order the
    // fields are filled in changes nothing saved.
    if (campo("SEQUENCIAL_PRODUTO").IsNull())
        return;
    // The handler ignores its sender, so null will do. It changes the record only during an
    // insert, while the value shown below is refreshed in any state.
    AdrockDBDateTimeEdit1Exit(nullptr);
    mostraValorTabelaDoAcordo();
}

void TF_LiberacaoPrecoDetalhe::mostraValorTabelaDoAcordo()
{
    // The agreement is looked up once a representative and a client are both given; before
    // that there is none, and the table value is the previous price with no discount. Its
    // lookup shows the value again when it comes.
    if (!qryAcordoComercial.Active()) {
        MostraValorTabela(QVariant(), QVariant(), campo("Preço Anterior").Value());
        return;
    }
    MostraValorTabela(qryAcordoComercial.FieldByName(QStringLiteral("DESCONTO_ACRESCIDO")).Value(),
        qryAcordoComercial.FieldByName(QStringLiteral("DESCONTO_FIXO")).Value(), campo("Preço Anterior").Value());
}

// Looks for a table in two stages. The client's own tables come first, and the first row is taken;
// only if the record still has no table number are the representative's tables tried, and one of
// those is taken only when it is the sole one.
void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco()
{
    const bool porEmpresa = ListaLiberacaoPreco()->TabelaPrecoDescentralizada();
    const auto sugere = [this](db::Query& q) {
        campo("SEQUENCIAL_TABELA_PRECO").setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
        campo("Número Tabela").setValue(q.FieldByName(QStringLiteral("Numero_Tabela")).Value());
        campo("Tabela Preço").setValue(q.FieldByName(QStringLiteral("Descricao")).Value());
    };
    {
        QStringList l{QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO,"), QStringLiteral("       T.Numero_Tabela,"),
            QStringLiteral("       T.Descricao,"), QStringLiteral("       T.TIPO_QTDE_NEGOCIADA,"),
            QStringLiteral("       T.VARIACAO_UNIDADE_VENDIDA"), QStringLiteral("  FROM TAROK_FIN.CLIENTE_TABELA_PRECO C"),
            QStringLiteral("     , TAROK_VEN.TABELA_PRECO T"), QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CLIENTE"),
            QStringLiteral("   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "), QStringLiteral("   AND T.CANCELADO <> 1")};
        if (porEmpresa)
            l << QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        // Brings the client's default table to the top. NVL turns a missing mark into 0, because
        // Oracle sorts nulls first in descending order: of two tables marked null and 1, the one
        // marked 1 must be read first.
        l << QStringLiteral(" ORDER BY NVL(C.PADRAO,0) DESC");
        db::Query q;
        q.setSQL(UmaLargura(l));
        q.ParamByName(QStringLiteral("CLIENTE")).setValue(campo("CODIGO_CLIENTE").Value());
        // The parameter exists only when the company test was added to the text, so its absence is
        // normal and means there is no company to bind.
        if (db::Param* p = q.FindParam(QStringLiteral("CODIGO_EMPRESA")))
            p->setValue(campo("CODIGO_EMPRESA").Value());
        q.Open();
        if (!q.IsEmpty())
            sugere(q);
    }
    // A table number that was in the record before also stops the second stage, so the
    // representative's table does not replace it.
    if (!campo("Número Tabela").IsNull() || campo("CODIGO_REPRESENTANTE").IsNull())
        return;
    // COUNT(1) over() puts the total on every row, so the first row tells enough: with two tables
    // it reads 2 and nothing is suggested, since neither is the obvious choice.
    QStringList l{QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO,"), QStringLiteral("       T.Numero_Tabela,"),
        QStringLiteral("       T.Descricao,"), QStringLiteral("       COUNT(1) over() qtde_tabela,"),
        QStringLiteral("        T.TIPO_QTDE_NEGOCIADA,"), QStringLiteral("        T.VARIACAO_UNIDADE_VENDIDA"),
        QStringLiteral("  FROM TAROK_VEN.TABELA_PRECO T"), QStringLiteral("     , TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP"),
        QStringLiteral(" WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE"),
        QStringLiteral("   AND T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO "), QStringLiteral("   AND T.CANCELADO <> 1")};
    if (porEmpresa)
        l << QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    db::Query q;
    q.setSQL(l);
    q.ParamByName(QStringLiteral("REPRESENTANTE")).setValue(campo("CODIGO_REPRESENTANTE").Value());
    if (db::Param* p = q.FindParam(QStringLiteral("CODIGO_EMPRESA")))
        p->setValue(campo("CODIGO_EMPRESA").Value());
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("qtde_tabela")).AsInteger() == 1)
        sugere(q);
}

// Suggests the only permitted condition or, when their number is not one, a condition of the
// client's principal situation. With three permitted and one of them principal, the first query is
// passed over and the second supplies it. When neither gives a row, the condition in the record
// stays.
void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento()
{
    const auto consulta = [this](bool principal) {
        QStringList l = kCondicoesSugeridas;
        if (principal)
            l << QStringLiteral("   AND S.PRINCIPAL = 1");
        l << SqlCondicaoPermitida.mid(4, 1) << restricaoDaTabela(QStringLiteral(":SEQUENCIAL_TABELA_PRECO"));
        auto q = std::make_unique<db::Query>();
        q->setSQL(l);
        q->ParamByName(QStringLiteral("CLIENTE")).setValue(campo("CODIGO_CLIENTE").Value());
        q->ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsString(campo("SEQUENCIAL_TABELA_PRECO").AsString());
        q->Open();
        return q;
    };
    // The suggestion query returns only code and description, so the key that is saved has to be
    // looked up from the code.
    const auto toma = [this](db::Query& q) {
        const QVariant codigo = q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value();
        campo("CODIGO_CONDICAO_PAGAMENTO").setValue(codigo);
        campo("Condição Pagamento").setValue(q.FieldByName(QStringLiteral("DESCRICAO")).Value());
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(frame::BuscaValor(QStringLiteral("TAROK_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo));
    };
    auto todas = consulta(false);
    if (todas->RecordCount() == 1) {
        toma(*todas);
        return;
    }
    auto principal = consulta(true);
    if (!principal->IsEmpty())
        toma(*principal);
}

// Leaves the query open only after a lookup with both keys, and mostraValorTabelaDoAcordo relies
// on that: closed means no agreement was looked up. Closing first also drops the former client's
// discount when one of the keys is now missing.
void TF_LiberacaoPrecoDetalhe::MostraAcordoComercial(const QVariant& representante, const QVariant& cliente, const QVariant& empresa)
{
    qryAcordoComercial.Close();
    AcordoComercial->hide();
    // A null key converts to 0, so this stops for missing and zero keys alike.
    if (representante.toDouble() == 0 || cliente.toDouble() == 0)
        return;
    qryAcordoComercial.ParamByName(QStringLiteral("p_codigo_cliente")).setAsInteger(cliente.toLongLong());
    qryAcordoComercial.ParamByName(QStringLiteral("p_codigo_representante")).setAsInteger(representante.toLongLong());
    qryAcordoComercial.ParamByName(QStringLiteral("p_codigo_empresa")).setAsInteger(empresa.toLongLong());
    qryAcordoComercial.Open();
    AcordoComercial->setVisible(!qryAcordoComercial.IsEmpty());
    const db::Field& fixo = qryAcordoComercial.FieldByName(QStringLiteral("desconto_fixo"));
    const db::Field& acrescido = qryAcordoComercial.FieldByName(QStringLiteral("desconto_acrescido"));
    dblblDescontoFixo->setText(fixo.IsNull() ? QString() : frame::FormatFloat(QStringLiteral("##0.00"), fixo.AsFloat()));
    chkDescontoAcrescido->setChecked(acrescido.AsInteger() == 1);
    MostraValorTabela(acrescido.Value(), fixo.Value(), campo("Preço Anterior").Value());
}

// Computes a figure for display; nothing is saved. With a previous price of 10.55, a discount of 3
// and the mark set, 10.55 - 0.3165 = 10.2335 is rounded to 10.23 and shown as 10.2300; without the
// mark the label shows 10.5500. Null arguments count as 0, meaning no discount.
void TF_LiberacaoPrecoDetalhe::MostraValorTabela(const QVariant& acrescido, const QVariant& descontoFixo, const QVariant& anterior)
{
    const double a = anterior.toDouble();
    const double d = descontoFixo.toDouble();
    const double valor = acrescido.toInt() == 1 ? frame::ArredondaDecimais(2, a - a * d / 100) : a;
    lblVlrValorTabela->setText(frame::FormatFloat(QStringLiteral("##,###,##0.0000"), valor));
}

// Works from the text of the edit, not the field. Empty text, "0" or an unchanged record leaves
// table, condition and price as they are.
void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(QObject*)
{
    const QString texto = DBEdit5->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0") || !frame::RegistroAlterado(&registro()))
        return;
    db::Query q;
    q.setSQL({QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) "
                             "VARIACAO_UNIDADE_VENDIDA"),
        QStringLiteral("  FROM TAROK_VEN.TABELA_PRECO"), QStringLiteral(" WHERE NUMERO_TABELA  = :NUMERO_TABELA")});
    if (ListaLiberacaoPreco()->TabelaPrecoDescentralizada())
        q.addSQL(QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA "));
    q.ParamByName(QStringLiteral("NUMERO_TABELA")).setAsString(texto);
    if (db::Param* p = q.FindParam(QStringLiteral("CODIGO_EMPRESA")))
        p->setValue(campo("CODIGO_EMPRESA").Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Tabela de preço não cadastrada!"), MessageKind::Warning, ui::mbOK);
        DBEdit5->setFocus();
        ui::Abort();
    }
    campo("SEQUENCIAL_TABELA_PRECO").setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
    campo("Tabela Preço").setValue(q.FieldByName(QStringLiteral("DESCRICAO")).Value());
    // Tables of price type "UN" take no payment condition. This and the quantity step must precede
    // the price lookup, which reads the condition and the quantity that they may clear.
    HabilitaCondicao(q.FieldByName(QStringLiteral("TIPO_PRECO")).AsString() != QLatin1String("UN"));
    MostraQuantidadePrevista(q.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).AsInteger() == 1);
    relePrecoAnterior();
}

// Besides locking the edit and its search, disabling empties code, description and key together,
// so the release does not keep a condition its table has no use for. The read-only flag set here
// is what the prefill later tests.
void TF_LiberacaoPrecoDetalhe::HabilitaCondicao(bool habilitado)
{
    if (!habilitado) {
        // Fields cannot be cleared while the record is only browsed, so editing is started first.
        if (registro().State() == db::DataSetState::Browse)
            registro().Edit();
        for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            campo(c).Clear();
    }
    DBEdit6->setReadOnly(!habilitado);
    DBEdit6->setStyleSheet(habilitado ? QString() : QStringLiteral("background-color: palette(window);"));
    SpeedButton4->setEnabled(habilitado);
}

// Shows or hides the quantity panel and stores the choice in the record, where FormShow finds it
// on the next opening. Hiding also clears the quantity, so a value nobody can see is not saved.
// Outside insert and edit only the panel changes.
void TF_LiberacaoPrecoDetalhe::MostraQuantidadePrevista(bool varia)
{
    Panel2->setVisible(varia);
    if (!varia && inserindoOuEditando())
        campo("PESO_MINIMO_LIBERACAO").Clear();
    if (inserindoOuEditando())
        campo("VARIACAO_UNIDADE_VENDIDA").setValue(varia ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(QObject*)
{
    if (campo("CODIGO_CONDICAO_PAGAMENTO").IsNull()) {
        // An emptied condition takes its key with it: the release no longer names one.
        campo("CODIGO_CONDICAO_PAGAMENTO").Clear();
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        relePrecoAnterior();
        return;
    }
    const QString texto = DBEdit6->text().trimmed();
    if (!texto.isEmpty() && texto != QLatin1String("0") && frame::RegistroAlterado(&registro())) {
        const QVariant chave = frame::BuscaValor(QStringLiteral("TAROK_VEN.CONDICAO_PAGAMENTO"),
            QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), texto);
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(chave);
        campo("Condição Pagamento").setValue(frame::BuscaValor(QStringLiteral("TAROK_VEN.CONDICAO_PAGAMENTO"),
            QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), chave));
    }
    // Runs even when the condition itself was not retyped, since the client or the table may have
    // changed since it was chosen. A refusal empties all three condition fields before aborting.
    if (!CondicaoPermitida(campo("CODIGO_CLIENTE").Value(), campo("SEQUENCIAL_TABELA_PRECO").Value(),
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
        ui::MessageDlg(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            MessageKind::Warning, ui::mbOK);
        for (const char* c : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"})
            campo(c).Clear();
        ui::Abort();
    }
    relePrecoAnterior();
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(QObject* Sender)
{
    const QString texto = DBEdit2->text().trimmed();
    if (!texto.isEmpty()) {
        const QVariant chave = frame::BuscaValor(QStringLiteral("TAROK_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
            QStringLiteral("CODIGO_PRODUTO"), QString(), texto);
        // A null result is stored before the message, so the former product's key does not stay
        // beside an unknown code.
        campo("SEQUENCIAL_PRODUTO").setValue(chave);
        if (chave.isNull()) {
            ui::MessageDlg(QStringLiteral("Produto não cadastrado!"), MessageKind::Warning, ui::mbOK);
            DBEdit2->setFocus();
            ui::Abort();
        }
        campo("Produto").setValue(frame::BuscaValor(QStringLiteral("TAROK_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), chave));
    }
    // Also reached with an empty product code, since the lookup itself decides whether a price can
    // be found.
    AdrockDBDateTimeEdit1Exit(Sender);
    mostraValorTabelaDoAcordo();
}

// The one place where the previous price is looked up; the exits of table, condition and product
// all lead here. It acts only on a release being inserted, so an existing one keeps the previous
// price it was saved with.
void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(QObject*)
{
    if (registro().State() != db::DataSetState::Insert)
        return;
    // The quantity counts only while its panel applies and it is filled in; otherwise the lookup
    // gets 0.
    const double unidade = Panel2->isVisibleTo(this) && !campo("PESO_MINIMO_LIBERACAO").IsNull() ? campo("PESO_MINIMO_LIBERACAO").AsFloat() : 0;
    const auto preco = BuscaPrecoAnterior(campo("SEQUENCIAL_TABELA_PRECO").Value(), campo("SEQUENCIAL_PRODUTO").Value(),
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(), unidade, true);
    // With no price found, the values already in the record stay.
    if (!preco)
        return;
    campo("Preço Anterior").setValue(preco->preco);
    campo("PRECO_CUSTO_ANTERIOR").setValue(preco->precoCusto);
    // Null is kept apart because toInt() would turn it into 0, a definite answer where there was
    // none.
    campo("VENDA_LIBERADA").setValue(preco->vendaLiberada.isNull() ? QVariant() : QVariant(preco->vendaLiberada.toInt()));
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(QObject* Sender)
{
    AdrockDBDateTimeEdit1Exit(Sender);
}

// Only warns: it neither aborts nor changes the price, so the clerk can move on. Reductions alone
// are checked; from 100 to 90 is tested against the ranges, while 100 to 100 or 110 returns at
// once. An empty previous price counts as 0.
void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(QObject*)
{
    const double anterior = campo("Preço Anterior").IsNull() ? 0 : campo("Preço Anterior").AsFloat();
    const double liberado = campo("Preço Liberado").AsFloat();
    if (!(anterior > liberado))
        return;
    // The permission is passed as a function, so it is read only if the check asks for it, and
    // with its value at that moment.
    const VerificacaoFaixa r =
        VerificaFaixaLiberacao(anterior, liberado, [] { return ListaLiberacaoPreco()->PermiteForaDaFaixa(); });
    if (!r.aceita)
        ui::MessageDlg(r.recusa, MessageKind::Warning, ui::mbOK);
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(QObject*)
{
    marcaLiberaEdit(*AdrockDBCheckBox1, *DBEdit7, "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(QObject*)
{
    marcaLiberaEdit(*cxDBCheckBox1, *DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// Ties an edit to its mark. Marking enables the edit and moves the focus there; unmarking disables
// it and stores 0, so an amount entered earlier is not saved without its mark.
void TF_LiberacaoPrecoDetalhe::marcaLiberaEdit(ui::DBCheckBox& marca, ui::DBEdit& edit, const char* nomeCampo)
{
    if (!Ativo)
        return;
    const bool marcado = marca.isChecked();
    edit.setEnabled(marcado);
    if (marcado)
        edit.setFocus();
    else if (inserindoOuEditando())
        campo(nomeCampo).setValue(0);
}

// Makes a search equal to typing: the chosen code goes into the field and the field's own exit
// handler validates it and fills in the rest. Closing the search without a choice leaves the
// record untouched.
void TF_LiberacaoPrecoDetalhe::pesquisa(ui::DBEdit* edit, const QString& sql, int resultado, int coluna, int operador,
    const char* nomeCampo, void (TF_LiberacaoPrecoDetalhe::*saida)(QObject*))
{
    edit->setFocus();
    const QVariant escolhido = frame::F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, frame::pgWordSearch, QString());
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (registro().State() == db::DataSetState::Browse)
        registro().Edit();
    campo(nomeCampo).setValue(escolhido);
    // The exits of table, condition and product read the edit's text, so the edit must show the
    // chosen code before the handler runs.
    edit->Reset();
    (this->*saida)(edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(QObject*)
{
    pesquisa(DBEdit3,
        QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM TAROK_VEN.V_ENTIDADE E, "
                       "TAROK_FIN.REPRESENTANTE R WHERE E.ID_ENTIDADE = R.ID_ENTIDADE"),
        1, 2, 3, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(QObject*)
{
    // Before a representative is given the clerk may pick any client that has one: the
    // client's lookup takes it, and the representative is chosen after it.
    const db::Field& representante = campo("CODIGO_REPRESENTANTE");
    // The trailing space belongs to the fragment, because the query has none between %1 and AND.
    // Representative 15 gives "AND CR.CODIGO_REPRESENTANTE = 15 AND C.ID_ENTIDADE", and an empty
    // fragment leaves "AND C.ID_ENTIDADE" directly after the join.
    const QString doRepresentante =
        representante.IsNull() ? QString() : QStringLiteral("AND CR.CODIGO_REPRESENTANTE = ") + numero(representante) + u' ';
    pesquisa(DBEdit1,
        QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
                       "E.CPF_CNPJ \"CNPJ\" FROM TAROK_FIN.CLIENTE C, TAROK_FIN.CLIENTE_REPRESENTANTE CR, TAROK_VEN.V_ENTIDADE E "
                       "WHERE CR.Codigo_Cliente = C.CODIGO_CLIENTE %1AND C.ID_ENTIDADE = E.ID_ENTIDADE "
                       "ORDER BY E.FANTASIA")
            .arg(doRepresentante),
        1, 2, 3, "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

// Stops a search whose SQL needs a key not given yet and sends the clerk to the field to fill. The
// key is placed unquoted into the text, so an empty one would leave a comparison with nothing on
// its right side.
void TF_LiberacaoPrecoDetalhe::exigeAntesDaPesquisa(const char* nomeCampo, ui::DBEdit* edit, const char* aviso)
{
    if (!campo(nomeCampo).IsNull())
        return;
    ui::MessageDlg(QString::fromUtf8(aviso), MessageKind::Warning, ui::mbOK);
    edit->setFocus();
    ui::Abort();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(QObject*)
{
    exigeAntesDaPesquisa("CODIGO_REPRESENTANTE", DBEdit3, "Informe o Representante antes de pesquisar as Tabelas de Preço!");
    QString sql = QStringLiteral("SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\" FROM TAROK_VEN.TABELA_PRECO T, "
                                 "TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO "
                                 "AND TP.CODIGO_REPRESENTANTE = %1   AND T.CANCELADO <> 1")
                      .arg(numero(campo("CODIGO_REPRESENTANTE")));
    // The same company rule as in the suggestion and in DBEdit5Exit, so the search does not offer
    // a table that its exit handler would then refuse.
    if (ListaLiberacaoPreco()->TabelaPrecoDescentralizada())
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = ") + QString::number(ListaLiberacaoPreco()->EmpresaSelecionada().toLongLong());
    pesquisa(DBEdit5, sql, 1, 1, 3, "Número Tabela", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(QObject*)
{
    QStringList l{QStringLiteral("SELECT DISTINCT P.descricao \"Descrição\", P.Codigo_Condicao_Pagamento \"Código\""),
        SqlCondicaoPermitida[1], SqlCondicaoPermitida[2], SqlCondicaoPermitida[3]};
    // Both keys are put in quotes, so the statement stays well formed when client or table is
    // still empty; that is why this search demands no field beforehand.
    l[2].replace(QLatin1String(":CODIGO_CLIENTE"), u'\'' + numero(campo("CODIGO_CLIENTE")) + u'\'');
    l << SqlCondicaoPermitida[4] << restricaoDaTabela(u'\'' + numero(campo("SEQUENCIAL_TABELA_PRECO")) + u'\'');
    // The description is the first column here and the code the second, hence result column 2
    // where the other searches pass 1.
    pesquisa(DBEdit6, l.join(u'\n'), 2, 1, 3, "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(QObject*)
{
    // The product list is limited to items priced in the chosen table, so the table must be known
    // first.
    exigeAntesDaPesquisa("SEQUENCIAL_TABELA_PRECO", DBEdit5, "Informe a Tabela de Preço antes de pesquisar os Produtos!");
    pesquisa(DBEdit2,
        QStringLiteral("SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM TAROK_VEN.PRODUTO P WHERE EXISTS "
                       "(SELECT 1 FROM TAROK_VEN.ITEM_PRECO I WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND "
                       "I.SEQUENCIAL_TABELA_PRECO = %1)")
            .arg(numero(campo("SEQUENCIAL_TABELA_PRECO"))),
        1, 2, 1, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

} // namespace tarok::pricerelease
