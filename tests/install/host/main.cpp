// own-host DB: a host built from docs/library.md. It makes its QApplication, loads the
// library, hands it its session on the stand-in database in DB (with one handover row),
// prints one standalone transit guide to text, and shuts the library down.
#include "frame/HostContract.h"
#include "platform/db/DatabaseError.h"
#include "platform/dotmatrix/TextPages.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <dlfcn.h>

namespace {

template <class Fn>
Fn exported(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the library has no export ") + name);
    return reinterpret_cast<Fn>(address);
}

int handoverRowsLeft(QSqlDatabase& session)
{
    QSqlQuery q(session);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION WHERE NAME LIKE '*BDE*%'"));
    return q.next() ? q.value(0).toInt() : -1;
}

int run(const QString& dbDir)
{
    void* library = dlopen(TAROK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the library: %s\n", dlerror());
        return 1;
    }
    const auto dbSync = exported<decltype(&DBSync)>(library, "DBSync");
    const auto libExit = exported<decltype(&LibExit)>(library, "LibExit");
    const auto guia = exported<decltype(&ex_impressao_guia_transito_avulso_kalvor)>(
        library, "ex_impressao_guia_transito_avulso_kalvor");
    {
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("own-host"));
        QSqlQuery row(session);
        row.prepare(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"));
        row.addBindValue(QStringLiteral("*BDE*LANGUAGE"));
        row.addBindValue(1);
        row.addBindValue(QStringLiteral("3"));
        if (!row.exec())
            throw std::runtime_error("cannot write the handover row");
        dbSync(0, reinterpret_cast<uintptr_t>(&session), 0);
        std::printf("DBSync done, handover rows left: %d\n", handoverRowsLeft(session));

        tarok::printing::TF_CertificadoInspecaoAvulsa window;
        window.Q_Certificado_Avulsa.setRows(
            {QStringLiteral("DESCRICAO"), QStringLiteral("PESO"), QStringLiteral("VOLUME"), QStringLiteral("NATUREZA")},
            {{QStringLiteral("CARNE BOVINA DESOSSADA"), 1234.5, 10.0, QStringLiteral("CAIXA")}});
        window.Q_Empresa.setRows({QStringLiteral("DESCRICAO_CIDADE")}, {{QStringLiteral("CHAPECO - SC")}});
        window.Edit2.Text = QStringLiteral("FRIGORIFICO DESTINO LTDA");
        window.Edit8.Text = QStringLiteral("4711");
        window.RDprint1.setTamanhoQteColunas(136);
        window.RDprint1.Abrir();
        TF_CertificadoInspecaoAvulsa* variavel = &window;
        try {
            guia(&variavel);
        } catch (const tarok::ui::EAbort&) {
            std::printf("the layout ended in the silent abort\n");
            return 3;
        }
        window.RDprint1.Fechar();
        std::printf("pages: %d\n", window.RDprint1.pageNumber());
        std::fputs(tarok::dotmatrix::textPages(window.RDprint1.pages()).toUtf8().constData(), stdout);
        std::printf("\n");
        libExit();
        std::printf("LibExit done, session still open: %s\n", session.isOpen() ? "yes" : "no");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own-host"));
    dlclose(library);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: own-host DB\n");
        return 2;
    }
    QApplication app(argc, argv);
    try {
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const tarok::db::DatabaseError& e) {
        std::fprintf(stderr, "database error: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 1;
}
