// tarok-host liberacao worked by a script: a script that is wrong, fails or stops short
// confirms nothing it did not ask for, and the release in the database shows it.
#include "HostRun.h"
#include <QDir>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// A release of representative 2001, client 1001 and product 100 at 44,00, typed and saved
// as a person does it in the detail editor.
const QByteArray kNewRelease = "click B_Novo\n"
                               "focus DBEdit3\ntype 2001\nkey Tab\ntype 1001\nkey Tab\n"
                               "focus DBEdit2\ntype 100\nkey Tab\n"
                               "focus DBEdit4\ntype 44\nkey Tab\n"
                               "click B_Grava\n"
                               "click B_Sair\n";

// The release changed to 45 in the editor, not yet saved.
const QByteArray kChangedTo45 = "click B_Altera\nfocus DBEdit4\ntype 45\nkey Tab\n";

class LiberacaoScript : public HostOnFreshDatabase {
protected:
    void SetUp() override
    {
        HostOnFreshDatabase::SetUp();
        const HostRun r = run(kNewRelease);
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        ASSERT_EQ(releasedPrices(), QStringList{"44"});
        made = db;
    }

    // A copy of the database as SetUp left it, for the next run to work on.
    void freshCopy(const QString& name)
    {
        db = path(name.toUtf8().constData());
        ASSERT_TRUE(QDir().mkpath(db));
        for (const QString& f : QDir(made).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(made + "/" + f, db + "/" + f)) << f.toStdString();
    }
    QString made;

    HostRun run(const QByteArray& script)
    {
        writeFile(path("script"), script);
        return runHost({"liberacao", "--db", db, "--script", path("script"), "--screenshots", path("shots")});
    }

    // The database refuses every change of a release, in a wording of its own.
    void refuseChanges()
    {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "refusal");
            c.setDatabaseName(db + "/TAROK_VEN.db");
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec("CREATE TRIGGER RECUSA BEFORE UPDATE ON LIBERACAO_PRECO "
                               "BEGIN SELECT RAISE(ABORT, 'ORA-20001: liberação recusada'); END"));
            ASSERT_TRUE(q.exec("ATTACH DATABASE '" + db + "/TAROK.db' AS TAROK"));
            ASSERT_TRUE(q.exec("INSERT INTO TAROK.MENSAGEM_ERRO (ERRO, MENSAGEM) VALUES ('ORA-20001', "
                               "'O servidor recusou a liberação.')"));
        }
        QSqlDatabase::removeDatabase("refusal");
    }

    QStringList releasedPrices() const { return ::releasedPrices(db); }
};

// Each script, the status, what the output says, and the releases left.
TEST_F(LiberacaoScript, AScriptConfirmsOnlyWhatItAnswers)
{
    const struct {
        const char* what;
        QByteArray script;
        int exitCode;
        QStringList said;
        QStringList prices;
    } cases[] = {
        {"an answer the box has no button for", "click B_Exclui\nanswer Talvez\n", 1,
         {"FAILED: the box has no button Talvez (it has Yes, No)", "(no step answers it: No, as Esc answers)",
          "host: the script failed at line 2; no step after it ran"},
         {"44"}},
        {"the delete question left unanswered at the end", "click B_Exclui\n", 0,
         {"(no step answers it: No, as Esc answers)"}, {"44"}},
        {"a box where the next step is no answer", "click B_Exclui\nclick B_Sair\n", 1,
         {"FAILED: a message box is shown, and line 2 (click B_Sair) is no answer to it",
          "(no step answers it: No, as Esc answers)"},
         {"44"}},
        // Cancel keeps the editor open; closed by the host, it drops the change.
        {"the save question left unanswered at the end", kChangedTo45 + "click B_Sair\n", 0,
         {"(no step answers it: Cancel, as Esc answers)", "(no step answers it: No, closing without saving)"}, {"44"}},
        // The editor closed after the failure asks whether to save: the change is dropped.
        {"a failed step with the change unsaved", kChangedTo45 + "click B_Nada\nclick B_Grava\n", 1,
         {"FAILED: no enabled control B_Nada in F_LiberacaoPrecoDetalhe", "Dados alterados. Deseja gravar o registro?",
          "(no step answers it: No, closing without saving)",
          "host: the script failed at line 5; no step after it ran"},
         {"44"}},
        // Case and the mnemonic aside, the caption answers.
        {"a sound delete", "click B_Exclui\nanswer yes\n", 0, {}, {}},
        {"a sound change", kChangedTo45 + "click B_Grava\n", 0, {}, {"45"}},
        // Saved, then a screenshot that cannot be written: run again, it would save once more.
        {"a failed step after a save", kChangedTo45 + "click B_Grava\nscreenshot nosuch/x.png\n", 1,
         {"FAILED: cannot write ", "host: the script failed at line 6; no step after it ran; the release was saved\n"},
         {"45"}},
        // The expected quantity is shown only on a table sold by quantity, which table 10 is
        // not: no clerk could type there, and neither does the script.
        {"the hidden expected quantity", "click B_Altera\nfocus DBEdit9\ntype 777\nkey Tab\nclick B_Grava\n", 1,
         {"FAILED: no visible control DBEdit9 in F_LiberacaoPrecoDetalhe",
          "host: the script failed at line 2; no step after it ran"},
         {"44"}},
        // The search window's table button is never shown.
        {"a hidden button", "click B_Novo\nfocus DBEdit3\nkey F3\nclick B_Tabela\n", 1,
         {"FAILED: no visible control B_Tabela in F_PesquisaGlobal5",
          "host: the script failed at line 4; no step after it ran"},
         {"44"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCopy(QStringLiteral("db%1").arg(++n));
        const HostRun r = run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
        for (const QString& s : c.said)
            EXPECT_TRUE(r.out.contains(s)) << s.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("LibExit done")) << r.out.toStdString();
        EXPECT_EQ(releasedPrices(), c.prices) << r.out.toStdString();
    }
}

// A message box is printed when it opens, once, before the step that answers it.
TEST_F(LiberacaoScript, AMessageBoxIsPrintedWhenItOpens)
{
    const HostRun r = run("click B_Exclui\nanswer yes\n");
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QStringList lines = r.out.split(u'\n');
    const qsizetype click = lines.indexOf("step: click B_Exclui");
    ASSERT_GE(click, 0) << r.out.toStdString();
    ASSERT_LT(click + 2, lines.size()) << r.out.toStdString();
    EXPECT_TRUE(lines[click + 1].startsWith("message box [")) << r.out.toStdString();
    EXPECT_EQ(lines[click + 2], "step: answer yes") << r.out.toStdString();
    EXPECT_EQ(r.out.count("message box ["), 1) << r.out.toStdString();
}

// An error raised in a window opens the library's error window, which a person reads: a
// script run prints its text when it opens, before the step that then finds no button.
TEST_F(LiberacaoScript, TheErrorWindowsTextIsPrintedWhenItOpens)
{
    freshCopy("refusing");
    refuseChanges();
    const HostRun r = run(kChangedTo45 + "click B_Grava\nclick B_Grava\n");
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("step: click B_Grava\n"
                               "error window [Mensagem]: O servidor recusou a liberação.\n"
                               "step: click B_Grava\n"
                               "  FAILED: no enabled control B_Grava in F_Erro\n"))
        << r.out.toStdString();
    EXPECT_EQ(r.out.count("error window"), 1) << r.out.toStdString();
    EXPECT_EQ(releasedPrices(), QStringList{"44"});
}

// The error window is answered by its button as a message box is; a caption it lacks fails
// the step, naming the one it has.
TEST_F(LiberacaoScript, AnAnswerClosesTheErrorWindow)
{
    const struct {
        const char* what;
        QByteArray answer;
        int exitCode;
        QString said;
    } cases[] = {
        {"its button", "answer ok\n", 0,
         "step: click B_Grava\n"
         "error window [Mensagem]: O servidor recusou a liberação.\n"
         "step: answer ok\n"
         "step: focus DBEdit4\n"},
        {"its caption as written", "answer &OK\n", 0, "step: answer &OK\nstep: focus DBEdit4\n"},
        {"a button it lacks", "answer Cancel\n", 1,
         "step: answer Cancel\n  FAILED: the error window has no button Cancel (it has OK)\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCopy(QStringLiteral("answered%1").arg(++n));
        refuseChanges();
        const HostRun r = run(kChangedTo45 + "click B_Grava\n" + c.answer + "focus DBEdit4\ntype 46\nkey Tab\n");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.said)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("host: modal window closed; LibExit done\n")) << r.out.toStdString();
        EXPECT_EQ(releasedPrices(), QStringList{"44"});
    }
}

// What the windows commit is said once it is committed, right after the step that did it;
// a change dropped or refused says nothing.
TEST_F(LiberacaoScript, ASavedOrDeletedReleaseIsSaid)
{
    const struct {
        const char* what;
        QByteArray script;
        bool refused;
        QString said;
        QStringList prices;
    } cases[] = {
        {"a change saved", kChangedTo45 + "click B_Grava\nclick B_Sair\n", false,
         "step: click B_Grava\nhost: the release was saved\nstep: click B_Sair\n", {"45"}},
        {"a new release saved", QByteArray(kNewRelease).replace("type 100\n", "type 200\n"), false,
         "step: click B_Grava\nhost: the release was saved\nstep: click B_Sair\n", {"44", "44"}},
        {"a release deleted", "click B_Exclui\nanswer yes\n", false,
         "host: the release was deleted\nhost: modal window closed; LibExit done\n", {}},
        {"a delete answered No", "click B_Exclui\nanswer no\n", false, "", {"44"}},
        {"a change dropped", kChangedTo45 + "click B_Sair\n", false, "", {"44"}},
        {"a change the database refuses", kChangedTo45 + "click B_Grava\nanswer ok\n", true, "", {"44"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCopy(QStringLiteral("said%1").arg(++n));
        if (c.refused)
            refuseChanges();
        const HostRun r = run(c.script);
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        if (c.said.isEmpty()) {
            EXPECT_FALSE(r.out.contains("host: the release was")) << r.out.toStdString();
        } else {
            EXPECT_TRUE(r.out.contains(c.said)) << r.out.toStdString();
            EXPECT_EQ(r.out.count("host: the release was"), 1) << r.out.toStdString();
        }
        EXPECT_EQ(releasedPrices(), c.prices);
    }
}

// The whole script is checked before the database is opened: a line that is no step, or a
// step without what it works on, runs nothing, and the edit before it is never saved.
TEST_F(LiberacaoScript, AWrongLineRefusesTheWholeScript)
{
    const struct {
        QByteArray script;
        QString message;
    } cases[] = {
        {kChangedTo45 + "clik B_Grava\n", "line 5: unknown step 'clik B_Grava' (a step is focus, type, key, "
                                          "click, answer or screenshot)"},
        {"# a comment\n\nclick B_Exclui\nanswer\n", "line 4: answer needs the caption of a button"},
        {"click\n", "line 1: click needs the name of a button"},
        {"focus  \n", "line 1: focus needs the name of a control"},
        {"key Tabb\n", "line 1: unknown key 'Tabb'"},
    };
    for (const auto& c : cases) {
        const HostRun r = run(c.script);
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("tarok-host liberacao: " + path("script") + ", " + c.message)) << c.message.toStdString() << "\n"
                                                                                  << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("step: ")) << r.out.toStdString();
        EXPECT_EQ(releasedPrices(), QStringList{"44"});
    }
}

// A release saved before the standard output failed stays saved, and the failure says so:
// run again, the script would save the release a second time.
TEST_F(LiberacaoScript, AnOutputThatFailsAfterASaveSaysTheReleaseWasSaved)
{
    const QString failure = "tarok-host liberacao: cannot write the standard output: "
        + QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString saved = failure + "; the release was saved, this output was not written\n";
    const struct {
        const char* what;
        QByteArray script;
        QString said;
        QStringList prices;
    } cases[] = {
        {"a change saved", kChangedTo45 + "click B_Grava\n", saved, {"45"}},
        {"a new release saved", QByteArray(kNewRelease).replace("type 100\n", "type 200\n"), saved, {"44", "44"}},
        {"a release deleted", "click B_Exclui\nanswer yes\n", saved, {}},
        {"a change left unsaved", kChangedTo45 + "click B_Sair\n", failure + "\n", {"44"}},
        {"nothing done", "click B_Sair\n", failure + "\n", {"44"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCopy(QStringLiteral("full%1").arg(++n));
        writeFile(path("script"), c.script);
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
                {"liberacao", "--db", db, "--script", path("script"), "--screenshots", path("shots")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_EQ(err, c.said);
        EXPECT_EQ(releasedPrices(), c.prices);
    }
}

// A step types whatever it holds, each character a key of its own: a letter with an accent,
// fullwidth digits, a character beyond the first plane reach the edit as they were written
// (the refusal quotes them), a narrow no-break space groups the thousands of a French
// number; and the host goes on to close its windows and call LibExit.
TEST_F(LiberacaoScript, ATypeStepTypesAnyCharacter)
{
    const QString refused = "error window [Mensagem]: '%1' não é um número válido para o campo 'Preço Liberado'.";
    const struct {
        QString typed;
        const char* lang;
        int exitCode;
        QString said;
        QStringList prices;
    } cases[] = {
        {"４５", "", 1, refused.arg("４５"), {"44"}},
        {"4ç", "", 1, refused.arg("4ç"), {"44"}},
        {"4\U0001F600", "", 1, refused.arg("4\U0001F600"), {"44"}},
        {"1\u202F234,5", "fr_FR.UTF-8", 0, "step: type 1\u202F234,5\n", {"1234.5"}},
        // The same grouping, where the locale groups with another mark, is no number.
        {"1\u202F234,5", "", 1, refused.arg("1\u202F234,5"), {"44"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " " + c.lang);
        freshCopy(QStringLiteral("typed%1").arg(++n));
        writeFile(path("script"), QByteArray(kChangedTo45).replace("type 45", "type " + c.typed.toUtf8()) + "click B_Grava\nclick B_Sair\n");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (*c.lang) {
            env.insert("LANG", c.lang);
            env.remove("LC_ALL");
            env.remove("LC_NUMERIC");
        }
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
                {"liberacao", "--db", db, "--script", path("script"), "--screenshots", path("shots")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(p.exitCode(), c.exitCode) << out.toStdString();
        EXPECT_TRUE(out.contains(c.said)) << out.toStdString();
        EXPECT_TRUE(out.contains("host: modal window closed; LibExit done\n")) << out.toStdString();
        EXPECT_EQ(releasedPrices(), c.prices);
    }
}

// A date that is no date, left by Enter or by Tab, in each of the sheet's two dates (the
// second with its check of the period) and in the editor's Data: one box, which the step
// after it answers, and nothing saved. Real boxes take the window's activation while shown.
TEST_F(HostOnFreshDatabase, ADateThatIsNoDateShowsOneBoxWhenItIsLeft)
{
    const QByteArray planilha = "click SpeedButton1\nfocus NumEdit2\ntype 1001\nkey Tab\n";
    const QByteArray editor = "click B_Novo\nfocus DBEdit3\ntype 2001\nkey Tab\ntype 1001\nkey Tab\n"
                              "focus DBEdit2\ntype 100\nkey Tab\n";
    const struct {
        QByteArray abre;
        const char* data;
    } janelas[] = {{planilha, "AdrockDateTimeEdit1"}, {planilha, "AdrockDateTimeEdit2"}, {editor, "AdrockDBDateTimeEdit1"}};
    for (const auto& j : janelas) {
        for (const char* tecla : {"Enter", "Tab"}) {
            SCOPED_TRACE(std::string(j.data) + " left by " + tecla);
            writeFile(path("script"), j.abre + "focus " + j.data + "\ntype 3101\nkey " + tecla + "\nanswer ok\nkey Escape\n");
            const HostRun r = runHost({"liberacao", "--db", db, "--script", path("script")});
            EXPECT_EQ(r.out.count("message box [Erro]: Data Inválida!\n\rFormato válido : DD/MM/AAAA\n"), 1) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains("step: answer ok\n")) << r.out.toStdString();
            EXPECT_EQ(releasedPrices(db), QStringList{});
        }
    }
}

// Under a locale that writes its own dates with a point (de_DE), the editor's Data takes the
// date in the form its refusal names, DD/MM/AAAA, as in every other locale: "31.1.27" is
// refused with one box, "31/1/27" typed back is the date saved.
TEST_F(HostOnFreshDatabase, UnderAPointDateLocaleTheDataTakesTheFormItsRefusalNames)
{
    writeFile(path("script"), "click B_Novo\n"
                              "focus DBEdit3\ntype 2001\nkey Tab\ntype 1001\nkey Tab\n"
                              "focus DBEdit2\ntype 100\nkey Tab\n"
                              "focus AdrockDBDateTimeEdit1\ntype 31.1.27\nkey Tab\nanswer ok\n"
                              "type 31/1/27\nkey Tab\n"
                              "focus DBEdit4\ntype 44\nkey Tab\n"
                              "click B_Grava\nclick B_Sair\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_TIME"})
        env.remove(v);
    env.insert("LANG", "de_DE.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), {"liberacao", "--db", db, "--script", path("script")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out.count("message box [Erro]: Data Inválida!\n\rFormato válido : DD/MM/AAAA\n"), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("host: the release was saved\n")) << out.toStdString();
    EXPECT_EQ(releaseRows(db, "DATA_VENCIMENTO, PRECO_LIBERADO"), QStringList{"2027-01-31 00:00:00|44"});
}

} // namespace
