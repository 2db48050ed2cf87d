// The price-release list through its buttons, grid and company box over the stand-in.
#include "frame/Library.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/db/Query.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "tarokdb/StandIn.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/ModalScript.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

using tarok::test::ModalScript;

// Helpers shared by the list's tests. Releases are inserted through the host's session, behind the
// list's back, so they appear only once the list reads its data, on opening or on a later refresh.
class ListaLiberacao : public tarok::test::ListaLiberacaoFixture {
protected:
    // Releases of both companies: id, company, client, product, date, previous, released.
    void liberacoesDeExemplo()
    {
        // The fourth value is the payment condition, null in release 2. Releases 2 and 3 share a
        // date, which lets the tests see how a tie is ordered, and release 4 is the only one of
        // company 12.
        const char* insert = "INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, "
                             "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (?, ?, ?, 601, 1, ?, ?, ?, ?, ?)";
        hostExec(insert, {1, 1, 501, 1, 1, 45.9, 44.0, "2026-03-10 00:00:00"});
        hostExec(insert, {2, 1, 502, QVariant(), 2, 22.5, 21.0, "2026-03-12 00:00:00"});
        hostExec(insert, {3, 1, 501, 2, 2, 22.5, 22.75, "2026-03-12 00:00:00"});
        hostExec(insert, {4, 12, 501, 1, 1, 45.9, 40.0, "2026-03-20 00:00:00"});
    }
    // The grid as shown: its cells, "|" between columns.
    QStringList grade()
    {
        QStringList out;
        // The cells come from the model's display text, so prices and dates are compared as
        // formatted for the user, for example "22,5000" and "12/03/2026".
        auto* m = lista->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Sets the current company in the database session through the application's own query. Tests
    // call it before abreLista(), because the list takes its starting company from there.
    void empresaAtual(int empresa)
    {
        tarok::db::Query q;
        q.setSQLText(QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(%1); END;").arg(empresa));
        q.ExecSQL();
    }
    // One letter per button in the order new, change, delete, print: "xx-x" means that only delete
    // is disabled.
    QString botoes() const
    {
        QString s;
        // The casts give the buttons one common pointer type; a braced list in a range-for needs
        // all its elements to have the same type.
        for (QWidget* b : {(QWidget*)lista->B_Novo, (QWidget*)lista->B_Altera, (QWidget*)lista->B_Exclui, (QWidget*)lista->B_Print})
            s += b->isEnabled() ? u'x' : u'-';
        return s;
    }
};

TEST_F(ListaLiberacao, ShowsTheCurrentCompanysReleasesNewestFirst)
{
    liberacoesDeExemplo();
    empresaAtual(1);
    abreLista();
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Liberação de Preço"));
    EXPECT_EQ(lista->DBLookupComboBox1->currentText(), QStringLiteral("( 01) Frigorífico Tarok Ltda"));
    QStringList titulos;
    QList<int> larguras;
    for (const auto& c : lista->DBGrid1->columns()) {
        titulos << c.caption;
        larguras << c.width;
    }
    EXPECT_EQ(titulos, (QStringList{"Data", "Cliente", "Produto", "Anterior", "Liberado", "Representante"}));
    EXPECT_EQ(larguras, (QList<int>{73, 205, 247, 63, 64, 265}));
    // Releases 3, 2 and 1: the newest date first, and 3 before 2 within the same day. Release 4 is
    // absent because it belongs to company 12.
    EXPECT_EQ(grade(), (QStringList{"12/03/2026|Bom Preço|Costela Bovina Congelada|22,5000|22,7500|João Representante",
                           "12/03/2026|Açougue Central|Costela Bovina Congelada|22,5000|21,0000|João Representante",
                           "10/03/2026|Bom Preço|Picanha Bovina Resfriada|45,9000|44,0000|João Representante"}));
    EXPECT_EQ(botoes(), "xxxx");
}

TEST_F(ListaLiberacao, WithoutAPermittedCurrentCompanyTheBoxStaysEmptyOnTheFirstCompany)
{
    liberacoesDeExemplo();
    // This row restricts the user to company 1, so the current company 12 set next is not among
    // those the box offers.
    hostExec("INSERT INTO TAROK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TAROK', 1)");
    empresaAtual(12);
    abreLista();
    EXPECT_EQ(lista->DBLookupComboBox1->count(), 1);
    // The box shows no text, yet the selected company is 1 and the list holds its three releases:
    // display and selection differ here.
    EXPECT_EQ(lista->DBLookupComboBox1->currentText(), QString());
    EXPECT_EQ(lista->EmpresaSelecionada().toInt(), 1);
    EXPECT_EQ(grade().size(), 3);
}

TEST_F(ListaLiberacao, ChoosingACompanyListsItsReleasesAndReadsItsParameters)
{
    liberacoesDeExemplo();
    empresaAtual(1);
    abreLista();
    EXPECT_FALSE(lista->TabelaPrecoDescentralizada());
    auto* caixa = lista->DBLookupComboBox1;
    caixa->setFocus();
    // The choice is made between opening and closing the popup, as a user makes it, because the
    // list reacts to the box closing. Index 1 is company 12.
    caixa->showPopup();
    caixa->setCurrentIndex(1);
    caixa->hidePopup();
    EXPECT_EQ(lista->EmpresaSelecionada().toInt(), 12);
    EXPECT_EQ(grade(), QStringList{"20/03/2026|Bom Preço|Picanha Bovina Resfriada|45,9000|40,0000|João Representante"});
    EXPECT_TRUE(lista->TabelaPrecoDescentralizada());
    caixa->showPopup();
    caixa->hidePopup(); // closing without a change lists the same company again
    EXPECT_EQ(grade().size(), 1);
}

TEST_F(ListaLiberacao, ButtonsFollowRightsAndRows)
{
    // The flag names the one right taken away, or none. Without releases only the new button can
    // be enabled, so taking away the insert right as well leaves nothing. The last case expects
    // the change button to stay enabled without the update right.
    struct {
        const char* flag;
        bool comLiberacoes;
        const char* botoes;
    } casos[] = {{nullptr, false, "x---"}, {"NO_INSERT", false, "----"}, {"NO_DELETE", true, "xx-x"}, {"NO_UPDATE", true, "xxxx"}};
    for (const auto& c : casos) {
        // Cleared on each round, so that a case sees just its own rows and the sample ids can be
        // inserted again.
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        if (c.comLiberacoes)
            liberacoesDeExemplo();
        // All three rights are written each time, which gives back the one the previous case took
        // away. The flag is tested for null before the comparison because the first case has none.
        for (const char* f : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"})
            tarokdb::SessionControls::setRight(session, f, c.flag && QByteArray(f) == c.flag ? 1 : 0);
        abreLista();
        EXPECT_EQ(botoes(), c.botoes) << (c.flag ? c.flag : "all rights");
        // Without rows a double-click opens nothing (no modal script expects a window).
        if (!c.comLiberacoes)
            emit lista->DBGrid1->recordDoubleClicked();
    }
}

TEST_F(ListaLiberacao, TitleClickOnReleasedSortsAscendingForTheSameCompany)
{
    liberacoesDeExemplo();
    abreLista();
    // Sections count from 0, so 4 is the "Liberado" column.
    emit lista->DBGrid1->horizontalHeader()->sectionClicked(4);
    // The last three lines of the statement: the order goes after its marker, and the marker of
    // the WHERE clause stays in place.
    EXPECT_EQ(lista->MainTable.SQL().mid(lista->MainTable.SQL().size() - 3),
        (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Preço Liberado\""}));
    QStringList liberados;
    for (const QString& linha : grade())
        liberados << linha.section(u'|', 4, 4);
    // Ascending among the releases of company 1 only; the 40,0000 of company 12 would stand
    // between the last two if the click lost the company.
    EXPECT_EQ(liberados, (QStringList{"21,0000", "22,7500", "44,0000"}));
}

TEST_F(ListaLiberacao, FilterNarrowsTheCompanysReleases)
{
    liberacoesDeExemplo();
    abreLista();
    // The criterion is written straight into the filter's dataset, so the script only has to press
    // OK in the dialog.
    auto& q = lista->Q_Criterio_Filtro2;
    q.Append();
    q.FieldByName("CONECTOR").setAsString("E");
    q.FieldByName("CAMPO").setAsString("CODIGO_CLIENTE");
    q.FieldByName("OPERADOR").setAsString("MAIOR");
    q.FieldByName("VALOR1").setAsString("501");
    q.Post();
    // The script must exist before the click, which returns only after the modal window has
    // closed. Clients greater than 501 leave 502 alone, which is release 2.
    ModalScript script({[](QWidget* w) { w->findChild<QPushButton*>("B_OK")->click(); }});
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(grade(), QStringList{"12/03/2026|Açougue Central|Costela Bovina Congelada|22,5000|21,0000|João Representante"});
}

TEST_F(ListaLiberacao, NewReleaseTakesTheDefaults)
{
    abreLista();
    tarok::db::Query& t = lista->MainTable;
    QStringList vistos;
    // The fields are read while the editor is open, since the record is cancelled when it closes.
    ModalScript script({[&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "F_LiberacaoPrecoDetalhe");
        for (const char* campo : {"ID_LIBERACAO_PRECO", "CODIGO_EMPRESA", "ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO",
                 "VENDA_LIBERADA", "Usuário Liberação", "REDE", "CODIGO_CLIENTE"})
            vistos << t.FieldByName(QString::fromUtf8(campo)).AsString();
        EXPECT_EQ(t.FieldByName("Data").AsDateTime().time(), QTime(0, 0));
        EXPECT_EQ(t.FieldByName("Data").AsDateTime().date(), QDate::currentDate());
    }});
    // The answer is queued before the click because the question comes up while the editor closes,
    // still within that click.
    ui->messages.answer(tarok::ui::mbNo);
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // With no release stored the new id is 1. The client stays empty, as nothing is copied from an
    // earlier release in this setting.
    EXPECT_EQ(vistos, (QStringList{"1", "1", "0", "0", "0", "TAROK", "0", ""}));
    EXPECT_EQ(mensagens(), QStringList{"Confirmation|Dados alterados. Deseja gravar o registro?"});
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
    EXPECT_EQ(t.State(), tarok::db::DataSetState::Browse) << "leaving the editor unsaved cancels";
}

TEST_F(ListaLiberacao, MetodoCCopiesTheNewestReleaseOfATableNotCancelled)
{
    liberacoesDeExemplo();
    hostExec("UPDATE TAROK.CONFIG_TAROK SET CALCULO_FATURAMENTO = 'METODO_C'");
    // The newest release of company 1 is on a cancelled table; the one before it is copied.
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
             "VALUES (5, 1, 504, 601, 4, 1, 30, '2026-04-01 00:00:00')");
    abreLista();
    tarok::db::Query& t = lista->MainTable;
    QStringList copiados;
    ModalScript script({[&](QWidget*) {
        for (const char* campo : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                 "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela", "Tabela Preço", "Condição Pagamento",
                 "CODIGO_CONDICAO_PAGAMENTO", "SEQUENCIAL_PRODUTO", "Preço Liberado"})
            copiados << t.FieldByName(QString::fromUtf8(campo)).AsString();
    }});
    ui->messages.answer(tarok::ui::mbNo);
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // The source is release 3: release 5 is newer but its table is cancelled, and release 2 of the
    // same day has client 502 and no condition. Product and released price stay empty, as they
    // must be given anew.
    EXPECT_EQ(copiados, (QStringList{"601", "501", "1", "2", "1001", "Bom Preço", "10", "Tabela Varejo", "30/60 dias", "3060", "", ""}));
}

TEST_F(ListaLiberacao, DeleteAsksFirstAndRemovesTheRelease)
{
    liberacoesDeExemplo();
    abreLista();
    // The first click is answered with No and must leave all four releases; the second, answered
    // with Yes, deletes.
    ui->messages.answer(tarok::ui::mbNo);
    QTest::mouseClick(lista->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(liberacoes("ID_LIBERACAO_PRECO").size(), 4);
    ui->messages.answer(tarok::ui::mbYes);
    QTest::mouseClick(lista->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(mensagens(), (QStringList{"Confirmation|Deseja excluir registro?", "Confirmation|Deseja excluir registro?"}));
    // The table is read across companies, so release 4 still counts here, while the grid below
    // shows just the two left for company 1.
    EXPECT_EQ(liberacoes("ID_LIBERACAO_PRECO"), (QStringList{"1", "2", "4"})) << "the newest, current row went";
    EXPECT_EQ(grade().size(), 2);
}

TEST_F(ListaLiberacao, ReleaseSheetButtonReadsTheListAgain)
{
    abreLista();
    int abertas = 0;
    // Stands in for opening the sheet and stores releases while it is "open". The list was opened
    // empty, so the three rows found afterwards prove that it read its data again once the sheet
    // returned.
    tarok::pricerelease::setPlanilhaLiberacao([&](tarok::pricerelease::TF_LiberacaoPreco&) {
        ++abertas;
        liberacoesDeExemplo();
    });
    EXPECT_EQ(lista->SpeedButton1->text(), QStringLiteral("Planilha de Liberação"));
    QTest::mouseClick(lista->SpeedButton1, Qt::LeftButton);
    // The callback refers to local variables of this test and must be removed before they go out
    // of scope.
    tarok::pricerelease::setPlanilhaLiberacao({});
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(grade().size(), 3);
}

TEST_F(ListaLiberacao, ALanguageChangeKeepsTheWindowsOwnCaption)
{
    abreLista();
    // The detail window's caption is checked along with the list's, since it exists as soon as the
    // list is open.
    for (int idioma : {3, 2, 1}) {
        tarok::frame::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(idioma);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Liberação de Preço")) << idioma;
        EXPECT_EQ(tarok::pricerelease::F_LiberacaoPrecoDetalhe->windowTitle(), QStringLiteral("Detalhes da Liberação de Preço"));
    }
    // Language 3 again, to prove that the change does reach the window: the button texts follow it
    // although the captions do not.
    tarok::frame::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(lista->B_Novo->text(), QStringLiteral("&New")) << "the buttons still follow the language";
    // The dispatcher belongs to the library's data module and not to this list, so language 1 is
    // put back for whatever uses it next.
    tarok::frame::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
}

TEST_F(ListaLiberacao, TheExportOpensTheList)
{
    QString mostrada;
    ModalScript script({[&](QWidget* w) { mostrada = w->windowTitle(); }});
    // The export runs the list modally, so the script reads the title while it is shown. After the
    // return the global pointer must be null, which shows that the window was released.
    Ex_F_LiberacaoPreco(0, true);
    EXPECT_EQ(mostrada, QStringLiteral("Liberação de Preço"));
    EXPECT_TRUE(tarok::frame::F_LiberacaoPreco.isNull());
}

} // namespace
