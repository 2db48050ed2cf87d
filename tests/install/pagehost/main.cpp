// page-host: a host built from docs/library.md and the installed package alone, that prints
// what the page's tables say: each export's window filled with exactly the columns the page
// marks for its family, its reports opened at the page's size, the date pinned the page's way.
//
// page-host --exports LIBRARY.md
//   the page's print exports, one a line, once they are found to be the library's own.
// page-host DB LIBRARY.md ORDERS THEIRS MINE
//   prints every export of the page for ORDERS (N[,N...]) on the stand-in database in DB, each
//   in a transaction rolled back after it, and compares with THEIRS/EXPORT.txt, .pdf and
//   .status (what tarok-host print gave for the same export and orders: its exit status);
//   writes its own pages into MINE. Exit status 1 names every difference.
#include "LibraryPage.h"
#include "PageWindows.h"
#include "frame/HostContract.h"
#include "platform/db/DatabaseError.h"
#include "platform/dotmatrix/PagePicture.h"
#include "platform/dotmatrix/TextPages.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintExports.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <dlfcn.h>
#include <set>

using tarok::dotmatrix::TRDprint;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

namespace {

// The page's exports must be the library's, each once.
void checkExports(const LibraryPage& page)
{
    std::set<QString> library, listed;
    for (const auto& e : tarok::printing::PrintExportNames)
        library.insert(QString::fromLatin1(e.name));
    for (const PageExport& e : page.exports)
        if (!library.count(e.name) || !listed.insert(e.name).second)
            throw std::runtime_error(("docs/library.md's exports' table: " + e.name + " is no print export or comes twice")
                                         .toStdString());
    for (const QString& name : library)
        if (!listed.count(name))
            throw std::runtime_error(("docs/library.md's exports' table lacks " + name).toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A PDF without what differs from one drawing to the next: its dates and its identifiers
// (each digit made 0, so every offset stays where it was).
QByteArray withoutStamps(QByteArray pdf)
{
    static const QRegularExpression stamps(QStringLiteral(
        "/(CreationDate|ModDate) \\(D:[^)]*\\)|/ID \\[<[0-9A-Fa-f]*> *<[0-9A-Fa-f]*>\\]|"
        "<xmp:[A-Za-z]*Date>[^<]*<|uuid:[0-9A-Fa-f-]*"));
    QString text = QString::fromLatin1(pdf);
    for (auto m = stamps.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch s = m.next();
        for (qsizetype i = s.capturedStart(); i < s.capturedEnd(); ++i)
            if (pdf[i] >= '0' && pdf[i] <= '9')
                pdf[i] = '0';
    }
    return pdf;
}

// The library's message boxes, answered with OK as a person would.
struct BoxAnswerer {
    QTimer timer;
    BoxAnswerer()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->done(QMessageBox::Ok);
        });
        timer.start();
    }
};

// Opened at the page's size; a position the report refuses is kept, to be said with the outcome.
void openAt(TRDprint& report, const ReportPage& size, QStringList& refused)
{
    report.setTamanhoQteLinhas(size.lines);
    report.setTamanhoQteColunas(size.columns);
    report.OnErro = [&refused](TRDprint& r, const QString& m) { refused << r.name() + ": " + m; };
    report.Abrir();
}

struct Printed {
    bool aborted = false;
    QString error;
};

template <class Window>
Printed callExport(void* library, const QString& name, Window& window)
{
    const auto print = reinterpret_cast<void (*)(Window**)>(dlsym(library, name.toLatin1().constData()));
    if (!print)
        throw std::runtime_error("the library has no export " + name.toStdString());
    Window* variavel = &window;
    BoxAnswerer boxes;
    Printed p;
    try {
        print(&variavel);
    } catch (const tarok::ui::EAbort&) {
        p.aborted = true;
    } catch (const std::exception& e) {
        p.error = QString::fromUtf8(e.what());
    }
    return p;
}

// Prints one export on a fresh window; the report the page names is the one the layout printed on.
template <class Window>
QString printOne(void* library, const PageExport& e, Window& window, QString& pages, QByteArray& pdf)
{
    Printed p = callExport(library, e.name, window);
    window.RDprint1.Fechar();
    const TRDprint* printed = &window.RDprint1;
    const TRDprint* other = nullptr;
    if constexpr (std::is_same_v<Window, TF_CertificadoInspecao>) {
        window.RDprint2.Fechar();
        const bool second = e.report == QLatin1String("RDprint2");
        printed = second ? &window.RDprint2 : &window.RDprint1;
        other = second ? &window.RDprint1 : &window.RDprint2;
    }
    if (e.report != printed->name())
        return e.name + ": the page names " + e.report + ", which the window has not";
    if (!p.error.isEmpty())
        return e.name + ": " + p.error;
    if (p.aborted)
        return QStringLiteral("aborted");
    if (other && !other->pages().empty() && !other->pages().front().texts.empty())
        return e.name + ": printed on " + other->name() + ", the page names " + e.report;
    pages = tarok::dotmatrix::textPages(printed->pages());
    pdf = tarok::dotmatrix::pdfDocument(printed->pages(), printed->defaultCpi());
    return QStringLiteral("done");
}

void exec(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q(session);
    if (!q.exec(sql))
        throw std::runtime_error("cannot run " + sql.toStdString());
}

int count(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q(session);
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error("cannot run " + sql.toStdString());
    return q.value(0).toInt();
}

int printAll(const QString& dbDir, const LibraryPage& page, const QString& orders, const QString& theirs,
             const QString& mine)
{
    // The date a print takes, pinned as the page says a host pins it.
    qputenv("TAROK_HOJE", "2026-03-02");
    void* library = dlopen(TAROK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the library: %s\n", dlerror());
        return 1;
    }
    QStringList differences;
    {
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("page-host"));
        reinterpret_cast<decltype(&DBSync)>(dlsym(library, "DBSync"))(0, reinterpret_cast<uintptr_t>(&session), 0);
        QDir().mkpath(mine);
        for (const PageExport& e : page.exports) {
            if (!session.transaction())
                throw std::runtime_error("cannot begin a transaction");
            exec(session, "DELETE FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0");
            for (const QString& order : orders.split(QLatin1Char(',')))
                exec(session, "INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + QString::number(order.toLongLong()) + ")");
            const bool withoutProducts = count(session, "SELECT COUNT(*) FROM TAROK_MAT.NOTA_SAIDA N "
                "JOIN TAROK_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                "WHERE N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0)") == 0;
            QString pages, outcome;
            QByteArray pdf;
            QStringList refused;
            if (e.family == QLatin1String("standalone")) {
                TF_CertificadoInspecaoAvulsa window;
                fillStandaloneWindow(window, session, page);
                openAt(window.RDprint1, e.rdprint1, refused);
                outcome = printOne(library, e, window, pages, pdf);
            } else {
                TF_CertificadoInspecao window;
                fillCertificateWindow(window, session, page, e.family);
                openAt(window.RDprint1, e.rdprint1, refused);
                openAt(window.RDprint2, e.rdprint2, refused);
                outcome = printOne(library, e, window, pages, pdf);
            }
            session.rollback();

            const QString status = QString::fromLatin1(readFile(theirs + "/" + e.name + ".status")).trimmed();
            std::printf("%s (orders %s): %s; tarok-host's status %s\n", qPrintable(e.name), qPrintable(orders),
                        qPrintable(outcome), qPrintable(status));
            for (const QString& r : refused)
                std::printf("  report: %s\n", qPrintable(r));
            const bool aborted = outcome == QLatin1String("aborted");
            if (!aborted && outcome != QLatin1String("done")) {
                differences << outcome;
                continue;
            }
            if (status != QLatin1String(aborted ? "3" : "0"))
                differences << e.name + ": this host " + (aborted ? "aborted" : "printed") + ", tarok-host's status is "
                        + status;
            if (aborted != (e.abortsWithoutProducts && withoutProducts))
                differences << e.name + ": " + (aborted ? "aborted" : "printed") + " on orders " + orders
                        + (withoutProducts ? " without" : " with") + " invoiced products; the page says it "
                        + (e.abortsWithoutProducts ? "aborts" : "prints") + " on orders without";
            if (aborted)
                continue;
            writeFile(mine + "/" + e.name + ".txt", pages.toUtf8());
            writeFile(mine + "/" + e.name + ".pdf", pdf);
            if (pages.toUtf8() != readFile(theirs + "/" + e.name + ".txt"))
                differences << e.name + ": the text pages differ from tarok-host's (" + mine + "/" + e.name + ".txt)";
            if (withoutStamps(pdf) != withoutStamps(readFile(theirs + "/" + e.name + ".pdf")))
                differences << e.name + ": the PDF differs from tarok-host's (" + mine + "/" + e.name + ".pdf)";
        }
        reinterpret_cast<decltype(&LibExit)>(dlsym(library, "LibExit"))();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("page-host"));
    dlclose(library);
    for (const QString& d : differences)
        std::fprintf(stderr, "%s\n", qPrintable(d));
    return differences.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--exports")) {
            const LibraryPage page = LibraryPage::read(QString::fromLocal8Bit(argv[2]));
            checkExports(page);
            for (const PageExport& e : page.exports)
                std::printf("%s\n", qPrintable(e.name));
            return 0;
        }
        if (argc == 6) {
            const LibraryPage page = LibraryPage::read(QString::fromLocal8Bit(argv[2]));
            checkExports(page);
            return printAll(QString::fromLocal8Bit(argv[1]), page, QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: page-host --exports LIBRARY.md | page-host DB LIBRARY.md ORDERS THEIRS MINE\n");
    return 2;
}
