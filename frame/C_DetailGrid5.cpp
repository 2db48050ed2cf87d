/*
 * Runs the modal window that adds, edits or shows one record of a caller's query, and deletes a
 * record without showing the window. NovoRegistro and AlteraRegistro read the rights, drop
 * leftovers, put MainTable in insert or edit and wait in mostraModal. The save buttons call
 * ExecutaOnExit before Grava, so that the focused text is in the record when it is posted. Closing
 * goes through FormClose, which asks about unsaved changes and hands a failure to mostraModal.
 * Read-only mode is only requested by AlteraRegistro, through SaveObjectsNow, and entered in
 * FormActivate; SavedObjects keeps what is needed to leave it.
 */
#include "frame/C_DetailGrid5.h"
#include "frame/ClausulaSql.h"
#include "frame/DireitosUsuario.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_TAROK.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include <QEvent>
#include <stdexcept>

namespace tarok::frame {

using db::DataSetState;
using db::Query;
using ui::MessageKind;

namespace {

// Refusals of a change the user has no right to make; they reach the error window.
const char* const kSemDireitoIncluir = "Usuário sem permissão para incluir registros.";
const char* const kSemDireitoAlterar = "Usuário sem permissão para alterar registros.";
const char* const kSemDireitoExcluir = "Usuário sem permissão para excluir registros.";

bool editando(const Query& q)
{
    return q.State() == DataSetState::Edit || q.State() == DataSetState::Insert;
}

// Finds the database by the name the query carries. An unknown name raises UsageError with the
// calling method in the text, before a transaction is started.
db::Database& bancoDe(const Query& q, const char* metodo)
{
    db::Database* banco = db::Database::find(q.DatabaseName());
    if (!banco)
        throw db::UsageError(QStringLiteral("TF_DetailGrid5::%1: no database named '%2'")
                                 .arg(QLatin1String(metodo), q.DatabaseName()));
    return *banco;
}

// After a failure the first one is what the caller hears of; a failing rollback must not hide it.
void desfaz(db::Database& banco)
{
    // The InTransaction test sits inside the try as well: this runs within catch blocks that
    // rethrow, and an exception leaving here would replace the one being handled.
    try {
        if (banco.InTransaction())
            banco.Rollback();
    } catch (const std::exception&) {
    }
}

// The answer of a message box as the modal result the callers compare with (6 Yes, 7 No).
int resultadoDe(int botao)
{
    switch (botao) {
    case ui::mbYes: return ui::mrYes;
    case ui::mbNo: return ui::mrNo;
    case ui::mbCancel: return ui::mrCancel;
    case ui::mbOK: return ui::mrOk;
    // An answer not listed becomes mrNone, which is neither Yes nor No: ExcluiRegistro then
    // deletes nothing and FormClose keeps the window open.
    default: return ui::mrNone;
    }
}

// The control's own enabled flag, whatever its parents say.
bool habilitado(const QObject* control)
{
    // isEnabled() is also false for a widget whose parent is disabled. Recording that would make
    // read-only mode disable the widget itself when it gives the states back; WA_ForceDisabled is
    // set only by an explicit disabling.
    if (auto* w = qobject_cast<const QWidget*>(control))
        return !w->testAttribute(Qt::WA_ForceDisabled);
    if (auto* a = qobject_cast<const QAction*>(control))
        return a->isEnabled();
    return true;
}

void habilita(QObject* control, bool enabled)
{
    if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(enabled);
    else if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(enabled);
}

// Tells menu items from other actions, such as those Qt creates inside its own widgets, so that
// read-only mode switches off only the former.
bool ehItemDeMenu(const QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o))
            return true;
    return false;
}

QWidget* divisor(const QString& name, int width, QWidget* parent, bool line)
{
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setFixedWidth(width);
    if (line) {
        w->setFrameShape(QFrame::VLine);
        w->setFrameShadow(QFrame::Sunken);
    }
    return w;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner)
    : TF_Global_Form5(owner)
    , siLang_F_DetailGrid5(this)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setCaption(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(525, 347);
    CentreOnScreen = true;
    KeyPreview = true;
    // Empty callbacks rather than null ones. FormCreate assigns them again, so a callback set
    // before it runs is lost.
    OnCommit = [](bool) {};
    OnCancel = [] {};

    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator1 = divisor(QStringLiteral("Template_Separator1"), 5, ToolBar1, false);
    ToolBar1->addWidget(Template_Separator1);
    Template_Separator2 = divisor(QStringLiteral("Template_Separator2"), 8, ToolBar1, true);
    ToolBar1->addWidget(Template_Separator2);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    // The window owns the action, while the menu only lists it. That lets the same action be added
    // to other widgets too, as usePopupMenu2 does with a grid.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        menu->addAction(action);
        return action;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = item(PopupMenu1, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = item(PopupMenu1, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = new QAction(this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setSeparator(true);
    PopupMenu1->addAction(N1);
    Sair1 = item(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    for (QAction* a : {Novo1, Grava1, Sair1})
        addShortcutAction(a);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // These three are not given to addShortcutAction, unlike the items of PopupMenu1: their keys
    // are tied to a grid in usePopupMenu2.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = item(PopupMenu2, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = item(PopupMenu2, "Modifica1", QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = item(PopupMenu2, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // The handlers are virtual and called through a member pointer, so a descendant's override
    // runs although the connection is made in this constructor. The guard keeps an exception, such
    // as a refused right, from passing through Qt's signal code.
    auto guarded = [this](void (TF_DetailGrid5::*handler)(QObject*), QObject* sender) {
        return [this, handler, sender] { ui::Application::guard([&] { (this->*handler)(sender); }); };
    };
    connect(B_Novo, &QToolButton::clicked, this, guarded(&TF_DetailGrid5::B_NovoClick, B_Novo));
    connect(B_Grava, &QToolButton::clicked, this, guarded(&TF_DetailGrid5::B_GravaClick, B_Grava));
    connect(B_Sair, &QToolButton::clicked, this, guarded(&TF_DetailGrid5::B_SairClick, B_Sair));
    connect(Novo1, &QAction::triggered, this, guarded(&TF_DetailGrid5::Novo1Click, Novo1));
    connect(Grava1, &QAction::triggered, this, guarded(&TF_DetailGrid5::Grava1Click, Grava1));
    connect(Sair1, &QAction::triggered, this, guarded(&TF_DetailGrid5::Sair1Click, Sair1));
    // The form events also go through lambdas that call the virtual handlers. OnShow has a second
    // role: read-only mode empties it and keeps it in SavedObjects[0].
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender, ui::TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };

    using T3 = i18n::Texts3;
    i18n::Translation& t = siLang_F_DetailGrid5;
    for (const char* name : {"B_Novo", "Novo1"})
        t.addProperty(QLatin1String(name), "text", T3{"&Novo", "&Nuevo", "&New"});
    for (const char* name : {"B_Grava", "Grava1"})
        t.addProperty(QLatin1String(name), "text", T3{"&Grava", "", ""});
    for (const char* name : {"B_Sair", "Sair1"})
        t.addProperty(QLatin1String(name), "text", T3{"&Sair", "&Salir", "E&xit"});
    t.addProperty(QStringLiteral("Adiciona1"), "text", T3{"&Adiciona", QStringLiteral("&Añade"), "&Adds"});
    t.addProperty(QStringLiteral("Modifica1"), "text", T3{"&Modifica", "", ""});
    t.addProperty(QStringLiteral("Exclui1"), "text", T3{"&Exclui", "&Borra", "&Delete"});
    t.addDesignProperty(QString(), "windowTitle", T3{"F_DetailGrid5", "", ""});
    t.addString(QStringLiteral("IDS_0"), T3{"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    t.addString(QStringLiteral("IDS_1"),
                T3{"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});

    // Kept apart from the connected table: installed with the language it would follow, the
    // window's titles and buttons would replace those of every other window's boxes.
    i18n::Translation& m = m_textosMensagem;
    m.addMessageButton(ui::mbAbort, T3{"&Abort", "", ""});
    m.addMessageButton(ui::mbAll, T3{"&All", "", ""});
    m.addMessageButton(ui::mbCancel, T3{"Cancel", "", ""});
    m.addMessageText(MessageKind::Confirmation, T3{"Confirm", "", ""});
    m.addMessageText(MessageKind::Error, T3{"Error", "", ""});
    m.addMessageButton(ui::mbHelp, T3{"&Help", "", ""});
    m.addMessageButton(ui::mbIgnore, T3{"&Ignore", "", ""});
    m.addMessageText(MessageKind::Information, T3{"Information", "", ""});
    m.addMessageButton(ui::mbNo, T3{"&No", "", ""});
    m.addMessageButton(ui::mbNoToAll, T3{"N&o to All", "", ""});
    m.addMessageButton(ui::mbOK, T3{"OK", "", ""});
    m.addMessageButton(ui::mbRetry, T3{"&Retry", "", ""});
    m.addMessageText(MessageKind::Warning, T3{"Warning", "", ""});
    m.addMessageButton(ui::mbYes, T3{"&Yes", "", ""});
    m.addMessageButton(ui::mbYesToAll, T3{"Yes to &All", "", ""});

    // With the library data module present, the texts follow its language dispatcher. Without it
    // there is nothing to follow, so they are applied once.
    if (DataModule_Library)
        t.connectTo(&DataModule_Library->siLangDispatcher_Main);
    else
        t.apply(1);
}

TF_DetailGrid5::~TF_DetailGrid5()
{
    // Called here, while this class's own members still exist; by the time the base destructor
    // runs they are already destroyed.
    DoDestroy();
}

bool TF_DetailGrid5::event(QEvent* event)
{
    // Each activation reaches FormActivate, not only the first one after showing. The clearing of
    // SaveObjectsNow is what keeps read-only mode from being entered every time.
    if (event->type() == QEvent::WindowActivate)
        ui::Application::guard([this] { FormActivate(this); });
    return TF_Global_Form5::event(event);
}

void TF_DetailGrid5::usePopupMenu2(QWidget* grid)
{
    // The actions are shared by every grid passed here. With this context a key works only while a
    // widget the action was added to, or a child of it, has the focus.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(a);
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { PopupMenu2->popup(grid->mapToGlobal(at)); });
}

// ---- rights

void TF_DetailGrid5::LeDireitosDaJanela()
{
    // Read again for each new or edited record, so a right changed between two showings takes
    // effect at the next one. ConsultaRegistro does not call this and leaves the flags as they
    // were.
    const DireitosUsuario d = LeDireitosUsuario();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// New follows the insert right; while read-only mode holds New disabled, its record takes
// the state instead, so that leaving the mode gives it back.
void TF_DetailGrid5::aplicaDireitoDeIncluir()
{
    // NovoRegistro leaves read-only mode before calling this, so there the controls change
    // directly. AlteraRegistro can call it with the entries of an earlier showing still recorded.
    for (QObject* control : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)}) {
        if (TSavedObject* entrada = entradaDe(control))
            entrada->Enabled = !NO_Insert;
        else
            habilita(control, !NO_Insert);
    }
}

void TF_DetailGrid5::exigeDireitoDeGravar() const
{
    // State alone is not enough. A new record whose save failed after Post goes back to Edit, yet
    // its update status can still be Inserted, and it then needs the insert right, not the update
    // right.
    const bool novo = MainTable->State() == DataSetState::Insert
                      || MainTable->updateStatus() == db::UpdateStatus::Inserted;
    if (novo && NO_Insert)
        throw std::runtime_error(kSemDireitoIncluir);
    if (!novo && NO_Update)
        throw std::runtime_error(kSemDireitoAlterar);
}

// ---- read-only mode

TSavedObject* TF_DetailGrid5::entradaDe(const QObject* control)
{
    // Entry 0 holds the show handler and no control, so the search starts at 1.
    for (int i = 1; i < SavedObjectsCount; ++i)
        if (SavedObjects[size_t(i)].SavedObject == control)
            return &SavedObjects[size_t(i)];
    return nullptr;
}

void TF_DetailGrid5::registra(QObject* control, bool enabled, bool readOnly)
{
    // The caller must make sure a slot is free, as nothing is checked here. The slot is emptied
    // first because an earlier round of read-only mode may have left values in it.
    TSavedObject& e = SavedObjects[size_t(SavedObjectsCount)];
    e = TSavedObject{};
    e.SavedObject = control;
    e.SavedClass = QLatin1String(control->metaObject()->className());
    e.Enabled = enabled;
    e.ReadOnly = readOnly;
    ++SavedObjectsCount;
}

void TF_DetailGrid5::saiDoModoSomenteLeitura()
{
    // With nothing recorded the loop does not run and OnShow keeps its value, so calling this
    // outside the mode only clears the flags.
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& e = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = e.OnShow;
            continue;
        }
        QObject* control = e.SavedObject;
        if (!control) // gone since it was recorded
            continue;
        // The recorded class name says which state to give back: enabled for buttons and actions,
        // read-only for grids. The cast to DataGrid relies on registra having stored the exact
        // class name.
        if (e.SavedClass == QLatin1String(QToolButton::staticMetaObject.className())
            || e.SavedClass == QLatin1String(QAction::staticMetaObject.className()))
            habilita(control, e.Enabled);
        else if (e.SavedClass == QLatin1String(ui::DataGrid::staticMetaObject.className()))
            static_cast<ui::DataGrid*>(control)->setReadOnly(e.ReadOnly);
    }
    SavedObjectsCount = 0;
    // Also withdraws a request not yet carried out; otherwise the next activation would enter the
    // mode.
    SaveObjectsNow = false;
}

void TF_DetailGrid5::entraNoModoSomenteLeitura()
{
    if (!isVisible())
        show();
    raise();
    // Entered again while in force, the controls would be recorded as this mode left them
    // and never come back: give them their states first.
    if (SavedObjectsCount > 0)
        saiDoModoSomenteLeitura();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    // While this is empty, neither a showing nor B_NovoClick runs FormShow. It comes back through
    // saiDoModoSomenteLeitura, or in AlteraRegistro before the next showing.
    OnShow = nullptr;
    SavedObjectsCount = 1;
    // Exact classes, as the mode matches them: subclasses (grid-pack views) are left alone.
    const QList<QObject*> componentes = findChildren<QObject*>();
    for (QObject* c : componentes) {
        if (SavedObjectsCount >= int(SavedObjects.size()))
            break; // the first 512 controls are recorded, the rest left alone
        const QMetaObject* classe = c->metaObject();
        if (classe == &QToolButton::staticMetaObject) {
            // The exit button stays enabled, and so does Sair1 below: Sair1 works by clicking this
            // button, and the user needs a way out of the read-only window.
            if (c == B_Sair)
                continue;
            registra(c, habilitado(c), false);
            habilita(c, false);
        } else if (classe == &QAction::staticMetaObject) {
            auto* action = static_cast<QAction*>(c);
            if (c == Sair1 || !ehItemDeMenu(action))
                continue;
            registra(c, action->isEnabled(), false);
            action->setEnabled(false);
        } else if (classe == &ui::DataGrid::staticMetaObject) {
            auto* grid = static_cast<ui::DataGrid*>(c);
            registra(c, habilitado(c), grid->ReadOnly());
            grid->setReadOnly(true);
        }
    }
    // The request is fulfilled. Left set, the next activation, for example on returning from
    // another window, would leave the mode and enter it again.
    SaveObjectsNow = false;
}

// ---- operations

void TF_DetailGrid5::mostraModal(bool descartaAoFechar)
{
    // A failure kept from an earlier showing must not be raised for this one. ShowModal returns
    // only after the window closed, so FormClose has run and may have stored a new failure by
    // then.
    m_falhaAoFechar = nullptr;
    ShowModal();
    // A failure while closing leaves the record as it was for the caller to see; the next
    // showing drops it before it starts.
    if (std::exception_ptr falha = std::exchange(m_falhaAoFechar, nullptr))
        std::rethrow_exception(falha);
    if (descartaAoFechar)
        descartaNaoGravado();
}

void TF_DetailGrid5::descartaNaoGravado()
{
    if (!MainTable || !MainTable->Active())
        return;
    // The open edit is cancelled first, then the changes already in the cache. A missing or closed
    // query has nothing to drop.
    if (editando(*MainTable))
        MainTable->Cancel();
    if (MainTable->CachedUpdates() && MainTable->UpdatesPending())
        MainTable->CancelUpdates();
}

void TF_DetailGrid5::NovoRegistro(Query& MTable)
{
    MainTable = &MTable;
    // The order matters: the rights must be known before New is set by them, and read-only mode
    // must be left first, or the new state would go into its record instead of the controls.
    LeDireitosDaJanela();
    saiDoModoSomenteLeitura();
    aplicaDireitoDeIncluir();
    // What an earlier showing left unsaved (a refusal while it closed, an exit handler run
    // by Esc) must not be carried into this one: Novo would post it and refuse again.
    descartaNaoGravado();
    // A missing insert right is not refused at this point; Grava raises it through
    // exigeDireitoDeGravar when the record is saved.
    Novo();
    mostraModal(true);
}

void TF_DetailGrid5::AlteraRegistro(Query& MTable)
{
    MainTable = &MTable;
    LeDireitosDaJanela();
    // An earlier read-only showing left OnShow empty and its handler in entry 0. It is put back so
    // that this showing runs it.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    aplicaDireitoDeIncluir();
    // Only a request: the mode starts in FormActivate, once the window is active. The record still
    // goes into edit below, and mostraModal cancels that edit after closing.
    SaveObjectsNow = NO_Update;
    // What an earlier showing left unsaved (a refusal while it closed, an exit handler run
    // by Esc) must not be carried into this one: Novo would post it and refuse again.
    descartaNaoGravado();
    Altera();
    mostraModal(true);
}

void TF_DetailGrid5::ConsultaRegistro(Query& MTable)
{
    MainTable = &MTable;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    for (QObject* c : std::initializer_list<QObject*>{B_Grava, B_Novo, Grava1, Novo1})
        habilita(c, false);
    // A destructor gives the states back, so they return also when mostraModal raises a failure
    // kept from closing.
    struct Devolve {
        TF_DetailGrid5* w;
        bool grava, novo;
        ~Devolve()
        {
            w->B_Grava->setEnabled(grava);
            w->Grava1->setEnabled(grava);
            w->B_Novo->setEnabled(novo);
            w->Novo1->setEnabled(novo);
        }
    } devolve{this, grava, novo};
    // Nothing was put into insert or edit for this showing, so nothing is dropped afterwards:
    // changes the query already had pending stay with the caller.
    mostraModal(false);
}

void TF_DetailGrid5::ExcluiRegistro(Query& MTable, bool Pergunta, int Retorno)
{
    // The answer replaces Retorno: with Pergunta true, a Retorno of 6 and the answer No gives 7,
    // and nothing is deleted.
    if (Pergunta)
        Retorno = pergunta(siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_0")), ui::mbYes | ui::mbNo);
    if (Retorno != ui::mrYes)
        return;
    // The window is not shown: the right is read here, where the change happens.
    if (LeDireitosUsuario().NO_Delete)
        throw std::runtime_error(kSemDireitoExcluir);
    MainTable = &MTable;
    db::Database& banco = bancoDe(MTable, "ExcluiRegistro");
    // A transaction that is already open is joined, not nested, and it is still this method that
    // commits it or rolls it back.
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        MTable.Delete();
        MTable.ApplyUpdates();
        if (OnCommit)
            OnCommit(true);
        // Tested again because OnCommit runs caller code, which may have ended the transaction
        // itself.
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        desfaz(banco);
        MTable.CancelUpdates(); // the record comes back
        throw;
    }
    // Comes after the database commit: if that fails, the deletion is still in the cache and
    // CancelUpdates can bring the record back.
    MTable.CommitUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        throw db::UsageError(QStringLiteral("TF_DetailGrid5::Grava: no record query is set"));
    // Checked before the transaction and the Post, so a refusal leaves the database and the user's
    // edit untouched.
    exigeDireitoDeGravar();
    db::Database& banco = bancoDe(*MainTable, "Grava");
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        // Post is skipped when the record is already in the cache and no edit is open;
        // ApplyUpdates then sends what is pending.
        if (editando(*MainTable))
            MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(false);
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        desfaz(banco);
        try {
            MainTable->Edit(); // the user's values, posted into the cache, back in edit
        } catch (const std::exception&) {
        }
        throw;
    }
    // As in ExcluiRegistro, the cache is settled only after the commit, so a failed save still has
    // the values to go back to.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // A QPointer, because the focus change or the exit handler may destroy the edit; it is tested
    // again before each later use.
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(ActiveControl());
    ui::DBEdit::Handler saida;
    // The handler is taken off the edit for the time being. Clearing the active control below
    // makes the edit lose the focus, which would otherwise run it a first time before the explicit
    // call at the end.
    if (edit)
        saida = std::exchange(edit->OnExit, nullptr);
    struct Devolve {
        QPointer<ui::DBEdit>& edit;
        ui::DBEdit::Handler& saida;
        // Runs on success and on failure alike: the handler goes back to the edit, then the focus,
        // if the edit can take it. After a refused value the user is thus back at the text to
        // correct.
        ~Devolve()
        {
            if (!edit)
                return;
            edit->OnExit = saida;
            if (edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus) {
                edit->setFocus(Qt::OtherFocusReason);
                if (edit->HoldsRefusedText())
                    edit->selectAll(); // what is typed next replaces it
            }
        }
    } devolve{edit, saida};
    // Written here first, so that a value the field refuses stops the caller.
    if (edit)
        edit->UpdateRecord();
    setActiveControl(nullptr);
    // Called last, when the field already holds the new value, so the handler can work with it. An
    // exception from it reaches the caller and stops the save.
    if (edit && saida)
        saida(edit.data());
}

// ---- handlers

void TF_DetailGrid5::FormCreate(QObject*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject*)
{
    // The pointer is null if the control was destroyed. isVisibleTo ignores whether the window
    // itself is already on screen, which isVisible would not.
    QWidget* campo = FirstTabField;
    if (campo && campo->isEnabled() && campo->isVisibleTo(this) && campo->focusPolicy() != Qt::NoFocus)
        campo->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate(QObject*)
{
    if (SaveObjectsNow)
        entraNoModoSomenteLeitura();
}

void TF_DetailGrid5::FormClose(QObject*, ui::TCloseAction& Action)
{
    // A text an edit refused never reached the record: closing drops it, as it drops any
    // change, instead of refusing it again.
    for (ui::DBEdit* edit : findChildren<ui::DBEdit*>())
        if (edit->HoldsRefusedText())
            edit->Reset();
    // Without the update right no question is asked; in a showing by NovoRegistro or
    // AlteraRegistro, mostraModal then drops what is pending.
    if (!MainTable || NO_Update)
        return;
    try {
        // Must come before the test for changes: text still in the focused edit is not in the
        // record yet, and the question could be missed.
        if (editando(*MainTable))
            ExecutaOnExit();
        // Yes saves, No drops the cached changes, and any other answer sets caNone so that the
        // window stays open with the record as it is.
        if (MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
            const int resposta = pergunta(siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_1")),
                                          ui::mbYes | ui::mbNo | ui::mbCancel);
            if (resposta == ui::mrYes)
                Grava();
            else if (resposta == ui::mrNo)
                Cancela();
            else
                Action = ui::TCloseAction::caNone;
        }
    } catch (...) {
        // Closing a modal showing: the showing operation raises it, the record left as it is.
        if (!isModal())
            throw;
        // Action is left as it was, so the close goes on and ShowModal can return; mostraModal
        // then raises this to the code that opened the window.
        m_falhaAoFechar = std::current_exception();
    }
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key)
{
    RegraEnter(*this, Key, true);
}

void TF_DetailGrid5::B_NovoClick(QObject*)
{
    // Each step runs only if the one before did not throw: a refused value or a failed save leaves
    // the user on the current record, with no new one started.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible, so no show event will come; the handler is called by hand to
    // put the focus back on the first field.
    if (OnShow)
        OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(QObject*)
{
    // Close is reached only after a successful save, so a failure keeps the window open with the
    // values in edit.
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(QObject*)
{
    // The menu items click the buttons instead of calling their handlers. A disabled button
    // ignores click(), so whatever switches the button off also stops the menu item and its
    // shortcut.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click(QObject*)
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click(QObject*)
{
    B_Sair->click();
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid& Grid, int Column)
{
    ui::HourglassCursor ampulheta;
    Query* consulta = Grid.dataSet();
    if (!consulta)
        throw db::UsageError(QStringLiteral("TF_DetailGrid5::CliqueTitulo: the grid has no query"));
    // Valid columns run from 0 to size - 1, so a grid of 3 takes 0 to 2. It is checked before the
    // query's text is touched, so a wrong index changes nothing.
    if (Column < 0 || Column >= Grid.columns().size())
        throw db::UsageError(QStringLiteral("TF_DetailGrid5::CliqueTitulo: the grid has no column %1").arg(Column));
    QStringList linhas = consulta->SQL();
    if (UltimaLinhaCom(linhas, MarcadorOrderBy) < 0)
        linhas.append(MarcadorWhere);
    // The clause names only the clicked column, so clicks do not add up to a sort by several
    // columns. The edited lines go back to the query, and Open runs it with the new order.
    SubstituiOrdem(linhas, QStringLiteral("ORDER BY ") + NomeEntreAspas(Grid.columns()[Column].fieldName));
    consulta->setSQL(linhas);
    consulta->Open();
}

// ---- messages

int TF_DetailGrid5::pergunta(const QString& texto, int botoes)
{
    // Copied before this window's texts are applied, or the copy would hold those instead. The
    // destructor puts the old ones back after the answer is read, also when MessageDlg throws.
    const ui::MessageTexts anteriores = ui::messageTexts();
    m_textosMensagem.apply(siLang_F_DetailGrid5.language());
    struct Devolve {
        const ui::MessageTexts& textos;
        ~Devolve() { ui::setMessageTexts(textos); }
    } devolve{anteriores};
    return resultadoDe(ui::MessageDlg(texto, MessageKind::Confirmation, botoes));
}

} // namespace tarok::frame
