#pragma once
#include "frame/C_Form5.h"
#include "platform/i18n/Translation.h"
#include <QPointer>
#include <array>
#include <exception>
#include <functional>

namespace tarok::db { class Query; }
namespace tarok::ui { class DataGrid; }

namespace tarok::frame {

// One control state kept by read-only mode. Entry 0 keeps only the window's show handler.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // the control's class name, which decides how its state comes back
    bool Enabled = false;
    bool ReadOnly = false;
    ui::TForm::Handler OnShow;
    ui::TForm::Handler OnEnter;
    ui::TForm::Handler OnExit;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
};

// The window's show handler plus at most 512 controls.
using TSavedObjects = std::array<TSavedObject, 513>;

// The base of the edit windows: edits, shows or deletes the current record of a list
// window's query, saves through its cached updates inside one transaction, asks before
// dropping changes, and becomes a read-only view for a user without the update right.
// A descendant adds the data-aware controls, its checks and, through OnCommit, database
// work that commits together with the record.
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner);
    ~TF_DetailGrid5() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    // For the detail grids of descendants, which bind the handlers (see usePopupMenu2).
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QWidget* Template_Separator1;
    QWidget* Template_Separator2;
    QToolButton* B_Sair;
    // Captions in Portuguese, Spanish and English and the stored prompts IDS_0 and IDS_1.
    // A descendant adds its own caption here, so that a change of language keeps it.
    i18n::Translation siLang_F_DetailGrid5;

    // The list's query being edited; set by each operation.
    db::Query* MainTable = nullptr;
    // Focused when the window is shown; the window's active control at creation.
    QPointer<QWidget> FirstTabField;
    // Runs inside the save (false) and delete (true) transactions, before the commit.
    std::function<void(bool Excluindo)> OnCommit;
    std::function<void()> OnCancel; // no step of the base calls it
    // The rights as the last NovoRegistro or AlteraRegistro read them; true takes it away.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Start a new record in MTable and show the window modally.
    void NovoRegistro(db::Query& MTable);
    // Edit MTable's current record in the window; read-only without the update right.
    void AlteraRegistro(db::Query& MTable);
    // Show MTable's current record with saving switched off.
    void ConsultaRegistro(db::Query& MTable);
    // Delete MTable's current record without showing the window: with Pergunta the user
    // is asked, otherwise Retorno decides (6, Yes, deletes; anything else does nothing).
    // Refused without the delete right, read at the call.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    void Novo();
    void Altera();
    // Posts, applies the cached updates, runs OnCommit and commits, in one transaction.
    // On failure: rolled back, the record back in edit with its values, the failure raised.
    // Refused before anything runs without the right the record needs (insert or update).
    void Grava();
    void Cancela();
    // Writes the focused edit's text into its field and runs its exit handler exactly once.
    void ExecutaOnExit();

    // Handlers bound to the window's events; descendants call them as inherited steps.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormActivate(QObject* Sender);
    virtual void FormClose(QObject* Sender, ui::TCloseAction& Action);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_GravaClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void Novo1Click(QObject* Sender);
    virtual void Grava1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
    // Re-sorts a detail grid's query by the clicked column, ascending.
    void CliqueTitulo(ui::DataGrid& Grid, int Column);

    // Gives a detail grid PopupMenu2 as its context menu; the items' shortcuts work while
    // the grid has the focus.
    void usePopupMenu2(QWidget* grid);

    // What read-only mode holds, for inspection.
    int savedObjectsCount() const { return SavedObjectsCount; }
    const TSavedObject& savedObject(int index) const { return SavedObjects.at(size_t(index)); }

protected:
    bool event(QEvent* event) override;

private:
    void LeDireitosDaJanela();
    void aplicaDireitoDeIncluir();
    void saiDoModoSomenteLeitura();
    void entraNoModoSomenteLeitura();
    void registra(QObject* control, bool enabled, bool readOnly);
    TSavedObject* entradaDe(const QObject* control);
    void exigeDireitoDeGravar() const;
    int pergunta(const QString& texto, int botoes);
    // Shows the window modally for the record MainTable holds; once it closed without a
    // failure, drops what it did not save when asked to.
    void mostraModal(bool descartaAoFechar);
    void descartaNaoGravado();

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    // The titles and buttons of this window's own message boxes, in force only while it asks.
    i18n::Translation m_textosMensagem{nullptr};
    // A failure of the close steps, raised again by the showing operation once the window closed.
    std::exception_ptr m_falhaAoFechar;
};

} // namespace tarok::frame
