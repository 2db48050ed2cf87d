#include "frame/Library.h"
#include "frame/DataDigitada.h"
#include "frame/FormatSettings.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DecimalKey.h"
#include "frame/LiberacaoPrecoFactory.h"
#include "platform/ui/Form.h"
#include "frame/LocalClock.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_PesquisaGlobal.h"
#include "frame/U_PesquisaGlobal5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridPack.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include <QApplication>
#include <QThread>
#include <stdexcept>

namespace tarok::frame {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;
TF_Erro* F_Erro = nullptr;
QPointer<QWidget> F_LiberacaoPreco;

static LiberacaoPrecoFactory& liberacaoPrecoFactory()
{
    static LiberacaoPrecoFactory factory;
    return factory;
}

void setLiberacaoPrecoFactory(LiberacaoPrecoFactory factory)
{
    liberacaoPrecoFactory() = std::move(factory);
}

QWidget* createLiberacaoPreco(QWidget* owner)
{
    if (!liberacaoPrecoFactory())
        throw std::logic_error("createLiberacaoPreco: no price-release window class is registered");
    return liberacaoPrecoFactory()(owner);
}

// From the start-up to LibExit (or the end of the QApplication it started under): what the
// start-up made exists.
static bool started = false;
// The library was started and its QApplication ended before LibExit: LibExit says so.
static bool applicationEndedFirst = false;
static bool releaseAtApplicationEndAdded = false;
static void releaseAtApplicationEnd();

bool isStarted()
{
    return started;
}

// Widgets need a QApplication (a QCoreApplication is not enough) and its thread.
bool canStartHere()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

void requireStartUp(const char* exportName)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        throw std::logic_error(std::string(exportName)
                               + ": no QApplication exists; the host makes its QApplication before it calls the "
                                 "library's exports");
    if (!qobject_cast<const QApplication*>(app))
        throw std::logic_error(std::string(exportName)
                               + ": the host's application object is a QCoreApplication; the library's windows "
                                 "need a QApplication");
    if (QThread::currentThread() != app->thread())
        throw std::logic_error(std::string(exportName)
                               + ": called on another thread than the QApplication's; the library's exports run "
                                 "on the thread of the host's QApplication");
    if (!started)
        InicializaBiblioteca();
}

void InicializaBiblioteca()
{
    started = true;
    applicationEndedFirst = false;
    // A host may destroy its QApplication before LibExit (or never call it): the library's
    // windows and data module go first, while the QApplication they were made under still
    // works. Qt runs a post routine once, at the start of the QApplication's destructor.
    if (!releaseAtApplicationEndAdded) {
        qAddPostRoutine(releaseAtApplicationEnd);
        releaseAtApplicationEndAdded = true;
    }
    tarok::ui::gridPackInitialize();
    tarok::ui::Application& app = tarok::ui::Application::instance();
    QWidget* owner = app.ownerWidget();
    F_PesquisaGlobal = new TF_PesquisaGlobal(owner);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner);
    F_PesquisaGlobalXE = new TF_PesquisaGlobalXE(owner);
    F_Erro = new TF_Erro(owner);
    DataModule_Library = new TDataModule_Library(&app);
    LibraryFormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    // Numbers and dates typed into the windows read as the library's settings say, and the
    // edits show them the same way, so that typing back what an edit shows keeps the value.
    tarok::ui::DBEdit::setTextReader([](const QString& text, const tarok::db::Field& field, const QString& caption) {
        return LeTextoDigitado(text, field, caption);
    });
    tarok::ui::DBEdit::setTextWriter(TextoParaDigitar);
    tarok::ui::DateEdit::setDateReader(LeDataDigitadaOuRecusa);
    tarok::ui::DateEdit::setDateWriter([](const QDate& data) { return DateToStr(data); });
    tarok::ui::setDecimalMark([] { return LibraryFormatSettings().DecimalSeparator; });
}

// The platform's StrToIntDef.
static int strToIntDef(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

template <typename T>
static void release(T*& reference)
{
    T* object = reference;
    reference = nullptr;
    delete object;
}

// What the start-up made: the hidden windows and the data module (with its copy of the
// host's session).
static void releaseStarted()
{
    started = false;
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobalXE);
    release(F_Erro);
    release(DataModule_Library);
    tarok::ui::gridPackFinalize();
}

// Everything the library holds: every window (modeless ones too) before the data module,
// whose queries they show.
static void releaseHeld()
{
    const bool wasStarted = started;
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobalXE);
    release(F_Erro);
    if (tarok::ui::Application::hasInstance())
        tarok::ui::Application::instance().releaseOwned();
    if (wasStarted)
        releaseStarted();
}

// The QApplication ends: no widget outlives it, so what the library holds goes now.
static void releaseAtApplicationEnd()
{
    releaseAtApplicationEndAdded = false;
    applicationEndedFirst = started;
    releaseHeld();
}

void releaseAtUnload()
{
    if (releaseAtApplicationEndAdded) {
        qRemovePostRoutine(releaseAtApplicationEnd);
        releaseAtApplicationEndAdded = false;
    }
    // Widgets are freed only under the QApplication they were made under; once it is gone,
    // its end freed them already.
    if (QCoreApplication::instance())
        releaseHeld();
    tarok::ui::Application::destroyInstance();
}

void MostraLiberacaoPreco(QWidget* Window, bool Modal)
{
    const QDateTime servidor = GetDataServidor();
    const QDateTime local = LocalClock::now();
    auto* form = qobject_cast<tarok::ui::TForm*>(Window);
    if (!Modal) {
        // Stays, owned by the application object, until the library unloads.
        form ? form->Show() : Window->show();
        return;
    }
    constexpr qint64 toleranciaMs = qint64(ToleranciaRelogioDias * 24 * 60 * 60 * 1000);
    const qint64 diferencaMs = local.msecsTo(servidor);
    if (diferencaMs > toleranciaMs || diferencaMs < -toleranciaMs) {
        tarok::ui::showMessage({tarok::ui::MessageKind::Warning, QStringLiteral("Aviso"),
                                QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                tarok::ui::mbOK, {}});
    } else {
        if (form)
            form->ShowModal();
        else
            tarok::ui::showModal(Window);
    }
    delete Window;
}

} // namespace tarok::frame

using namespace tarok::frame;

extern "C" void DBSync(uintptr_t, uintptr_t HostDatabaseHandle, uintptr_t)
{
    requireStartUp("DBSync");
    // Attaching a null handle would only detach the connection, and the session table would
    // then be read on a session the connection opens by itself, not the host's: refused
    // before anything changes.
    if (!HostDatabaseHandle)
        throw std::logic_error("DBSync: HostDatabaseHandle is 0; it is the address of the host's open QSqlDatabase");
    tarok::ui::Application& app = tarok::ui::Application::instance();
    app.CreateHandle();
    app.setOnException([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(e);
    });
    tarok::db::Database& db = DataModule_Library->Database1;
    void* handle = reinterpret_cast<void*>(HostDatabaseHandle);
    db.CloseDataSets();
    db.Close();
    db.setHandle(handle);
    QString linhas;
    LeParametrosSessaoBDE(linhas);
    db.setHandle(nullptr); // the connection takes new parameters only while detached
    db.setParamsText(linhas);
    db.setHandle(handle);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(
        strToIntDef(db.params().value(QStringLiteral("LANGUAGE")), 1));
}

extern "C" void LibExit()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Nothing to free when the start-up never ran (no QApplication was ever made). When the
    // QApplication ended first, its end freed what the library held; the host still hears
    // that it called LibExit too late.
    if (!started && !(applicationEndedFirst && !app))
        return;
    // Freeing windows needs the QApplication they were made under, on its thread.
    if (!app)
        throw std::logic_error("LibExit: the host's QApplication is gone; the host calls LibExit before it "
                               "destroys its QApplication");
    if (QThread::currentThread() != app->thread())
        throw std::logic_error("LibExit: called on another thread than the QApplication's; the library's exports "
                               "run on the thread of the host's QApplication");
    releaseStarted();
}

extern "C" void Ex_F_LiberacaoPreco(uintptr_t, bool Modal)
{
    requireStartUp("Ex_F_LiberacaoPreco");
    F_LiberacaoPreco = createLiberacaoPreco(tarok::ui::Application::instance().ownerWidget());
    MostraLiberacaoPreco(F_LiberacaoPreco, Modal);
}
