// The slip-registration field map: five lists filled at load.
#include "tests/support/QtPrinters.h"
#include "boleto/UDeDadosParaJSON.h"
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

TEST(DeDadosParaJSON, ListsAsLoaded)
{
    // The lists must already be filled when the test starts, since nothing here calls
    // InicializarDeDadosParaJSON. ASSERT ends the test on null, before the calls below dereference
    // the pointer.
    ASSERT_NE(ListaCamposBoleto, nullptr);
    EXPECT_EQ(ListaCamposBoleto->Count(), 58);
    EXPECT_EQ(ListaCamposImpressao->Count(), 1);
    EXPECT_EQ(ListaCamposCedente->Count(), 11);
    EXPECT_EQ(ListaCamposConta->Count(), 10);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15);

    int semColuna = 0, dinheiro = 0;
    for (int i = 0; i < ListaCamposBoleto->Count(); ++i) {
        const TDeDadosParaJSON& item = ListaCamposBoleto->Item(i);
        // In this list the key repeats the item's dataset column. The 26 items without a column
        // therefore share the empty key and still count separately: 58 entries, 32 of them with a
        // column name.
        EXPECT_EQ(ListaCamposBoleto->Chave(i), item.NomeColunaDataSet);
        semColuna += item.NomeColunaDataSet.isEmpty();
        dinheiro += item.TipoDoCampoJSON == tpMoney;
    }
    EXPECT_EQ(semColuna, 26);
    EXPECT_EQ(dinheiro, 1);
    // Positions are pinned as well as contents: inserting or reordering entries shifts 22 and 57,
    // the last index of 58.
    EXPECT_EQ(ListaCamposBoleto->Item(22).NomeColunaDataSet, QStringLiteral("VALOR"));
    EXPECT_EQ(ListaCamposBoleto->Item(22).NomeColunaAPI, QStringLiteral("TituloValor"));
    EXPECT_EQ(ListaCamposBoleto->Item(22).TipoDoCampoJSON, tpMoney);
    EXPECT_EQ(ListaCamposBoleto->Item(57).NomeColunaAPI, QStringLiteral("TituloTipoCobranca"));

    const TDeDadosParaJSON* cep = ListaCamposBoleto->Buscar(QStringLiteral("CEP"));
    ASSERT_NE(cep, nullptr);
    EXPECT_EQ(cep->NomeColunaAPI, QStringLiteral("SacadoEnderecoCep"));

    const TDeDadosParaJSON& impressao = ListaCamposImpressao->Item(0);
    EXPECT_EQ(impressao.NomeColunaDataSet, QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(impressao.NomeColunaAPI, QStringLiteral("TipoImpressao"));
    EXPECT_EQ(impressao.TipoDoCampoJSON, tpInteger);
}

TEST(DeDadosParaJSON, LastThreeListsCarryTheKindOnly)
{
    // Here the key alone carries the name and both name fields of the item stay empty, so the
    // key-equals-column rule of ListaCamposBoleto does not hold.
    struct Caso {
        TListaCamposJSON* lista;
        int indice;
        const char* chave;
        TJSONTipoCampo tipo;
    };
    // The array copies the list pointers as they are now, so the lists must be filled before this
    // point. Indices 10 and 14 are the last entries of lists of 11 and 15.
    const Caso casos[] = {
        {ListaCamposCedente, 0, "CedenteRazaoSocial", tpString},
        {ListaCamposCedente, 10, "CedenteEmail", tpString},
        {ListaCamposConta, 8, "ContaValidacaoAtiva", tpBoolean},
        {ListaCamposConvenio, 8, "Conta", tpInteger},
        {ListaCamposConvenio, 9, "ConvenioDensidaDeRemessa", tpInteger},
        {ListaCamposConvenio, 14, "ConvenioNossoNumeroBanco", tpBoolean},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(c.lista->Chave(c.indice), QString::fromLatin1(c.chave));
        EXPECT_TRUE(c.lista->Item(c.indice).NomeColunaDataSet.isEmpty());
        EXPECT_TRUE(c.lista->Item(c.indice).NomeColunaAPI.isEmpty());
        EXPECT_EQ(c.lista->Item(c.indice).TipoDoCampoJSON, c.tipo);
    }
}

TEST(DeDadosParaJSON, FilledOnceFreedAtUnload)
{
    TListaCamposJSON* antes = ListaCamposBoleto;
    InicializarDeDadosParaJSON();
    // A repeated call keeps the same list object instead of building another.
    EXPECT_EQ(ListaCamposBoleto, antes);
    FinalizarDeDadosParaJSON();
    EXPECT_EQ(ListaCamposBoleto, nullptr);
    EXPECT_EQ(ListaCamposConvenio, nullptr);
    // Refills the lists for tests that run later in this process, which would otherwise meet null
    // pointers. The count of 58 shows a full refill without doubled entries.
    InicializarDeDadosParaJSON();
    EXPECT_EQ(ListaCamposBoleto->Count(), 58);
}

} // namespace
