/*
 * Prints an inconsistency report into a PDF, turns that file back into text with the external
 * program pdftotext and looks for the header, the rows and the page breaks. The rows are made up
 * in memory. Order matters: the output path is set before the printer is created, and the printer
 * is destroyed before the file is read.
 */
#include "frame/RelatorioInconsistencia.h"
#include "platform/ui/Printer.h"
#include "tests/support/UiFixture.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using namespace tarok::frame;

namespace {

class RelatorioInconsistenciaTest : public tarok::test::UiFixture {
protected:
    // The last argument "-" sends the text to standard output, and -layout keeps the columns in
    // place. If the program cannot start, the result is empty and the checks on the text fail.
    QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(RelatorioInconsistenciaTest, PrintsCompanyPeriodRowsAndPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString dir = QStringLiteral(TAROK_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/relatorio_inconsistencias.pdf");
    // A file left by an earlier run must not satisfy the checks below.
    QFile::remove(path);

    QList<Inconsistencia> rows;
    // This date lies outside the period printed in the header, so finding 14/12/2026 in the text
    // shows that it came from the row.
    rows.append({1, QDateTime(QDate(2026, 12, 14), QTime()), 4711, QStringLiteral("NOTA FISCAL SAIDA"),
                 QStringLiteral("NF 000123"), QStringLiteral("Conta contabil do cliente nao cadastrada")});
    for (int i = 0; i < 80; ++i) // enough rows for a second page
        rows.append({2, QDateTime(QDate(2026, 12, 15), QTime()), 5000 + i, QStringLiteral("DUPLICATA"),
                     QStringLiteral("DP %1").arg(i), QStringLiteral("Historico padrao ausente")});

    RelatorioInconsistencia report;
    report.pplbEmpresa = QStringLiteral("FRIGORIFICO MODELO LTDA");
    report.pplbPeriodo = QStringLiteral("15/12/2026 a 15/12/2026");
    // The path is in force only around create() and is cleared before Print, so that printers made
    // later do not write to this file.
    tarok::ui::Printer::setPdfOutput(path);
    auto printer = tarok::ui::Printer::create();
    tarok::ui::Printer::setPdfOutput(QString());
    report.Print(*printer, rows);
    // A PDF is complete only once its document is closed, so the printer goes first.
    printer.reset();

    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FRIGORIFICO MODELO LTDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("15/12/2026 a 15/12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Período:")));
    EXPECT_TRUE(text.contains(QStringLiteral("NOTA FISCAL SAIDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("14/12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Conta contabil do cliente nao cadastrada")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tarok - Sistemas Corporativos - RB")));
    // The last of the 80 rows, numbered 0 to 79: nothing is lost after the page break.
    EXPECT_TRUE(text.contains(QStringLiteral("DP 79")));
    // Every page repeats the header; the second page is numbered 2.
    EXPECT_GE(text.count(QStringLiteral("FRIGORIFICO MODELO LTDA")), 2);
    EXPECT_GE(text.count(QChar(u'\f')), 1);
}

} // namespace
