#include "frame/U_FiltroGlobal2.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Abort.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tarok::frame;
using tarok::db::Query;
using tarok::db::StatementTrace;
using tarok::test::ModalScript;

namespace {

// The list's query: its own parameter first, the marker lines at the end.
const QStringList Lista = {"SELECT CODIGO, NOME, CADASTRO",
                           "FROM (SELECT * FROM TAROK.FILTRO_CLIENTE WHERE CIDADE <> :cidade)",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};

struct Bound {
    QString sqlLine;
    QVariantList values;
};

class FiltroGlobal2 : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("CREATE TABLE TAROK.FILTRO_CLIENTE (CODIGO INTEGER, NOME VARCHAR(40), CIDADE VARCHAR(30), CADASTRO DATE)");
        const QVariantList rows[] = {{5, "ANA", "Bauru", QDate(2024, 1, 10)},
                                     {6, "O'BRIEN", "Lins", QDate(2024, 2, 1)},
                                     {7, QVariant(), "Lins", QDate(2024, 1, 31)},
                                     {8, "CARLOS", "Ourinhos", QDate(2023, 12, 31)}};
        for (const QVariantList& r : rows)
            hostExec("INSERT INTO TAROK.FILTRO_CLIENTE (CODIGO, NOME, CIDADE, CADASTRO) VALUES (?, ?, ?, ?)", r);
        reinicia();
        tarok::ui::setMessageHandler([this](const tarok::ui::Message& m) {
            mensagens << m.text;
            return int(tarok::ui::mbOK);
        });
    }
    // A fresh list query and filter window.
    void reinicia()
    {
        janela.reset();
        lista = std::make_unique<Query>("Data_Base");
        lista->setSQL(Lista);
        lista->ParamByName("cidade").setAsString("Ourinhos");
        lista->Open();
        janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
        mensagens.clear();
        StatementTrace::clear();
    }
    void TearDown() override
    {
        tarok::ui::setMessageHandler({});
        janela.reset();
        lista.reset();
        StandInFixture::TearDown();
    }
    // Criteria as the browse window hands them over, then OK.
    void filtra(const QList<Criterio>& criterios)
    {
        janela->Q_Criterio = criterios;
        ModalScript script({[&](QWidget*) { janela->B_OK->click(); }});
        janela->Filtro(*lista);
    }
    QStringList nomes()
    {
        QStringList out;
        for (lista->First(); !lista->Eof(); lista->Next())
            out << QString::number(lista->FieldByName("CODIGO").AsInteger());
        return out;
    }
    QStringList linhasDepoisDoMarcador() const
    {
        const QStringList l = lista->SQL();
        return l.mid(2);
    }
    std::unique_ptr<Query> lista;
    std::unique_ptr<TF_FiltroGlobal2> janela;
    QStringList mensagens;
};

TEST_F(FiltroGlobal2, CriteriaBecomeBoundConditionLines)
{
    struct Case {
        const char* what;
        QList<Criterio> rows;
        QStringList lines; // after the list's own two lines, before the ORDER BY lines
        QVariantList binds; // the list's own first
        QStringList codes;
    };
    const Case cases[] = {
        {"IGUAL on a number", {{"E", "CODIGO", "IGUAL", " 5 ", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" = :FiltroValor1"}, {"Ourinhos", 5}, {"5"}},
        {"two rows joined by OU",
         {{"E", "CODIGO", "IGUAL", "5", ""}, {"OU", "NOME", "INICIADO", "O'", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" = :FiltroValor1", "OR  \"NOME\" LIKE :FiltroValor2"},
         {"Ourinhos", 5, "O'%"}, {"5", "6"}},
        {"NULO", {{"E", "NOME", "NULO", "", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" IS NULL "}, {"Ourinhos"}, {"7"}},
        {"ENTRE two dates", {{"E", "CADASTRO", "ENTRE", "01/01/2024", "31/01/2024"}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CADASTRO\" BETWEEN :FiltroValor1 AND :FiltroValor2"},
         {"Ourinhos", QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
         {"5", "7"}},
        {"DENTRO with quoted items", {{"E", "NOME", "DENTRO", "ANA, 'O''BRIEN' ,x", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" IN (:FiltroValor1,:FiltroValor2,:FiltroValor3)"},
         {"Ourinhos", "ANA", "O''BRIEN", "x"}, {"5"}},
        {"a quote compared literally", {{"E", "NOME", "IGUAL", "O'BRIEN", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :FiltroValor1"}, {"Ourinhos", "O'BRIEN"}, {"6"}},
    };
    for (const Case& c : cases) {
        reinicia();
        filtra(c.rows);
        EXPECT_TRUE(janela->OK) << c.what;
        const QStringList esperado = Lista.mid(0, 2) + c.lines + QStringList{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
        EXPECT_EQ(lista->SQL(), esperado) << c.what;
        const auto last = StatementTrace::statements().last();
        EXPECT_EQ(last.sql, lista->sqlText()) << c.what;
        QVariantList binds;
        for (const auto& b : last.binds)
            binds << b.second;
        ASSERT_EQ(binds.size(), c.binds.size()) << c.what;
        for (int i = 0; i < binds.size(); ++i)
            EXPECT_EQ(binds[i], c.binds[i]) << c.what << " bind " << i;
        EXPECT_EQ(nomes(), c.codes) << c.what;
        // The trial ran the same lines with the false condition and nothing else.
        const auto all = StatementTrace::statements();
        ASSERT_GE(all.size(), 2);
        EXPECT_TRUE(all[all.size() - 2].sql.endsWith("\nAND 1 = 0")) << c.what;
    }
}

TEST_F(FiltroGlobal2, NumberBindsKeepTheirType)
{
    filtra({{"E", "CODIGO", "IGUAL", "5", ""}});
    const auto last = StatementTrace::statements().last();
    ASSERT_EQ(last.binds.size(), 2);
    EXPECT_EQ(last.binds[1].second.typeId(), QMetaType::LongLong);
    EXPECT_EQ(last.binds[1].second.toLongLong(), 5);
}

TEST_F(FiltroGlobal2, InvalidDateShowsTheDateMessageAndLeavesTheList)
{
    for (const char* data : {"31/02/2024", "2024-01-31"}) {
        mensagens.clear();
        EXPECT_THROW(filtra({{"E", "CADASTRO", "IGUAL", data, ""}}), tarok::ui::EAbort);
        EXPECT_EQ(mensagens, QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"}) << data;
        EXPECT_EQ(lista->SQL(), Lista);
        EXPECT_FALSE(janela->OK);
    }
}

TEST_F(FiltroGlobal2, RefusedCriteriaShowTheSelectionError)
{
    struct Case { const char* what; Criterio row; };
    const Case cases[] = {{"text that is no number", {"E", "CODIGO", "MAIOR", "abc", ""}},
                          {"a column the database does not know", {"E", "NAO_EXISTE", "IGUAL", "1", ""}}};
    for (const Case& c : cases) {
        mensagens.clear();
        filtra({c.row});
        EXPECT_EQ(mensagens, QStringList{"Erro no Critério de Seleção!"}) << c.what;
        EXPECT_EQ(lista->SQL(), Lista) << c.what;
        EXPECT_FALSE(janela->OK);
        EXPECT_EQ(lista->ParamByName("cidade").Value().toString(), "Ourinhos");
    }
}

TEST_F(FiltroGlobal2, NoRowsClearsTheFilterAndKeepsTheSortAndOwnParameters)
{
    filtra({{"E", "CODIGO", "IGUAL", "5", ""}});
    ASSERT_TRUE(janela->OK);
    janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
    StatementTrace::clear();
    filtra({});
    const auto trial = StatementTrace::statements();
    EXPECT_TRUE(std::any_of(trial.begin(), trial.end(), [](const auto& t) {
        return t.sql == QStringList({Lista[0], Lista[1], "WHERE 1 = 0"}).join('\n');
    }));
    EXPECT_TRUE(janela->OK);
    EXPECT_EQ(lista->SQL(), (QStringList{Lista[0], Lista[1], "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(lista->ParamByName("cidade").Value().toString(), "Ourinhos");
    EXPECT_EQ(nomes(), (QStringList{"5", "6", "7"}));
}

TEST_F(FiltroGlobal2, CancelChangesNothing)
{
    janela->Q_Criterio = {{"E", "CODIGO", "IGUAL", "5", ""}};
    ModalScript script({[&](QWidget*) { janela->B_Cancela->click(); }});
    janela->Filtro(*lista);
    EXPECT_FALSE(janela->OK);
    EXPECT_EQ(lista->SQL(), Lista);
    EXPECT_TRUE(StatementTrace::statements().isEmpty());
}

TEST_F(FiltroGlobal2, RowsEditedOnTheWindow)
{
    ModalScript script({[&](QWidget* w) {
        janela->DBNavigator1Insert->click();
        ASSERT_EQ(janela->criterios().size(), 1);
        EXPECT_EQ(janela->criterios()[0].conector, "E");
        EXPECT_EQ(janela->criterios()[0].operador, "IGUAL");
        EXPECT_EQ(janela->criterios()[0].campo, "CODIGO");
        QWidget* linha = janela->DBCtrlGrid1->findChild<QWidget*>("Linha0");
        auto* operador = linha->findChild<QComboBox*>("DBComboBox2");
        auto* valor1 = linha->findChild<QLineEdit*>("DBEdit1");
        auto* valor2 = linha->findChild<QLineEdit*>("DBEdit2");
        EXPECT_EQ(operador->count(), 12);
        operador->setCurrentText("ENTRE");
        QTest::mouseClick(valor1, Qt::LeftButton);
        QTest::keyClicks(valor1, "5");
        QTest::mouseClick(valor2, Qt::LeftButton);
        EXPECT_FALSE(valor2->isReadOnly());
        QTest::keyClicks(valor2, "6");
        QDir().mkpath(QString(TAROK_BINARY_DIR) + "/screenshots");
        w->grab().save(QString(TAROK_BINARY_DIR) + "/screenshots/filter_window.png");
        operador->setCurrentText("MAIOR");
        EXPECT_EQ(valor2->text(), ""); // not ENTRE: the second value goes
        QTest::mouseClick(valor2, Qt::LeftButton);
        EXPECT_TRUE(valor2->isReadOnly());
        operador->setCurrentText("NULO");
        EXPECT_EQ(valor1->text(), "");
        QTest::mouseClick(valor1, Qt::LeftButton);
        EXPECT_TRUE(valor1->isReadOnly());
        operador->setCurrentText("MAIOR IGUAL");
        QTest::mouseClick(valor1, Qt::LeftButton);
        EXPECT_FALSE(valor1->isReadOnly());
        QTest::keyClicks(valor1, "7");
        janela->B_OK->click();
    }});
    janela->Filtro(*lista);
    EXPECT_TRUE(janela->OK);
    EXPECT_EQ(lista->SQL()[4], "  \"CODIGO\" >= :FiltroValor1");
    EXPECT_EQ(nomes(), (QStringList{"7"}));
    // The confirmed rows are what the browse window keeps for the next run.
    ASSERT_EQ(janela->Q_Criterio.size(), 1);
    EXPECT_EQ(janela->Q_Criterio[0].operador, "MAIOR IGUAL");
    EXPECT_EQ(janela->Q_Criterio[0].valor1, "7");
}

} // namespace
