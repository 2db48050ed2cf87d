/*
 * Drives the standard-products window through its own buttons and checks the result twice, in the
 * grid the user sees and in the table behind it. The fixture starts a session for company 1,
 * builds the UI environment and then the window; each test opens the window with abre() before
 * reading the grid. Modal searches and questions are answered by steps or replies set up before
 * the click that raises them. Exception messages gather in a list that tests expect to stay empty.
 */
#include "frame/Library.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "tests/support/ModalScript.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QLineEdit>
#include <QTest>

using tarok::pricerelease::TF_LiberacaoPrecoProdutoPadrao;
using tarok::test::ModalScript;
namespace ui = tarok::ui;

namespace {

class ProdutoPadrao : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("SELECT tarok_pkg_tarok_set_empresa(1)"); // the host's session works for company 1
        ambiente = std::make_unique<tarok::test::UiEnvironment>();
        ui::Application::instance().setOnException([this](const std::exception& e) { erros << ui::Application::messageOf(e); });
    }
    void TearDown() override
    {
        // The window goes before the UI environment it was created in, and both before the base
        // fixture.
        janela.reset();
        ambiente.reset();
        StandInFixture::TearDown();
    }
    TF_LiberacaoPrecoProdutoPadrao& abre()
    {
        janela.reset(ui::Application::instance().CreateForm<TF_LiberacaoPrecoProdutoPadrao>());
        janela->Show();
        return *janela;
    }
    // Code | description, as the grid shows them.
    QStringList linhas()
    {
        // Columns are found by their position among the query's fields, so this relies on the grid
        // model keeping the query's field order.
        QStringList out;
        auto* m = janela->DBGrid1->model();
        const QStringList campos = janela->Q_ProdutosPadrao.fieldNames();
        const int codigo = int(campos.indexOf("CODIGO_PRODUTO"));
        const int descricao = int(campos.indexOf("DESCRICAO"));
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, codigo).data().toString() + "|" + m->index(r, descricao).data().toString();
        return out;
    }
    // Reads the table itself, not the grid, as id|product key. The key is not the code on screen:
    // "2|3" here is the row that linhas() gives as "900|Sebo Industrial".
    QStringList padroes()
    {
        QSqlQuery q(session);
        q.exec("SELECT ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO FROM TAROK_VEN.LIBERACAO_PRECO_PRODUTO ORDER BY 1");
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString();
        return out;
    }
    // Works on the global search window, so call it from a ModalScript step, while that window is
    // open.
    static void procura(const QString& texto)
    {
        auto* w = tarok::frame::F_PesquisaGlobal5;
        w->Word_Search->setFocus();
        QTest::keyClicks(w->Word_Search, texto);
        QTest::keyClick(w->Word_Search, Qt::Key_Return);
    }

    std::unique_ptr<tarok::test::UiEnvironment> ambiente;
    std::unique_ptr<TF_LiberacaoPrecoProdutoPadrao> janela;
    QStringList erros;
};

TEST_F(ProdutoPadrao, ShowsTheStandardProductsWithTheirCodeAndDescription)
{
    abre();
    EXPECT_EQ(janela->Caption(), "Produtos Padrão");
    EXPECT_EQ(linhas(), QStringList({"100|Picanha Bovina Resfriada"}));
    EXPECT_EQ(janela->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Produto");
    EXPECT_EQ(janela->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), "Descrição");
}

TEST_F(ProdutoPadrao, AddOffersOnlyProductsNotInTheListAndInsertsThePickedOneAtOnce)
{
    abre();
    QStringList oferecidos;
    // The script must exist before the click: the search is modal, and this step runs while the
    // click is still being handled.
    ModalScript script({[&](QWidget*) {
        auto& q = tarok::frame::F_PesquisaGlobal5->query();
        // The offer is read before anything is typed, so it is the full list: 200 and 900, without
        // 100, which is already a standard product.
        for (q.First(); !q.Eof(); q.Next())
            oferecidos << q.fieldAt(0).AsString();
        procura("Sebo");
    }});
    janela->B_Adiciona->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(oferecidos, QStringList({"200", "900"}));
    EXPECT_EQ(padroes(), QStringList({"1|1", "2|3"}));
    EXPECT_EQ(linhas(), QStringList({"100|Picanha Bovina Resfriada", "900|Sebo Industrial"}));

    // A cancelled search adds nothing.
    ModalScript cancela({[&](QWidget*) { tarok::frame::F_PesquisaGlobal5->B_Cancela->click(); }});
    janela->B_Adiciona->click();
    EXPECT_EQ(padroes(), QStringList({"1|1", "2|3"}));
}

TEST_F(ProdutoPadrao, DeleteAsksFirstAndKeepsTheProductsReleases)
{
    // A release for product key 1, the same key the delete below binds, so a delete reaching too
    // far would change the count checked at the end.
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PRECO_LIBERADO) "
             "VALUES (70, 1, 1, 40)");
    abre();
    // The reply is set before the click, since the question comes up during it. No must leave the
    // row in place.
    ambiente->messages.answer(ui::mbNo);
    janela->B_Exclui->click();
    EXPECT_EQ(padroes(), QStringList({"1|1"}));
    ambiente->messages.answer(ui::mbYes);
    janela->B_Exclui->click();
    // Two questions, one for each click, so the No was asked too; the size is asserted because the
    // next line reads index 1.
    ASSERT_EQ(ambiente->messages.shown().size(), 2);
    EXPECT_EQ(ambiente->messages.shown()[1].text, "Deseja excluir registro?");
    EXPECT_TRUE(padroes().isEmpty());
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(hostValue("SELECT COUNT(*) FROM TAROK_VEN.LIBERACAO_PRECO").toInt(), 1);

    // On the empty list the statement runs for key 0 and removes nothing.
    tarok::db::StatementTrace::clear();
    ambiente->messages.answer(ui::mbYes);
    janela->B_Exclui->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const auto trace = tarok::db::StatementTrace::statements();
    ASSERT_FALSE(trace.isEmpty());
    // Only the first statement after the clear is compared, to the exact text with its line break,
    // so reformatting the SQL breaks this test.
    EXPECT_EQ(trace.first().sql, "DELETE tarok_ven.liberacao_preco_produto\n WHERE sequencial_produto = :sequencial_produto");
    ASSERT_EQ(trace.first().binds.size(), 1);
    EXPECT_EQ(trace.first().binds[0].second.toDouble(), 0);
}

} // namespace
