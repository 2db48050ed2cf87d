// The rules a single release keeps when it is saved: each refusal of the chain with its
// box, the release ranges at their bounds, the payment condition by table type, the
// expected quantity, and the previous price looked up again.
#include "platform/ui/DBLookupComboBox.h"
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"

namespace {

using tarok::test::ListaLiberacaoFixture;

// A release typed into the list's record. The defaults: client Bom Preço (1001, 501),
// agent João (2001, 601), table 10 (key 1, type CA) with condition 30 (key 1), product 900
// (key 3), whose table price the case gives.
struct Liberacao {
    // Client and agent each have two keys, the entity's and their own. A case that changes one
    // must change the other with it, as 1003 goes with 503.
    double entidadeCliente = 1001, cliente = 501;
    double entidadeRepresentante = 2001, representante = 601;
    double numeroTabela = 10, tabela = 1;
    QVariant condicao = 1.0;
    QVariant produto = 3.0;
    double precoTabela = 100;
    QVariant liberado;
    // With 1 the table's price depends on the quantity sold, and quantidade, stored in
    // PESO_MINIMO_LIBERACAO, becomes mandatory.
    int variacao = 0;
    QVariant quantidade;
};

struct Caso {
    const char* what;
    Liberacao liberacao;
    // The user decides both the ranges and the permission. In the cases below VENDEDOR has
    // neither, SUPERVISOR has the permission without ranges, and TAROK works with the sample's
    // ranges unless the case brings its own.
    const char* user = "TAROK";
    QStringList faixas; // "minimo|maximo|tipo" of the user's ranges; empty keeps the sample's
    // Each expected box as "kind|text", in the order shown; an empty list expects a save without
    // any box.
    QStringList mensagens;
    // PRECO_ANTERIOR|PRECO_LIBERADO|SEQUENCIAL_CONDICAO_PAGAMENTO|LIBERADO_PRECO_FORA_ALCADA|USUARIO, or none
    QString gravado;
};

// GoogleTest finds this by the argument's namespace and prints the case's description on a
// failure; without it the report would show the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.what; }

// Starts from the defaults, sets the released price and then lets muda override fields, so muda
// has the last word. The test for an empty muda is needed because calling an empty std::function
// throws.
Liberacao com(double liberado, std::function<void(Liberacao&)> muda = {})
{
    Liberacao l;
    l.liberado = liberado;
    if (muda)
        muda(l);
    return l;
}

// Start of the refusal when ranges exist but none matches; the case adds the percentage, or the
// released price when the last range is an amount one. It must stay above kCasos, which builds
// texts from it: objects of one source file are initialised in the order of their definition.
const QString kSemPermissao = QStringLiteral("Warning|Usuário não tem permissão de liberação de preço de ");

const Caso kCasos[] = {
    {"inactive client", com(90, [](Liberacao& l) { l.entidadeCliente = 1003; l.cliente = 503; }), "TAROK", {},
        {"Error|Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}, {}},
    {"inactive agent", com(90, [](Liberacao& l) { l.entidadeRepresentante = 2003; l.representante = 603; }), "TAROK", {},
        {"Error|Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}, {}},
    {"no product", com(90, [](Liberacao& l) { l.produto = QVariant(); }), "TAROK", {},
        {"Error|Não foi informado o produto. Por favor, verifique!"}, {}},
    {"no released price", Liberacao{}, "TAROK", {}, {"Error|Não foi informado o Preço Liberado. Por favor, verifique!"}, {}},
    {"inside the percentage range", com(96), "TAROK", {}, {}, "100|96|1|0|TAROK"},
    {"percentage range bound included", com(95), "TAROK", {}, {}, "100|95|1|0|TAROK"},
    {"10.125% counts as 10.12", com(89.875), "TAROK", {"0|10.12|P"}, {}, "100|89.875|1|0|TAROK"},
    {"10.375% counts as 10.38", com(89.625), "TAROK", {"0|10.12|P"}, {kSemPermissao + "10,38%"}, {}},
    {"amount range matches after the percentage one", com(5.75, [](Liberacao& l) { l.precoTabela = 6.25; }), "TAROK",
        {"0|5|P", "0.10|1.00|V"}, {}, "6.25|5.75|1|0|TAROK"},
    {"last row an amount range: the released price", com(5.75, [](Liberacao& l) { l.precoTabela = 6.25; }), "TAROK",
        {"0|5|P", "0.10|0.30|V"}, {kSemPermissao + "R$ 5,7500"}, {}},
    {"no match, permission granted", com(50), "SUPERVISOR", {"0|5|P"}, {}, "100|50|1|1|SUPERVISOR"},
    {"no range, no permission", com(99), "VENDEDOR", {}, {"Warning|Usuário não tem permissão para liberação de preço."}, {}},
    {"no range, permission granted", com(99), "SUPERVISOR", {}, {}, "100|99|1|1|SUPERVISOR"},
    {"price equal to the table's: no check", com(100), "VENDEDOR", {}, {}, "100|100|1|0|VENDEDOR"},
    {"price above the table's: no check", com(101), "VENDEDOR", {}, {}, "100|101|1|0|VENDEDOR"},
    {"unit-price table clears the condition", com(100, [](Liberacao& l) { l.numeroTabela = 20; l.tabela = 2; }), "TAROK", {},
        {}, "100|100|<null>|0|TAROK"},
    {"condition not allowed for the table",
        com(8, [](Liberacao& l) { l.numeroTabela = 30; l.tabela = 3; l.condicao = 2.0; l.precoTabela = 8; }), "TAROK", {},
        {"Warning|Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"}, {}},
    {"no condition on a CA table", com(100, [](Liberacao& l) { l.condicao = QVariant(); }), "TAROK", {},
        {"Warning|Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"}, {}},
    {"table varying by unit sold without quantity",
        com(8, [](Liberacao& l) { l.numeroTabela = 30; l.tabela = 3; l.variacao = 1; l.precoTabela = 8; }), "TAROK", {},
        {"Error|A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."}, {}},
    {"table varying by unit sold, the band's price",
        com(8.5, [](Liberacao& l) { l.numeroTabela = 30; l.tabela = 3; l.variacao = 1; l.precoTabela = 8; l.quantidade = 50.0; }),
        "TAROK", {}, {}, "8.5|8.5|1|0|TAROK"},
};

// The list fixture already brings GoogleTest's Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class RegrasLiberacao : public ListaLiberacaoFixture, public ::testing::WithParamInterface<Caso> {
protected:
    // Fills a new record field by field, without the editor window, and leaves it unposted in
    // Insert state for grava() to save. The previous price put in here is only the typed one: the
    // save may replace it with the price it looks up.
    void preenche(const Liberacao& l)
    {
        auto& t = lista->MainTable;
        t.Insert();
        // Field names such as "Preço Liberado" have accents, so they are read as UTF-8. A default
        // QVariant stands for a field left empty, which is how cases omit the product, price,
        // condition or quantity.
        const auto poe = [&t](const char* campo, const QVariant& v) { t.FieldByName(QString::fromUtf8(campo)).setValue(v); };
        poe("CODIGO_ENTIDADE_CLIENTE", l.entidadeCliente);
        poe("CODIGO_CLIENTE", l.cliente);
        poe("CODIGO_ENTIDADE_REPRESENTANTE", l.entidadeRepresentante);
        poe("CODIGO_REPRESENTANTE", l.representante);
        poe("Número Tabela", l.numeroTabela);
        poe("SEQUENCIAL_TABELA_PRECO", l.tabela);
        poe("SEQUENCIAL_CONDICAO_PAGAMENTO", l.condicao);
        poe("SEQUENCIAL_PRODUTO", l.produto);
        poe("Preço Anterior", l.precoTabela);
        poe("Preço Liberado", l.liberado);
        poe("VARIACAO_UNIDADE_VENDIDA", l.variacao);
        poe("PESO_MINIMO_LIBERACAO", l.quantidade);
    }
};

TEST_P(RegrasLiberacao, RefusesOrStoresAsTheRulesSay)
{
    const Caso& c = GetParam();
    // The table price of product 900 on tables 10 and 30 (table 30 varies by quantity:
    // up to 100 units 0.50 more).
    hostExec("INSERT INTO TAROK_VEN.V_TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, "
             "VENDA_LIBERADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 3, ?, 60, 1, 0), (2, 3, ?, 60, 1, 0)",
        {c.liberacao.precoTabela, c.liberacao.precoTabela});
    // Deleting the user links is enough to detach the sample's ranges, whose own rows stay. The
    // new ranges take ids 10, 11 and so on in the case's order, which matters because the last
    // range decides the form of the refusal text.
    if (!c.faixas.isEmpty()) {
        hostExec("DELETE FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER");
        int id = 10;
        for (const QString& f : c.faixas) {
            const QStringList v = f.split(u'|');
            hostExec("INSERT INTO TAROK_VEN.FAIXA_LIBERACAO_PRECO VALUES (?, ?, ?, ?)", {id, v[0].toDouble(), v[1].toDouble(), v[2]});
            hostExec("INSERT INTO TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (?, ?)", {id, QString::fromUtf8(c.user)});
            ++id;
        }
    }
    usuario(c.user);
    abreLista();
    preenche(c.liberacao);
    const bool gravou = grava();

    // The whole list is compared, so a second box after the expected one fails the case as well.
    EXPECT_EQ(mensagens(), c.mensagens);
    const QStringList rows = liberacoes("PRECO_ANTERIOR, PRECO_LIBERADO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                                        "LIBERADO_PRECO_FORA_ALCADA, USUARIO");
    // A refusal is checked from three sides: the result of the save, the table, which must hold no
    // release at all, and the record, which must still be open for the user to correct.
    if (c.gravado.isEmpty()) {
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(rows.isEmpty()) << "a refused save leaves the database as it was";
        EXPECT_EQ(lista->MainTable.State(), tarok::db::DataSetState::Insert) << "the user's record stays";
    } else {
        EXPECT_TRUE(gravou);
        // Comparing with a list of one row also proves that the save stored a single release.
        EXPECT_EQ(rows, QStringList{c.gravado});
    }
}

// Test names allow only letters, digits and underscores, so cases are named by position: case0 is
// "inactive client". A case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Chain, RegrasLiberacao, ::testing::ValuesIn(kCasos),
    [](const ::testing::TestParamInfo<Caso>& info) { return "case" + std::to_string(info.index); });

// Decentralised tables: company 12 has no table number 10, company 1's is refused there.
TEST_F(ListaLiberacaoFixture, TableOfAnotherCompanyRefusedWhereTablesAreDecentralised)
{
    abreLista();
    lista->DBLookupComboBox1->setKeyValue(12);
    // The key was set from code, so the close-up handler is called directly to make the list take
    // up company 12.
    lista->DBLookupComboBox1CloseUp(lista->DBLookupComboBox1);
    // A precondition: the refusal expected below applies only where tables are decentralised.
    ASSERT_TRUE(lista->TabelaPrecoDescentralizada());
    auto& t = lista->MainTable;
    t.Insert();
    EXPECT_EQ(t.FieldByName("CODIGO_EMPRESA").AsInteger(), 12);
    // The record is complete and 46.0 is above 45.9, so neither a missing field nor the range
    // check can refuse it; the table's company is the one rule left to break.
    for (auto [campo, valor] : std::initializer_list<std::pair<const char*, QVariant>>{{"CODIGO_ENTIDADE_CLIENTE", 1001},
             {"CODIGO_CLIENTE", 501}, {"CODIGO_ENTIDADE_REPRESENTANTE", 2001}, {"CODIGO_REPRESENTANTE", 601},
             {"Número Tabela", 10}, {"SEQUENCIAL_TABELA_PRECO", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
             {"SEQUENCIAL_PRODUTO", 1}, {"Preço Anterior", 45.9}, {"Preço Liberado", 46.0}})
        t.FieldByName(QString::fromUtf8(campo)).setValue(valor);
    EXPECT_FALSE(grava());
    EXPECT_EQ(mensagens(), QStringList{"Error|Tabela de Preço não existente ou não permitida para a empresa selecionada! "});
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

// A stored release: changing only the price keeps the previous price; changing the
// product looks it up again after the range check.
TEST_F(ListaLiberacaoFixture, PreviousPriceLookedUpAgainOnlyForAChangedProductOrTable)
{
    abreLista();
    auto& t = lista->MainTable;
    t.Insert();
    // The previous price typed, 40, differs on purpose from the table's 45.9: finding 45.9 stored
    // proves that the insert looked it up. The released 46 is above both, so no range check
    // interferes.
    for (auto [campo, valor] : std::initializer_list<std::pair<const char*, QVariant>>{{"CODIGO_ENTIDADE_CLIENTE", 1001},
             {"CODIGO_CLIENTE", 501}, {"CODIGO_ENTIDADE_REPRESENTANTE", 2001}, {"CODIGO_REPRESENTANTE", 601},
             {"Número Tabela", 10}, {"SEQUENCIAL_TABELA_PRECO", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
             {"SEQUENCIAL_PRODUTO", 1}, {"Preço Anterior", 40.0}, {"Preço Liberado", 46.0}})
        t.FieldByName(QString::fromUtf8(campo)).setValue(valor);
    ASSERT_TRUE(grava());
    EXPECT_EQ(liberacoes("PRECO_ANTERIOR, PRECO_CUSTO_ANTERIOR"), QStringList{"45.9|30"}) << "an insert looks the price up";

    // The table price moves to 47 so that a lookup during the next save would show; the field must
    // still hold 45.9.
    hostExec("UPDATE TAROK_VEN.V_TABELA_PRECO_VARIACAO SET PRECO = 47 WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 1");
    t.Edit();
    t.FieldByName("Preço Liberado").setValue(46.5);
    ASSERT_TRUE(grava());
    EXPECT_DOUBLE_EQ(t.FieldByName("Preço Anterior").AsFloat(), 45.9) << "only the price changed";

    // Product 2 costs 22.5 in the table. The released 46.5 lies above both the old and the new
    // previous price, so the save passes the range check either way.
    t.Edit();
    t.FieldByName("SEQUENCIAL_PRODUTO").setValue(2);
    ASSERT_TRUE(grava());
    EXPECT_DOUBLE_EQ(t.FieldByName("Preço Anterior").AsFloat(), 22.5) << "a changed product";
    EXPECT_EQ(liberacoes("SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO"), QStringList{"1|45.9|46.5"})
        << "the update statement writes neither product nor previous price";
    EXPECT_TRUE(mensagens().isEmpty());
}

// The check alone, as the editor's warning and the sheet use it.
TEST(FaixaLiberacao, DiscountRoundedHalfToEven)
{
    // p is the expected percentage and v the expected amount. From 6.25 to 5.75 the amount is 0.5
    // and 0.5 / 6.25 is 8%. With a previous price of 0 there is nothing to divide by, and the
    // percentage is expected to be 100.
    struct {
        double anterior, liberado, p, v;
    } casos[] = {{100, 89.875, 10.12, 10.12}, {100, 89.625, 10.38, 10.38}, {6.25, 5.75, 8, 0.5}, {0, -1, 100, 1}};
    for (const auto& c : casos) {
        // The comparison tolerates a few units in the last binary place, enough for 10.12, which
        // has no exact double, but not for a result rounded to 10.13.
        EXPECT_DOUBLE_EQ(tarok::pricerelease::PercentualDesconto(c.anterior, c.liberado), c.p) << c.liberado;
        EXPECT_DOUBLE_EQ(tarok::pricerelease::ValorDesconto(c.anterior, c.liberado), c.v) << c.liberado;
    }
}

} // namespace
