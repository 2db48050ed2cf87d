// keep-host DB: a host built from docs/library.md that keeps what the library handed it past
// LibExit and dlclose, then reads it: the pages of a certificate and of a standalone guide,
// the refusals a report's error event kept, the texts of the message box a print showed, and
// the windows' texts (the SQL a layout put in a query, the memos, the working fields) by each
// road they reach the host: in its callbacks while a print runs (the SQL its source runs, the
// window as a new page or a refusal finds it), in the window after a print returns, and in
// the window after a print raises. Each is read once while the library is loaded and again
// once it is unloaded; a line says what was kept and whether it reads the same. Last, the
// host calls the callbacks it left in its windows: its own code, whatever the prints did.
#include "../host/OwnHostKit.h"
#include "frame/HostContract.h"
#include "platform/dotmatrix/TextPages.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ownhost::exec;
using ownhost::exported;
using ownhost::runOwnSql;

using tarok::dotmatrix::TRDprint;
using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

void selectOrders(QSqlDatabase& session, const QList<qint64>& orders)
{
    exec(session, QStringLiteral("DELETE FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0"));
    for (qint64 order : orders)
        exec(session, QStringLiteral("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)"), {order});
}

// The certificate window for a composed certificate of orders 7001 and 7002: the layout
// reopens the report rows on its own SQL.
void fillCertificate(TF_CertificadoInspecao& w)
{
    w.Q_RelatorioFrig.SQL = QStringList{QStringLiteral("-- keep-host: Q_RelatorioFrig")};
    w.Q_Empresa.setRows({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NOME_EMPRESA"), QStringLiteral("CIDADE")},
                        {{1, QStringLiteral("FRIGORIFICO TAROK LTDA"), QStringLiteral("CHAPECO - SC")}});
    w.Q_Pedidos.setRows({QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("OBSERVACAO_CERTIFICADO")},
                        {{7001, QStringLiteral("MANTER CONGELADO")}, {7002, QString()}});
    w.DBGrid2.SelectedRows = {1, 2};
    w.Q_Verifica_Imprime_Dados.setRows({QStringLiteral("IMPRIME_DADOS_CERTIFICADO")}, {{QStringLiteral("S")}});
    w.Q_SIF.setRows({QStringLiteral("SIF")}, {{1234}});
    w.NumeroDocumento = 41;
    w.QuantidadePedidos = 2;
    w.RDprint1.setTamanhoQteColunas(136);
    w.RDprint2.setTamanhoQteColunas(134);
    w.RDprint1.Abrir();
    w.RDprint2.Abrir();
}

// The report rows come from the host's source, which runs the layout's SQL on the session and
// logs each text as it receives it, in ran.
void fillCertificate(TF_CertificadoInspecao& w, QSqlDatabase& session, QStringList& ran)
{
    fillCertificate(w);
    w.Q_RelatorioFrig.source = [&session, &ran](HostQuery& self) {
        ran << self.SQL;
        runOwnSql(self, session);
    };
}

// The report rows loaded beforehand (those of rowsOf, without the column leftOut) and no
// source: the layout's SQL stays in the window as the layout wrote it, and no code of the
// host runs on it.
void fillCertificate(TF_CertificadoInspecao& w, const HostQuery& rowsOf, const QString& leftOut = {})
{
    fillCertificate(w);
    QStringList columns = rowsOf.columns();
    std::vector<HostQuery::Row> rows = rowsOf.rows();
    if (const qsizetype at = columns.indexOf(leftOut); !leftOut.isEmpty() && at >= 0) {
        columns.removeAt(at);
        for (HostQuery::Row& row : rows)
            row.erase(row.begin() + at);
    }
    w.Q_RelatorioFrig.setRows(columns, std::move(rows));
}

void fillStandalone(TF_CertificadoInspecaoAvulsa& w)
{
    w.Q_Certificado_Avulsa.setRows(
        {QStringLiteral("DESCRICAO"), QStringLiteral("PESO"), QStringLiteral("VOLUME"), QStringLiteral("NATUREZA")},
        {{QStringLiteral("CARNE BOVINA DESOSSADA"), 1234.5, 10.0, QStringLiteral("CAIXA")}});
    w.Q_Empresa.setRows({QStringLiteral("DESCRICAO_CIDADE")}, {{QStringLiteral("CHAPECO - SC")}});
    w.Edit2.Text = QStringLiteral("FRIGORIFICO DESTINO LTDA");
    w.RDprint1.setTamanhoQteColunas(136);
}

// What a report received: its pages and every call it logged, texts and refusals.
QString reportText(const TRDprint& report)
{
    QString out = tarok::dotmatrix::textPages(report.pages());
    for (const tarok::dotmatrix::ReportCall& call : report.calls())
        out += call.text + QLatin1Char('\n');
    return out;
}

QString queryTexts(std::initializer_list<const HostQuery*> queries)
{
    QStringList out;
    for (const HostQuery* q : queries)
        out << q->SQL.join(QLatin1Char('\n'));
    return out.join(QLatin1Char('\n'));
}

// The window's texts themselves, as a host keeps them (each shares its characters with the
// window's), not a copy made of them.
QStringList certificateTextList(const TF_CertificadoInspecao& w)
{
    QStringList out;
    for (const HostQuery* q : {&w.Q_Empresa, &w.Q_RelatorioFrig, &w.Q_Pedidos, &w.Q_Verifica_Imprime_Dados, &w.Q_SIF})
        out << q->SQL;
    return out << w.Memo1.Text() << w.DBMemo1.Text() << w.ConsignatarioInicial << w.DestinoInicial
               << w.ConsignatarioAtual << w.DestinoAtual << w.ConsignatarioPrimeiroItem << w.DestinoPrimeiroItem
               << w.edit_consignatario.Text << w.edit_destino.Text;
}

QString certificateTexts(const TF_CertificadoInspecao& w)
{
    return certificateTextList(w).join(QLatin1Char('\n'));
}

QString standaloneTexts(const TF_CertificadoInspecaoAvulsa& w)
{
    QStringList out{queryTexts({&w.Q_Certificado_Avulsa, &w.Q_Empresa}), w.Memo1.Text()};
    for (const auto* e : {&w.Edit1, &w.Edit2, &w.Edit3, &w.Edit4, &w.Edit5, &w.Edit6, &w.Edit7, &w.Edit8, &w.Edit9,
                          &w.Edit10, &w.Edit11, &w.Edit12, &w.Edit13, &w.Edit14, &w.Edit15})
        out << e->Text;
    return out.join(QLatin1Char('\n'));
}

// The message boxes the library shows while an export runs: their texts kept as a host reads
// them off the box, each answered with its first button.
struct BoxKeeper {
    QStringList texts;
    QStringList captions;
    QStringList buttons;
    QTimer timer;
    BoxKeeper()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    texts << box->text();
                    captions << box->windowTitle();
                    for (QAbstractButton* b : box->buttons())
                        buttons << b->text();
                    box->done(QMessageBox::Ok);
                }
        });
        timer.start();
    }
};

struct Kept {
    const char* what;
    std::function<QString()> read;
    QByteArray whileLoaded;
};

int run(const QString& dbDir)
{
    void* library = dlopen(TAROK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the library: %s\n", dlerror());
        return 1;
    }
    const auto dbSync = exported<decltype(&DBSync)>(library, "DBSync");
    const auto libExit = exported<decltype(&LibExit)>(library, "LibExit");
    const auto certificado = exported<decltype(&ex_impressao_certificado_sanitario_kalvor)>(
        library, "ex_impressao_certificado_sanitario_kalvor");
    const auto guiaZelbo = exported<decltype(&ex_ImpressaoGuiaTransitoZelbo)>(library, "ex_ImpressaoGuiaTransitoZelbo");
    const auto guiaAvulsa = exported<decltype(&ex_impressao_guia_transito_avulso_kalvor)>(
        library, "ex_impressao_guia_transito_avulso_kalvor");

    // Kept past the unload: the windows, what their reports' error event and the boxes gave.
    auto composto = std::make_unique<TF_CertificadoInspecao>();
    auto semProdutos = std::make_unique<TF_CertificadoInspecao>();
    auto avulsa = std::make_unique<TF_CertificadoInspecaoAvulsa>();
    auto fechada = std::make_unique<TF_CertificadoInspecaoAvulsa>();
    QStringList refusals;
    auto boxes = std::make_unique<BoxKeeper>();
    bool aborted = false;
    // The composed certificate's texts by each road, a window a road, so that no other road
    // hands the window over first: the SQL its source ran (composto), the window as each new
    // page found it, as each refusal found it (a report narrower than the page), after the
    // layout raised on report rows it cannot read, and after the host's own source raised.
    QStringList ran;
    auto paginada = std::make_unique<TF_CertificadoInspecao>();
    QStringList atNewPage;
    auto estreita = std::make_unique<TF_CertificadoInspecao>();
    QStringList atRefusal;
    auto ilegivel = std::make_unique<TF_CertificadoInspecao>();
    QString unreadable;
    auto falhaDoHost = std::make_unique<TF_CertificadoInspecao>();
    const QString hostFailure = QStringLiteral("keep-host: the host's database failed");
    QString raised;
    int hostCalls = 0;
    {
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("keep-host"));
        dbSync(0, reinterpret_cast<uintptr_t>(&session), 0);

        selectOrders(session, {7001, 7002});
        fillCertificate(*composto, session, ran);
        TF_CertificadoInspecao* variavel = composto.get();
        certificado(&variavel);
        composto->RDprint1.Fechar();
        composto->RDprint2.Fechar();

        fillCertificate(*paginada, composto->Q_RelatorioFrig);
        paginada->RDprint2.OnNovaPagina = [&](TRDprint&, int) {
            ++hostCalls;
            atNewPage << certificateTextList(*paginada);
        };
        variavel = paginada.get();
        certificado(&variavel);

        fillCertificate(*estreita, composto->Q_RelatorioFrig);
        estreita->RDprint2.setTamanhoQteColunas(92);
        estreita->RDprint2.OnErro = [&](TRDprint&, const QString&) {
            ++hostCalls;
            atRefusal << certificateTextList(*estreita);
        };
        variavel = estreita.get();
        certificado(&variavel);

        fillCertificate(*ilegivel, composto->Q_RelatorioFrig, QStringLiteral("PESO"));
        variavel = ilegivel.get();
        try {
            certificado(&variavel);
        } catch (const std::logic_error& e) {
            unreadable = QString::fromUtf8(e.what());
        }

        fillCertificate(*falhaDoHost);
        falhaDoHost->Q_RelatorioFrig.source = [&](HostQuery&) {
            ++hostCalls;
            throw std::runtime_error(hostFailure.toStdString());
        };
        variavel = falhaDoHost.get();
        try {
            certificado(&variavel);
        } catch (const std::runtime_error& e) {
            raised = QString::fromUtf8(e.what());
        }

        TF_CertificadoInspecaoAvulsa* avulsaVariavel = avulsa.get();
        fillStandalone(*avulsa);
        avulsa->RDprint1.Abrir();
        guiaAvulsa(&avulsaVariavel);
        avulsa->RDprint1.Fechar();

        // A report the host never opened: every text is refused to its error event.
        fillStandalone(*fechada);
        fechada->RDprint1.OnErro = [&](TRDprint&, const QString& message) {
            ++hostCalls;
            refusals << message;
        };
        avulsaVariavel = fechada.get();
        guiaAvulsa(&avulsaVariavel);

        // An order without invoiced products: the layout's box, then the silent abort.
        selectOrders(session, {7003});
        variavel = semProdutos.get();
        try {
            guiaZelbo(&variavel);
        } catch (const tarok::ui::EAbort&) {
            aborted = true;
        }
        boxes->timer.stop();
        libExit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keep-host"));

    std::vector<Kept> kept = {
        {"the composed certificate's RDprint1",
         [&] { return reportText(composto->RDprint1); }, {}},
        {"the composed certificate's RDprint2", [&] { return reportText(composto->RDprint2); }, {}},
        {"the composed certificate's window texts", [&] { return certificateTexts(*composto); }, {}},
        {"the standalone guide's pages", [&] { return reportText(avulsa->RDprint1); }, {}},
        {"the standalone guide's window texts", [&] { return standaloneTexts(*avulsa); }, {}},
        {"the unopened report's calls", [&] { return reportText(fechada->RDprint1); }, {}},
        {"the error event's refusals", [&] { return refusals.join(QLatin1Char('\n')); }, {}},
        {"the box's texts", [&] { return boxes->texts.join(QLatin1Char('\n')); }, {}},
        {"the box's captions", [&] { return boxes->captions.join(QLatin1Char('\n')); }, {}},
        {"the box's buttons", [&] { return boxes->buttons.join(QLatin1Char('\n')); }, {}},
        {"the aborted print's window texts", [&] { return certificateTexts(*semProdutos); }, {}},
        {"the SQL the source ran", [&] { return ran.join(QLatin1Char('\n')); }, {}},
        {"the window texts the new pages found", [&] { return atNewPage.join(QLatin1Char('\n')); }, {}},
        {"the window texts the refusals found", [&] { return atRefusal.join(QLatin1Char('\n')); }, {}},
        {"the unreadable rows' window texts", [&] { return certificateTexts(*ilegivel); }, {}},
        {"the failed source's window texts", [&] { return certificateTexts(*falhaDoHost); }, {}},
    };
    for (Kept& k : kept)
        k.whileLoaded = k.read().toUtf8();

    if (dlclose(library) != 0) {
        std::fprintf(stderr, "dlclose failed: %s\n", dlerror());
        return 1;
    }
    // Nothing is proven while the library stays mapped.
    if (void* still = dlopen(TAROK_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        std::printf("the library is unloaded: no\n");
        return 1;
    }
    std::printf("the library is unloaded: yes\n");
    std::printf("the print of orders without invoiced products ended in the silent abort: %s\n", aborted ? "yes" : "no");
    for (const Kept& k : kept) {
        const QByteArray now = k.read().toUtf8();
        std::printf("%s (%lld bytes): %s after dlclose\n", k.what, static_cast<long long>(now.size()),
                    now == k.whileLoaded ? "the same" : "different");
    }
    std::printf("box: %s\n", boxes->texts.join(QLatin1Char('|')).toUtf8().constData());
    std::printf("buttons: %s\n", boxes->buttons.join(QLatin1Char('|')).toUtf8().constData());
    std::printf("first refusal: %s\n", refusals.value(0).toUtf8().constData());
    std::printf("the source ran the layout's SQL: %s\n",
                !ran.isEmpty() && !ran.contains(QStringLiteral("-- keep-host: Q_RelatorioFrig")) ? "yes" : "no");
    std::printf("the print of unreadable rows raised: %s\n", unreadable.toUtf8().constData());
    std::printf("the print whose source failed raised: %s\n", raised.toUtf8().constData());

    // The callbacks left in the windows are the host's own: each runs the host's code, which a
    // wrapper of the library's left behind would not reach.
    const int before = hostCalls;
    paginada->RDprint2.OnNovaPagina(paginada->RDprint2, 2);
    estreita->RDprint2.OnErro(estreita->RDprint2, QStringLiteral("keep-host"));
    fechada->RDprint1.OnErro(fechada->RDprint1, QStringLiteral("keep-host"));
    try {
        falhaDoHost->Q_RelatorioFrig.source(falhaDoHost->Q_RelatorioFrig);
    } catch (const std::runtime_error&) {
    }
    std::printf("the host's callbacks its windows hold after dlclose: %d of 4 ran\n", hostCalls - before);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keep-host DB\n");
        return 2;
    }
    // Line by line: a read that crashes leaves the lines before it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    try {
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 1;
}
