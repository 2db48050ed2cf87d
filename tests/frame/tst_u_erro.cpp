/*
 * Drives the application's error window through exceptions raised inside a guarded event handler
 * and checks what the user sees, what lands on the clipboard and which SQL ran. The tests that
 * expect a window queue a modal step first, because the raise returns only once that window has
 * closed; the step then works the window and stores what it saw in locals for the checks that
 * follow. An error carrying the CTB_ONLINE marker goes to the list of accounting inconsistencies
 * when there are rows to show, and to the error window otherwise. Statement order is read from the
 * trace, which the fixture empties before each test.
 */
#include "frame/Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include "tarokdb/StandIn.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <stdexcept>

using namespace tarok::frame;
using tarok::ui::Application;

namespace {

// Compared with the traced text character by character, so the double blank after BEGIN is part of
// the expectation.
const QString kGrava = QStringLiteral("BEGIN  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
// One block makes the package call and empties the table, so a single traced statement stands for
// the whole reset.
const QString kZera = QStringLiteral(
    "BEGIN  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TAROK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
// The technical message travels as the bind :1, which keeps this text the same whatever the error
// says.
const QString kWording = QStringLiteral("select tarok.pkg_erro.mensagem_erro(:1) mensagem from dual");

// mkpath also succeeds when the directory is already there, so tests can call this in any order.
QString screenshots()
{
    const QString dir = QStringLiteral(TAROK_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

class ErroTest : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        ui = std::make_unique<tarok::test::UiEnvironment>();
        sync(); // installs the error window as the application's exception handler
        // Must come last: some tests check the first traced statement or the exact number of them,
        // and statements from the set-up would spoil both.
        tarok::db::StatementTrace::clear();
    }
    // Undoes SetUp in reverse: the interface goes first, then messages still queued are processed,
    // and the database fixture is taken down last.
    void TearDown() override
    {
        ui.reset();
        Application::instance().ProcessMessages();
        StandInFixture::TearDown();
    }
    // An exception escaping a window's event handler.
    void raiseInHandler(const char* message)
    {
        // The throw has to happen inside guard, which passes the exception to the installed
        // handler; thrown outside it, the exception would end the test instead.
        Application::guard([message] { throw std::runtime_error(message); });
    }
    int recorded() { return hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(); }

    std::unique_ptr<tarok::test::UiEnvironment> ui;
};

TEST_F(ErroTest, ShowsTheDatabaseWordingAndCopiesBothTexts)
{
    // The key is a piece of the raised message, not the whole of it; another test uses CTB_ONLINE,
    // which stands in mid-text.
    tarokdb::SessionControls::setErrorWording(session, QStringLiteral("ORA-00001"),
                                              QStringLiteral("Registro já existe.\nVerifique o código."));
    QString shown, copied;
    // The locals are captured by reference, which holds because the step runs during
    // raiseInHandler below. A failing ASSERT inside leaves the lambda only, not the test.
    tarok::ui::pushModalStep([&](QWidget* window) {
        ASSERT_EQ(window, F_Erro);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        shown = F_Erro->Memo1->toPlainText();
        F_Erro->grab().save(screenshots() + QStringLiteral("/error_window.png"));
        F_Erro->Copiarinformaestcnicas1->trigger();
        copied = tarok::ui::Clipboard::AsText();
        F_Erro->SpeedButton1->click();
    });
    raiseInHandler("ORA-00001: unique constraint (TAROK.PK_LIBERACAO) violated");
    EXPECT_EQ(shown, QStringLiteral("Registro já existe.\nVerifique o código."));
    // The memo separates lines with a line feed, the clipboard text with CR LF, so the two-line
    // wording comes back with both of its breaks changed. Two empty lines part it from the second
    // header.
    EXPECT_EQ(copied, QStringLiteral("****** Mensagem Exibida ******\r\n"
                                     "Registro já existe.\r\n"
                                     "Verifique o código.\r\n"
                                     "\r\n\r\n"
                                     "****** Mensagem Técnica ******\r\n"
                                     "ORA-00001: unique constraint (TAROK.PK_LIBERACAO) violated\r\n"));
    EXPECT_FALSE(F_Erro->isVisible());
    const auto statements = tarok::db::StatementTrace::statements();
    // Stops before first() is called on an empty list, and shows that looking up the wording costs
    // one statement.
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements.first().sql, kWording);
    ASSERT_EQ(statements.first().binds.size(), 1);
    EXPECT_EQ(statements.first().binds.first().second.toString(),
              QStringLiteral("ORA-00001: unique constraint (TAROK.PK_LIBERACAO) violated"));
}

TEST_F(ErroTest, EmptyWordingStillCopiesHeadersAndTechnicalText)
{
    tarokdb::SessionControls::setErrorWording(session, QStringLiteral("ORA-01400"), QString());
    QString copied;
    tarok::ui::pushModalStep([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(F_Erro->Memo1->toPlainText().isEmpty());
        F_Erro->Copiarinformaestcnicas1->trigger();
        copied = tarok::ui::Clipboard::AsText();
        // The key goes to the memo, not to the button, to show that Enter closes the window even
        // while the text has the focus.
        F_Erro->Memo1->setFocus();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); // "Fechar" answers Enter
    });
    raiseInHandler("ORA-01400: cannot insert NULL");
    // An empty wording adds no line of its own: the header is followed directly by the two
    // separating lines.
    EXPECT_EQ(copied, QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n"
                                     "****** Mensagem Técnica ******\r\nORA-01400: cannot insert NULL\r\n"));
    EXPECT_FALSE(F_Erro->isVisible());
}

TEST_F(ErroTest, OnlineAccountingErrorShowsTheListAndClearsIt)
{
    // A valid date with a null time gives midnight, so both entries carry the same moment and the
    // kind decides their order.
    const QDateTime today(QDate::currentDate(), QTime());
    tarokdb::SessionControls::addPendingInconsistency(session, 1, today, 4711, QStringLiteral("NOTA FISCAL SAIDA"),
                                                      QStringLiteral("NF 000123"), QStringLiteral("Conta do cliente sem plano"));
    // Added second but listed first, since DUPLICATA sorts before NOTA FISCAL SAIDA; the check on
    // 4712 would fail if the list kept the order of insertion.
    tarokdb::SessionControls::addPendingInconsistency(session, 1, today, 4712, QStringLiteral("DUPLICATA"),
                                                      QStringLiteral("DP 9"), QStringLiteral("Historico ausente"));
    // A file left by an earlier run would let the text checks pass without anything being printed.
    const QString pdf = screenshots() + QStringLiteral("/inconsistencias_print.pdf");
    QFile::remove(pdf);
    // Starts at a value no model returns, so a step that never ran cannot look like a list of some
    // size.
    int rows = -1;
    QString footer, periodo;
    QStringList firstRow;
    tarok::ui::pushModalStep([&](QWidget* window) {
        auto* list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(window);
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        rows = list->cxGrid1->model()->rowCount();
        for (int c = 0; c < list->cxGrid1->model()->columnCount(); ++c)
            firstRow << list->cxGrid1->model()->index(0, c).data().toString();
        footer = list->cxGrid1Footer->text();
        periodo = list->sPeriodoContabil;
        list->grab().save(screenshots() + QStringLiteral("/inconsistency_list.png"));
        // The output is a static setting of the printer class, so it is set for this one click and
        // put back right after it.
        tarok::ui::Printer::setPdfOutput(pdf);
        list->B_Imprime->click();
        tarok::ui::Printer::setPdfOutput(QString());
        QTest::keyClick(list->cxGrid1, Qt::Key_Escape);
    });
    // Taken before the list exists, so an equal count afterwards means its query was released as
    // well.
    const int liveQueries = tarok::db::Query::liveCount();
    raiseInHandler("ORA-20100: CTB_ONLINE: lote 12 sem contrapartida");
    // Lets a release that waits in the message queue happen before the pointer and the query count
    // are checked.
    Application::instance().ProcessMessages();
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia); // released with its query
    EXPECT_EQ(tarok::db::Query::liveCount(), liveQueries);

    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    const QString today_ = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Ordered by date, then kind.
    EXPECT_EQ(firstRow, (QStringList{QStringLiteral("1"), today_, QStringLiteral("4712"), QStringLiteral("DUPLICATA"),
                                     QStringLiteral("DP 9"), QStringLiteral("Historico ausente")}));
    EXPECT_EQ(periodo, today_ + QStringLiteral(" a ") + today_);
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(recorded(), 0);
    const QStringList sql = tarok::test::tracedSql();
    ASSERT_FALSE(sql.isEmpty());
    EXPECT_EQ(sql.first(), kGrava);
    EXPECT_EQ(sql.last(), kZera);
    EXPECT_FALSE(sql.contains(kWording)); // the error window is not involved

    // Placed after the other checks, so a machine without the tool skips just the reading of the
    // printed text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("<Todas>"))) << text.toStdString(); // no current company set
    EXPECT_TRUE(text.contains(today_ + QStringLiteral(" a ") + today_)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Conta do cliente sem plano")));
}

TEST_F(ErroTest, LowerCaseMarkerIsAnOrdinaryError)
{
    // A waiting entry gives the list something to show, so the lower case of the marker is what
    // sends this error to the ordinary window.
    tarokdb::SessionControls::addPendingInconsistency(session, 1, QDateTime::currentDateTime(), 1, QStringLiteral("X"),
                                                      QStringLiteral("Y"), QStringLiteral("Z"));
    QWidget* shownWindow = nullptr;
    tarok::ui::pushModalStep([&](QWidget* window) {
        shownWindow = window;
        F_Erro->SpeedButton1->click();
    });
    raiseInHandler("ctb_online: falha");
    EXPECT_EQ(shownWindow, F_Erro);
    EXPECT_FALSE(tarok::test::tracedSql().contains(kGrava));
}

// No entry is added here, so the marker alone must not open an empty list.
TEST_F(ErroTest, OnlineAccountingErrorWithoutRowsIsReportedAsAnyOther)
{
    tarokdb::SessionControls::setErrorWording(session, QStringLiteral("CTB_ONLINE"),
                                              QStringLiteral("Falha na contabilização."));
    QString shown;
    tarok::ui::pushModalStep([&](QWidget* window) {
        ASSERT_EQ(window, F_Erro);
        shown = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    raiseInHandler("ORA-20100: CTB_ONLINE: nada gravado");
    EXPECT_EQ(shown, QStringLiteral("Falha na contabilização."));
    EXPECT_EQ(F_Erro->sMensagemTecnica(), QStringLiteral("ORA-20100: CTB_ONLINE: nada gravado"));
    const QStringList sql = tarok::test::tracedSql();
    EXPECT_TRUE(sql.contains(kZera)); // the reset still ran
    // indexOf gives -1 for a missing text; with the reset known to be there, this fails both when
    // the wording was never asked for and when it was asked for first.
    EXPECT_EQ(sql.indexOf(kZera) < sql.indexOf(kWording), true);
}

TEST_F(ErroTest, SilentAbortNeverReachesTheErrorWindow)
{
    // No modal step is queued, as no window may open; the empty trace shows that no wording was
    // looked up either.
    Application::guard([] { tarok::ui::Abort(); });
    EXPECT_TRUE(tarok::test::tracedSql().isEmpty());
    EXPECT_FALSE(F_Erro->isVisible());
}

} // namespace

namespace {

TEST_F(ErroTest, PeriodIsTheServerDateTwice)
{
    // Moves the server three days ahead, so a period taken from the local clock would differ from
    // the expected one.
    tarokdb::SessionControls::setClockOffsetDays(session, 3);
    // The form is created without being shown, which is enough to fill its period and captions;
    // the test deletes it itself.
    auto* list = Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    const QString server = QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(list->sPeriodoContabil, server + QStringLiteral(" a ") + server);
    EXPECT_EQ(list->sEmpresaContabil, QStringLiteral("<Todas>"));
    EXPECT_EQ(list->Caption(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(list->B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(list->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    EXPECT_EQ(list->cxGrid1Footer->text(), QStringLiteral("Total:0"));
    delete list;
}

} // namespace
