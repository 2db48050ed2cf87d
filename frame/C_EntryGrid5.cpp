/*
 * Runs a list window over one query: the constructor lays out the tool bar and a popup menu whose
 * items click the matching buttons, so both ways in end in the same virtual handler. Showing the
 * window loads the user's rights and opens MainTable; the table's open, post and delete events
 * then bring the buttons into line with the rights and the records present. Filtering copies the
 * kept criteria into a temporary filter window and back, and printing hands the grid or view to a
 * listing. A title click rewrites the query's ORDER BY part and opens it again.
 */
#include "frame/C_EntryGrid5.h"
#include "frame/ClausulaSql.h"
#include "frame/DireitosUsuario.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_FiltroGlobal2.h"
#include "frame/U_Listagem5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include <stdexcept>

namespace tarok::frame {

namespace {

using i18n::Texts3;

QWidget* divisor(const QString& name, int width, QToolBar* bar)
{
    auto* w = new QWidget(bar);
    w->setObjectName(name);
    w->setFixedWidth(width);
    bar->addWidget(w);
    return w;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner)
    : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setCaption(QStringLiteral("EntryGrid5"));
    resize(619, 323);
    CentreOnScreen = true;
    KeyPreview = false;

    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = addToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"));
    B_Exclui = addToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"));
    Template_Separator1 = divisor(QStringLiteral("Template_Separator1"), 5, ToolBar1);
    Template_Separator2 = divisor(QStringLiteral("Template_Separator2"), 8, ToolBar1);
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                               QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = addToolButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                         QStringLiteral("Localiza um registro"));
    setToolButtonVisible(B_Pesquisa_Principal, false); // only a descendant shows it
    B_Filtro = addToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = addToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = divisor(QStringLiteral("Template_Separator3"), 8, ToolBar1);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The item clicks its button instead of calling the handler, so a disabled button also blocks
    // its menu entry and shortcut. The button pointer is captured by value, which means the button
    // must be created before its item.
    auto item = [this](const char* name, const QString& caption, const QKeySequence& shortcut, QToolButton* button) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        PopupMenu1->addAction(action);
        addShortcutAction(action);
        connect(action, &QAction::triggered, this, [button] { ui::Application::guard([button] { button->click(); }); });
        return action;
    };
    auto separador = [this](const char* name) {
        QAction* s = PopupMenu1->addSeparator();
        s->setParent(this);
        s->setObjectName(QLatin1String(name));
        return s;
    };
    Novo1 = item("Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = item("Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = item("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    N1 = separador("N1");
    Filtro1 = item("Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = item("Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    N2 = separador("N2");
    Sair1 = item("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The handler pointers name this class, but a call through a pointer to a virtual method still
    // reaches a descendant's override. That is how its B_NovoClick runs without a new connection.
    auto botao = [this](QToolButton* button, void (TF_EntryGrid5::*handler)(QObject*)) {
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { ui::Application::guard([&] { (this->*handler)(button); }); });
    };
    botao(B_Novo, &TF_EntryGrid5::B_NovoClick);
    botao(B_Altera, &TF_EntryGrid5::B_AlteraClick);
    botao(B_Exclui, &TF_EntryGrid5::B_ExcluiClick);
    botao(B_Localiza, &TF_EntryGrid5::B_LocalizaClick);
    botao(B_Filtro, &TF_EntryGrid5::B_FiltroClick);
    botao(B_Print, &TF_EntryGrid5::B_PrintClick);
    botao(B_Sair, &TF_EntryGrid5::B_SairClick);

    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // The callbacks call virtual methods when the event comes, not now, so a descendant's
    // overrides run even though its own constructor has not started at this point.
    MainTable.AfterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable.AfterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable.AfterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };

    PreparaCriterios(Q_Criterio_Filtro2, Upd_Criterio);

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender, ui::TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };

    criaTraducao();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The descendant's part is already gone, so virtual calls made from here stop at this class's
    // versions. The members, MainTable among them, still exist until this body ends.
    DoDestroy();
}

// The texts come in the order Portuguese, Spanish, English. The names repeat the object names
// given in the constructor, so a renamed button or item has to be changed in both places.
void TF_EntryGrid5::criaTraducao()
{
    auto& t = siLang_F_EntryGrid5;
    // Gives a button and its menu item the same caption; nullptr stands for a button with no item
    // in PopupMenu1.
    const auto par = [&t](const char* botao, const char* item, const Texts3& textos) {
        t.addProperty(QLatin1String(botao), "text", textos);
        if (item)
            t.addProperty(QLatin1String(item), "text", textos);
    };
    par("B_Novo", "Novo1", {"&Novo", "&Nuevo", "&New"});
    par("B_Altera", "Altera1", {"&Altera", "&Edita", "&Edit"});
    par("B_Exclui", "Exclui1", {"&Exclui", "&Borra", "&Delete"});
    par("B_Localiza", nullptr, {"&Localiza", "En&contra", "&Find"});
    par("B_Pesquisa_Principal", nullptr, {"&Pesquisa", "", ""});
    par("B_Filtro", "Filtro1", {"&Filtro", "&Filtro", "&Filter"});
    par("B_Print", "Imprime1", {"&Imprime", "&Imprime", "&Print"});
    par("B_Sair", "Sair1", {"&Sair", "&Salir", "E&xit"});
    t.addDesignProperty(QString(), "windowTitle", {"EntryGrid5", "EntryGrid5", ""});
    t.addString(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});

    using ui::MessageKind;
    t.addMessageText(MessageKind::Confirmation, {"Confirmação", "", "Confirm"});
    t.addMessageText(MessageKind::Error, {"Erro", "Error", "Error"});
    t.addMessageText(MessageKind::Information, {"Informação", "Informacíon", "Information"});
    t.addMessageText(MessageKind::Warning, {"Advertência", "", "Warning"});
    t.addMessageButton(ui::mbAbort, {"&Aborta", "", "&Abort"});
    t.addMessageButton(ui::mbAll, {"&All", "", "&All"});
    t.addMessageButton(ui::mbCancel, {"Cancela", "Cancela", "Cancel"});
    t.addMessageButton(ui::mbHelp, {"&Help", "", "&Help"});
    t.addMessageButton(ui::mbIgnore, {"&Ignore", "", "&Ignore"});
    t.addMessageButton(ui::mbNo, {"&Não", "&No", "&No"});
    t.addMessageButton(ui::mbNoToAll, {"N&o to All", "", "N&o to All"});
    t.addMessageButton(ui::mbOK, {"OK", "OK", "OK"});
    t.addMessageButton(ui::mbRetry, {"&Retry", "", "&Retry"});
    t.addMessageButton(ui::mbYes, {"&Sim", "&Si", "&Yes"});
    t.addMessageButton(ui::mbYesToAll, {"Yes to &All", "", "Yes to &All"});
    if (DataModule_Library)
        t.connectTo(&DataModule_Library->siLangDispatcher_Main);
}

void TF_EntryGrid5::FormCreate(QObject*)
{
    EntryGridCriado = true;
}

void TF_EntryGrid5::FormShow(QObject*)
{
    NomeFormAtivo = Name();
    Q_Criterio_Filtro2.Open();
    ui::Application::instance().ProcessMessages();
    // The rights have to be in place before MainTable.Open, because its AfterOpen event leads to
    // Ativa_Desativa_Botoes, which reads these flags. A flag set to true forbids the action.
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // Message boxes asked from here on speak this window's language table.
    siLang_F_EntryGrid5.installMessageTexts();
    MainTable.Open();
    // Sets the buttons even when a descendant's MainTableAfterOpen does not call the inherited
    // one.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, ui::TCloseAction&)
{
    // MainTable stays open here and is closed in FormDestroy.
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy(QObject*)
{
    MainTable.Close();
}

// Novo follows the right alone, since an empty table must still be able to take its first record.
// The others need an open table with at least one row: with no rows Altera, Print and Exclui go
// off; with three rows and NO_Delete set, Altera and Print come on and Exclui goes off.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistros = MainTable.Active() && !MainTable.IsEmpty();
    // A button a descendant hid keeps the state it has.
    const auto ajusta = [this](QToolButton* botao, bool ativo) {
        if (isToolButtonVisible(botao))
            botao->setEnabled(ativo);
    };
    ajusta(B_Altera, temRegistros);
    ajusta(B_Print, temRegistros);
    ajusta(B_Exclui, temRegistros && !NO_Delete);
    // Copied from the buttons once they are set, so an item also follows a button that was hidden
    // and kept its old state.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(db::Query&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::Query&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(db::Query&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_NovoClick(QObject*) {}

void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::B_LocalizaClick(QObject*)
{
    // The focused control writes what it holds; the descendant then runs its query again.
    setActiveControl(nullptr);
}

void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    // Destroys the filter window and clears the pointer on each way out, exceptions included. It
    // is declared before the new, while F_FiltroGlobal2 is still null, so a constructor that
    // throws leaves just a harmless delete of null.
    struct Libera {
        TF_EntryGrid5* janela;
        ~Libera()
        {
            delete janela->F_FiltroGlobal2;
            janela->F_FiltroGlobal2 = nullptr;
        }
    } libera{this};
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    // The first argument receives and the second gives: the last accepted criteria go in before
    // the window runs and come back only if it ends with OK. Otherwise Q_Criterio_Filtro2 is not
    // written.
    CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick(QObject*)
{
    // With no grid or view set there is nothing to list. If several are set, Grid wins over
    // cxGridTV, and that over cxGridBandTV.
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    auto pagina = std::make_unique<TF_Listagem5>(&ui::Application::instance());
    if (Grid)
        pagina->CriaRelatorio(*Grid);
    else if (cxGridTV)
        pagina->CriaRelatorio(*cxGridTV);
    else
        pagina->CriaRelatorio(*cxGridBandTV);
    // "Listagem " keeps its own blank in Portuguese; exactly one goes before the caption.
    QString titulo = siLang_F_EntryGrid5.GetText(QStringLiteral("IDS_0"));
    while (titulo.endsWith(QLatin1Char(' ')))
        titulo.chop(1);
    pagina->QRLabel1().text = titulo + QLatin1Char(' ') + Caption();
    pagina->Preview();
}

void TF_EntryGrid5::B_SairClick(QObject*)
{
    Close();
}

void TF_EntryGrid5::ordena(db::Query& query, const QString& linhaOrdem)
{
    QStringList linhas = query.SQL();
    const bool temWhere = UltimaLinhaCom(linhas, MarcadorWhere) >= 0;
    const int order = UltimaLinhaCom(linhas, MarcadorOrderBy);
    if (order >= 0)
        linhas.erase(linhas.begin() + order, linhas.end());
    if (!temWhere)
        linhas.append(MarcadorWhere);
    linhas.append(MarcadorOrderBy);
    linhas.append(linhaOrdem);
    query.setSQL(linhas);
    query.Open();
}

// A grid without a query or a column index out of range is ignored. For a field Nome the sort line
// reads ORDER BY "Nome", which SQL takes as ascending.
void TF_EntryGrid5::CliqueTitulo(ui::DataGrid& grid, int column)
{
    ui::HourglassCursor ampulheta;
    db::Query* query = grid.dataSet();
    if (!query || column < 0 || column >= grid.columns().size())
        return;
    ordena(*query, QStringLiteral("ORDER BY ") + NomeEntreAspas(grid.columns()[column].fieldName));
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridTableView& pGrid, int column)
{
    ui::HourglassCursor ampulheta;
    if (column < 0 || column >= pGrid.columns().size())
        return;
    const ui::GridColumn& coluna = pGrid.columns()[column];
    // A column shown as ascending asks for DESC; any other state asks for ASC, so a click on an
    // unsorted column sorts upwards.
    const QString direcao = coluna.sortOrder == ui::SortOrder::Ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The query is the one behind this window's view of the same name.
    auto* visao = findChild<ui::GridTableView*>(pGrid.objectName());
    db::Query* query = visao ? visao->dataSet() : nullptr;
    if (!query)
        throw std::runtime_error(QStringLiteral("A janela não tem a visão \"%1\" com dados para ordenar.")
                                     .arg(pGrid.objectName()).toStdString());
    ordena(*query, QStringLiteral("ORDER BY ") + NomeEntreAspas(coluna.fieldName) + QLatin1Char(' ') + direcao);
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key)
{
    RegraEnter(*this, Key, false); // a memo too passes the Enter on
}

} // namespace tarok::frame
