// Loading the library never ends its host: a C program that has no QApplication loads and
// unloads it; a C++ host that makes its QApplication later is told, at each export it calls
// too early, what it must do first, and the library starts once the QApplication exists.
#include "HostRun.h"
#include <QDir>

namespace {

struct Probe {
    int exitCode;
    QString out;
    QString err;
};

Probe runProbe(const QString& program, const QStringList& args, bool hasQtOfItsOwn = true)
{
    QProcess p;
    // A program without Qt of its own unloads Qt with the library: what Qt keeps for the
    // process's life is then reported as leaked from a module that is gone, which no
    // suppression can name. Leaks of the library's own are checked by the hosts that keep Qt.
    if (!hasQtOfItsOwn) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    // The probes print what they saw on the standard output; the error output carries what Qt
    // or the environment add (a note on XDG_RUNTIME_DIR), which is no part of what is compared.
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << program.toStdString() << " ended by a signal:\n"
                                                     << out.toStdString() << err.toStdString();
    return {p.exitCode(), out, err};
}

class LibraryLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        db = tmp.filePath(QStringLiteral("db"));
        ASSERT_EQ(runHost({QStringLiteral("init-db"), db}).exitCode, 0);
    }
    QTemporaryDir tmp;
    QString db;
};

TEST_F(LibraryLoad, ACProgramWithoutQApplicationLoadsAndUnloadsIt)
{
    const Probe p = runProbe(QStringLiteral(LOAD_WITHOUT_APPLICATION), {QStringLiteral(TAROK_LIBRARY)}, false);
    EXPECT_EQ(p.exitCode, 0) << p.out.toStdString() << p.err.toStdString();
    EXPECT_EQ(p.out, QStringLiteral("loaded; exports found\nunloaded\n")) << p.err.toStdString();
}

const char* const refusedAfterAppIsMade =
    "DBSync: logic_error: DBSync: HostDatabaseHandle is 0; it is the address of the host's open QSqlDatabase\n"
    "DBSync: done\n"
    "LibExit: done\n"
    "host session open: yes\n";

TEST_F(LibraryLoad, ExportsCalledBeforeTheQApplicationSayWhatTheHostMustDo)
{
    const struct {
        const char* mode;
        const char* early;
    } cases[] = {
        {"none",
         "DBSync: logic_error: DBSync: no QApplication exists; the host makes its QApplication before it calls "
         "the library's exports\n"
         "Ex_F_LiberacaoPreco: logic_error: Ex_F_LiberacaoPreco: no QApplication exists; the host makes its "
         "QApplication before it calls the library's exports\n"
         "ex_impressao_guia_transito_avulso_kalvor: logic_error: ex_impressao_guia_transito_avulso_kalvor: no "
         "QApplication exists; the host makes its QApplication before it calls the library's exports\n"
         "LibExit: done\n"},
        {"core",
         "DBSync: logic_error: DBSync: the host's application object is a QCoreApplication; the library's "
         "windows need a QApplication\n"
         "Ex_F_LiberacaoPreco: logic_error: Ex_F_LiberacaoPreco: the host's application object is a "
         "QCoreApplication; the library's windows need a QApplication\n"
         "ex_impressao_guia_transito_avulso_kalvor: logic_error: ex_impressao_guia_transito_avulso_kalvor: the "
         "host's application object is a QCoreApplication; the library's windows need a QApplication\n"
         "LibExit: done\n"},
        {"thread",
         "DBSync: logic_error: DBSync: called on another thread than the QApplication's; the library's exports "
         "run on the thread of the host's QApplication\n"},
        {"widgets", ""},
    };
    for (const auto& c : cases) {
        const Probe p = runProbe(QStringLiteral(APPLICATION_AFTER_LOAD),
                                 {QStringLiteral(TAROK_LIBRARY), db, QString::fromLatin1(c.mode)});
        EXPECT_EQ(p.exitCode, 0) << c.mode << "\n" << p.out.toStdString() << p.err.toStdString();
        EXPECT_EQ(p.out, QStringLiteral("loaded\n") + QString::fromUtf8(c.early) + QString::fromUtf8(refusedAfterAppIsMade))
            << c.mode << "\n" << p.err.toStdString();
    }
}

} // namespace
