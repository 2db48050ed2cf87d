#include "frame/FormatSettings.h"
#include "frame/Library.h"
#include "frame/LocalClock.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_PesquisaGlobal.h"
#include "frame/U_PesquisaGlobal5.h"
#include "frame/U_TAROK.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridPack.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include "tarokdb/StandIn.h"
#include "tests/support/StandInFixture.h"
#include <QTimer>

using namespace tarok::frame;

namespace {

using Library = tarok::test::StandInFixture;

TEST_F(Library, StartUpCreatesTheHiddenWindowsAndTheDetachedDataModule)
{
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from three window classes.
    for (QWidget* w : {static_cast<QWidget*>(F_PesquisaGlobal), static_cast<QWidget*>(F_PesquisaGlobal5),
                       static_cast<QWidget*>(F_Erro)}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), tarok::ui::Application::instance().ownerWidget());
    }
    // Start-up opens no connection; that is left to DBSync or to the first query.
    EXPECT_FALSE(DataModule_Library->Database1.Connected());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_EQ(LibraryFormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_TRUE(tarok::ui::gridPackInitialized());
}

TEST_F(Library, DBSyncTakesOverTheHandoverRows)
{
    writeHandover({QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=5")});
    // Read on the host's session before the sync, so the comparison below shows that DBSync leaves
    // the company alone even though the handover names company 5.
    const int companyBefore = tarokdb::SessionControls::currentCompany(session);
    sync();
    const auto& db = DataModule_Library->Database1;
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(db.params().lines(), (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=5")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION")).toInt(), 0);
    EXPECT_EQ(tarokdb::SessionControls::currentCompany(session), companyBefore) << "attaching runs no after-connect step";
    EXPECT_FALSE(tarokdb::SessionControls::isRoleEnabled(session));
    EXPECT_FALSE(tarokdb::SessionControls::nlsParametersSet(session));
    for (const QString& sql : tarok::test::tracedSql())
        EXPECT_FALSE(sql.contains(QLatin1String("SET_EMPRESA")) || sql.startsWith(QLatin1String("SET ROLE"))) << sql.toStdString();
}

TEST_F(Library, LanguageFallsBackToPortuguese)
{
    // nullptr writes no row at all. An empty or non-numeric value gives 1, the key is matched
    // whatever its case, and a number such as 7 is taken as it stands.
    const struct { const char* handover; int language; } cases[] = {
        {nullptr, 1}, {"LANGUAGE=", 1}, {"LANGUAGE=dois", 1}, {"language=3", 3}, {"LANGUAGE=7", 7},
    };
    for (const auto& c : cases) {
        // No case expects 2, so a result of 1 must have been set by the sync and cannot be left
        // over from the case before.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(2);
        if (c.handover)
            writeHandover({QString::fromUtf8(c.handover)});
        sync();
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), c.language) << (c.handover ? c.handover : "none");
    }
}

TEST_F(Library, ASecondDBSyncWithoutRowsEmptiesTheParameters)
{
    writeHandover({QStringLiteral("LANGUAGE=3")});
    sync();
    // The first sync used up the row, so this one finds none: the parameters are emptied and the
    // language goes from 3 back to 1, while the connection stays attached.
    sync();
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_TRUE(DataModule_Library->Database1.isAttached());
    DataModule_Library->SetEmpresa(5);
    EXPECT_EQ(tarokdb::SessionControls::currentCompany(session), 5) << "still on the host's session";
}

TEST_F(Library, LibExitFreesEverythingAndLeavesTheHostConnectionOpen)
{
    sync();
    // Watches the window itself: the global could be null while the window still lived.
    QPointer<QWidget> erro = F_Erro;
    LibExit();
    started = false;
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(erro.isNull());
    EXPECT_FALSE(tarok::ui::gridPackInitialized());
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(hostValue(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST_F(Library, DBSyncRefusesAHandleOfZeroAndKeepsTheConnectionAsItWas)
{
    writeHandover({QStringLiteral("LANGUAGE=2")});
    sync();
    // This row is written after a good sync, so a refusal that came too late would show: the
    // language would become 3 or the row would be gone. The handle must be checked before anything
    // is read or changed.
    writeHandover({QStringLiteral("LANGUAGE=3")});
    try {
        DBSync(0, 0, 0);
        ADD_FAILURE() << "DBSync took a handle of 0";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DBSync: HostDatabaseHandle is 0; it is the address of the host's open QSqlDatabase");
    }
    const auto& db = DataModule_Library->Database1;
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(db.params().lines(), QStringList{QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION")).toInt(), 1) << "the new row is left";
}

TEST_F(Library, AnExportAfterLibExitStartsTheLibraryAgain)
{
    LibExit();
    EXPECT_FALSE(isStarted());
    LibExit(); // nothing left to free
    EXPECT_EQ(F_Erro, nullptr);
    writeHandover({QStringLiteral("LANGUAGE=3")});
    // No start is asked for here; the sync has to bring back the windows and the data module by
    // itself before it attaches.
    sync();
    EXPECT_TRUE(isStarted());
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_TRUE(DataModule_Library->Database1.isAttached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 3);
}

// The clock check of a modal price-release window, with the local clock pinned relative to
// the server's.
class ClockCheck : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        // Answers a box at once and keeps its text; the driver below likewise closes a modal
        // window as soon as it is shown. Without the two, a case would wait for a user.
        tarok::ui::setMessageHandler([this](const tarok::ui::Message& m) {
            messages << m.text;
            return int(tarok::ui::mbOK);
        });
        tarok::ui::setModalDriver([this](QWidget* window) {
            // The name is kept as a copy because the modal window is freed before the case can
            // look at it.
            shown = window->objectName();
            window->close();
        });
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they are removed while it still exists. The pinned
        // clock is shared by the whole process and would otherwise carry over into later tests.
        tarok::ui::setMessageHandler({});
        tarok::ui::setModalDriver({});
        LocalClock::set({});
        StandInFixture::TearDown();
    }
    // The local clock differs from the server's by `days` (positive: the server is ahead).
    void pinLocalClock(double days)
    {
        const QDateTime server = GetDataServidor();
        // Subtracting puts the local clock behind for positive days: 0.126 is about 10,886,400 ms,
        // or 3 h 1 min 26 s.
        const QDateTime local = server.addMSecs(-qint64(days * 86400000.0));
        // The pinned clock stands still while the server's goes on.
        LocalClock::set([local] { return local; });
    }
    QStringList messages;
    QString shown;
};

TEST_F(ClockCheck, ModalWindowWithinTheTolerance)
{
    // SYSDATE comes in whole seconds and goes on between the pinning and the window's own
    // reading, so the edge cases stand a few seconds inside the three hours.
    constexpr double aFewSeconds = 5.0 / 86400.0;
    // 0.125 of a day is three hours, so the edges tested are 2:59:55 on either side, and no
    // difference at all.
    for (double days : {0.125 - aFewSeconds, -0.125 + aFewSeconds, 0.0}) {
        shown.clear();
        pinLocalClock(days);
        Ex_F_LiberacaoPreco(0, true);
        EXPECT_EQ(shown, QStringLiteral("F_LiberacaoPreco")) << days;
        EXPECT_TRUE(F_LiberacaoPreco.isNull()) << "freed after the modal showing";
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ClockCheck, ModalWindowRefusedBeyondTheTolerance)
{
    // About 86 seconds past the three hours. At -0.126 the running server clock catches up with
    // the pinned local one, and the margin keeps the few seconds in between from bringing it back
    // within the tolerance.
    for (double days : {0.126, -0.126}) {
        messages.clear();
        pinLocalClock(days);
        Ex_F_LiberacaoPreco(0, true);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")}) << days;
        EXPECT_TRUE(F_LiberacaoPreco.isNull()) << "freed unshown";
    }
    // The modal driver sets this, so empty means that no window was shown modally in either round.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClockCheck, ModelessWindowSkipsTheCheckAndStays)
{
    // Two days apart, far beyond what the modal showing accepts.
    pinLocalClock(2.0);
    Ex_F_LiberacaoPreco(0, false);
    ASSERT_FALSE(F_LiberacaoPreco.isNull());
    // The next call points F_LiberacaoPreco at a new window, so this is the only way left to reach
    // and delete the first one.
    QPointer<QWidget> first = F_LiberacaoPreco;
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    first->close();
    EXPECT_FALSE(first.isNull()) << "closing only hides it";
    Ex_F_LiberacaoPreco(0, false);
    EXPECT_NE(F_LiberacaoPreco.data(), first.data());
    EXPECT_FALSE(first.isNull()) << "an earlier modeless window stays";
    delete first.data();
    delete F_LiberacaoPreco.data();
    EXPECT_TRUE(F_LiberacaoPreco.isNull()) << "the reference never dangles";
}

TEST_F(ClockCheck, AFailingServerClockRaisesBeforeTheWindowShows)
{
    // Detaches the host's session and names a directory that does not exist, so reading the
    // server's clock has to open a connection and fails. This happens for a modeless window too:
    // it skips the comparison, but not the reading.
    DataModule_Library->Database1.setHandle(nullptr);
    DataModule_Library->Database1.setParamsText(QStringLiteral("SERVER NAME=/nonexistent/tarok"));
    EXPECT_ANY_THROW(Ex_F_LiberacaoPreco(0, false));
    ASSERT_FALSE(F_LiberacaoPreco.isNull()) << "the created window remains, owned by the application object";
    EXPECT_FALSE(F_LiberacaoPreco->isVisible());
    delete F_LiberacaoPreco.data();
}

} // namespace
