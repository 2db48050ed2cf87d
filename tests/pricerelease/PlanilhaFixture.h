#pragma once
// The release sheet over the stand-in's sample data: client 1001 (client 501) with its
// representative 2001 (601), table 10 (key 1, minimum prices 45.90 for product 100 and
// 22.50 for 200) and condition "30" (key 1); product 100 is the one standard product.
#include "platform/ui/Application.h"
#include "platform/ui/GridDBTableView.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QApplication>
#include <QSqlQuery>
#include <QTest>

namespace tarok::test {

class PlanilhaFixture : public StandInFixture {
protected:
    using Planilha = pricerelease::TF_LiberacaoPrecoProduto;

    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("SELECT tarok_pkg_tarok_set_empresa(1)"); // the host's session works for company 1
        ambiente = std::make_unique<UiEnvironment>();
        ui::Application::instance().setOnException([this](const std::exception& e) { erros << ui::Application::messageOf(e); });
    }
    void TearDown() override
    {
        janela.reset();
        ambiente.reset();
        StandInFixture::TearDown();
    }
    MessageRecorder& mensagens() { return ambiente->messages; }

    Planilha& abre()
    {
        janela.reset(ui::Application::instance().CreateForm<Planilha>());
        janela->Show();
        QApplication::setActiveWindow(janela.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return *janela;
    }
    // The period, then the client typed and left: representative, table and condition follow
    // and the grid is read for them.
    void cabecalho(QDate de = QDate(2026, 3, 9), QDate ate = QDate(2026, 3, 15), const char* cliente = "1001")
    {
        janela->AdrockDateTimeEdit1->setDate(de);
        janela->AdrockDateTimeEdit2->setDate(ate);
        janela->NumEdit2->setFocus();
        QTest::keyClicks(janela->NumEdit2, QString::fromLatin1(cliente));
        QTest::keyClick(janela->NumEdit2, Qt::Key_Tab);
    }
    // A release of the sheet's combination (company 1, client 501, representative 601, table 1).
    void liberacao(int id, int produto, double anterior, double liberado, const char* de, const char* ate,
                   QVariant condicao = 1, int cliente = 501)
    {
        hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, "
                 "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, "
                 "VENDA_LIBERADA) VALUES (?, 1, ?, 601, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
                 {id, cliente, condicao, produto, anterior, liberado, QString::fromLatin1(de) + " 00:00:00",
                  ate ? QVariant(QString::fromLatin1(ate) + " 00:00:00") : QVariant()});
    }
    // What the grid shows: code | description | table price | released price | standard.
    QStringList linhas()
    {
        QStringList out;
        auto* v = janela->DTVProduto;
        for (int r = 0; r < janela->Q_Produtos.RecordCount(); ++r)
            out << QStringList{v->cellText(r, "DTVProdutoCODIGO_PRODUTO"), v->cellText(r, "DTVProdutoDESCRICAO_PRODUTO"),
                               v->cellText(r, "DTVProdutoPRECO_ANTERIOR"), v->cellText(r, "DTVProdutoPRECO_LIBERADO"),
                               janela->Q_Produtos.FieldByName("PADRAO").AsStringAt(r)}
                       .join('|');
        return out;
    }
    // Types into a cell of the grid as a user does and leaves the cell with Enter.
    void digitaCelula(int linha, const char* coluna, const QString& texto)
    {
        auto* v = janela->DTVProduto;
        v->setFocus();
        v->setCurrentIndex(v->model()->index(linha, v->columnIndex(coluna)));
        for (QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Down arrow: the grid leaves the row, which posts it.
    void desce() { QTest::keyClick(janela->DTVProduto, Qt::Key_Down); }

    // The releases stored, in key order.
    QStringList gravadas()
    {
        QSqlQuery q(session);
        q.exec("SELECT ID_LIBERACAO_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, "
               "DATA_VENCIMENTO_FINAL, IFNULL(SEQUENCIAL_CONDICAO_PAGAMENTO, '-'), IFNULL(PESO_MINIMO_LIBERACAO, '-'), "
               "IFNULL(REDE, '-'), IFNULL(LIBERADO_PRECO_FORA_ALCADA, '-') FROM TAROK_VEN.LIBERACAO_PRECO ORDER BY 1");
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 10; ++i)
                values << q.value(i).toString();
            out << values.join('|');
        }
        return out;
    }
    QStringList textos()
    {
        QStringList out;
        for (const auto& m : mensagens().shown())
            out << m.text;
        return out;
    }

    std::unique_ptr<UiEnvironment> ambiente;
    std::unique_ptr<Planilha> janela;
    QStringList erros;
};

} // namespace tarok::test
