#pragma once
// Test helpers for the layouts: a recording stand-in of the print database, report rows
// built by column name, and expected pages written as texts placed at lines and columns.
#include "platform/db/Query.h"
#include "platform/dotmatrix/TextPages.h"
#include "printing/CertificadoInspecao.h"
#include "frame/FormatSettings.h"
#include "printing/Ambiente.h"
#include "platform/ui/MessageService.h"
#include "printing/PrintDatabase.h"
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace tarok::printing::test {

class FakePrintDatabase : public PrintDatabase {
public:
    QVariant calculoFaturamento = QStringLiteral("METODO_A");
    std::vector<std::vector<QVariant>> comestivel{{1}};
    QList<SqlStep> steps;       // Open and ExecSQL, in order
    int configuracaoLidas = 0;

    QVariant GetConfiguracao(const QString& coluna) override
    {
        ++configuracaoLidas;
        return coluna == QLatin1String("calculo_faturamento") ? calculoFaturamento : QVariant();
    }
    // Rows a step returns: the edibility answer unless the test answers steps itself.
    std::function<std::vector<std::vector<QVariant>>(const SqlStep&)> respostas;
    // The work table: what each key holds, in the order written.
    QMap<int, QVariantList> clausulaIn;
    QDateTime dataServidor = QDateTime(QDate(2026, 3, 5), QTime(9, 30));

    std::vector<std::vector<QVariant>> Open(const SqlStep& step) override
    {
        steps << step;
        return respostas ? respostas(step) : comestivel;
    }
    void ExecSQL(const SqlStep& step) override { steps << step; }
    void LimpaClausulaIn(int chave) override { clausulaIn[chave].clear(); }
    void GravaClausulaIn(int chave, const QVariant& valor) override { clausulaIn[chave] << valor; }
    QDateTime GetDataServidor() override { return dataServidor; }
};

// Rows by column name; columns the test does not name are absent.
using Linha = QMap<QString, QVariant>;

inline void carrega(HostQuery& q, const QList<Linha>& linhas, QStringList colunas = {})
{
    for (const Linha& l : linhas)
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!colunas.contains(it.key()))
                colunas << it.key();
    std::vector<HostQuery::Row> rows;
    for (const Linha& l : linhas) {
        HostQuery::Row r;
        for (const QString& c : colunas)
            r.push_back(l.value(c));
        rows.push_back(r);
    }
    q.setRows(colunas, rows);
}

// The window's report query as the host runs it: whatever text it holds, on the session.
inline void abreNaSessao(HostQuery& relatorio)
{
    relatorio.source = [](HostQuery& q) {
        db::Query dq;
        dq.setSQL(q.SQL);
        dq.Open();
        QStringList colunas;
        for (int i = 0; i < dq.FieldCount(); ++i)
            colunas << dq.fieldAt(i).FieldName();
        std::vector<HostQuery::Row> linhas;
        for (dq.First(); !dq.Eof(); dq.Next()) {
            HostQuery::Row r;
            for (int i = 0; i < dq.FieldCount(); ++i)
                r.push_back(dq.fieldAt(i).Value());
            linhas.push_back(r);
        }
        q.setRows(colunas, linhas);
    };
}

// A page written by hand: texts placed where the layout must print them.
struct PaginaEsperada {
    dotmatrix::ReportPage page;
    PaginaEsperada(int linhas, int colunas)
    {
        page.lineCount = linhas;
        page.columnCount = colunas;
    }
    PaginaEsperada& em(int linha, int coluna, const QString& texto)
    {
        page.texts.push_back({linha, coluna, texto, 0});
        return *this;
    }
    QStringList grid() const { return dotmatrix::textGrid(page); }
};

inline void comparaPaginas(const dotmatrix::TRDprint& relatorio, const std::vector<PaginaEsperada>& esperadas)
{
    ASSERT_EQ(relatorio.pages().size(), esperadas.size()) << qPrintable(dotmatrix::textPages(relatorio.pages()));
    for (size_t p = 0; p < esperadas.size(); ++p) {
        const QStringList got = dotmatrix::textGrid(relatorio.pages()[p]);
        const QStringList want = esperadas[p].grid();
        EXPECT_EQ(got.size(), want.size()) << "page " << p + 1;
        for (int i = 0; i < std::min(got.size(), want.size()); ++i)
            EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "page " << p + 1 << " line " << i + 1;
    }
}

// Installs the fake database, records message boxes, pins the date and the separators.
struct AmbienteImpressao {
    FakePrintDatabase db;
    QStringList mensagens;
    const frame::FormatSettings formatos = frame::LibraryFormatSettings();
    AmbienteImpressao(QDate hoje = QDate(2026, 3, 7))
    {
        setPrintDatabase(&db);
        tarok::ui::setMessageHandler([this](const tarok::ui::Message& m) {
            mensagens << m.text;
            return int(tarok::ui::mbOK);
        });
        setRelogio([hoje] { return hoje; });
        frame::LibraryFormatSettings().DecimalSeparator = QLatin1Char(',');
        frame::LibraryFormatSettings().ThousandSeparator = QLatin1Char('.');
        frame::LibraryFormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");
    }
    ~AmbienteImpressao()
    {
        setPrintDatabase(nullptr);
        tarok::ui::setMessageHandler({});
        setRelogio({});
        frame::LibraryFormatSettings() = formatos;
    }
    AmbienteImpressao(const AmbienteImpressao&) = delete;
    AmbienteImpressao& operator=(const AmbienteImpressao&) = delete;
};

} // namespace tarok::printing::test
