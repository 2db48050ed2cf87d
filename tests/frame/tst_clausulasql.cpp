/*
 * Checks the helpers that edit an SQL text held as lines, finding their place by marker comments.
 * A condition or an order goes on the line after its marker and replaces what an earlier call put
 * there, so repeated searches and sorts do not pile up.
 */
#include "frame/ClausulaSql.h"
#include "tests/support/QtPrinters.h"
#include <gtest/gtest.h>

using namespace tarok::frame;

namespace {
const QStringList Envolvida = {"SELECT * FROM (", "SELECT CODIGO FROM T", ")", "/* Clausula WHERE */",
                               "/* Clausula ORDER BY */"};
}

TEST(ClausulaSql, SecondConditionReplacesTheFirst)
{
    QStringList linhas = Envolvida;
    SubstituiCondicao(linhas, "WHERE \"A\" = :WordSearch");
    SubstituiCondicao(linhas, "WHERE \"B\" = :WordSearch");
    EXPECT_EQ(linhas, (QStringList{"SELECT * FROM (", "SELECT CODIGO FROM T", ")", "/* Clausula WHERE */",
                                   "WHERE \"B\" = :WordSearch", "/* Clausula ORDER BY */"}));
}

TEST(ClausulaSql, SortReplacesOnlyWhatFollowsTheLastOrderMarker)
{
    QStringList linhas = Envolvida;
    SubstituiCondicao(linhas, "WHERE \"A\" = :WordSearch");
    // The condition stands before the ORDER BY marker, so neither sort touches it.
    SubstituiOrdem(linhas, "ORDER BY \"A\"");
    SubstituiOrdem(linhas, "ORDER BY \"B\"");
    EXPECT_EQ(linhas, (QStringList{"SELECT * FROM (", "SELECT CODIGO FROM T", ")", "/* Clausula WHERE */",
                                   "WHERE \"A\" = :WordSearch", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(ClausulaSql, MarkerCountsAnywhereInALineAndTheLastOneWins)
{
    // The marker is at indexes 0 and 2, with other text on the same line; 2 is returned, and -1
    // means no line holds it.
    const QStringList linhas = {"select 1 /* Clausula WHERE */", "x", "  /* Clausula WHERE */ y", "z"};
    EXPECT_EQ(UltimaLinhaCom(linhas, MarcadorWhere), 2);
    EXPECT_EQ(UltimaLinhaCom(linhas, MarcadorOrderBy), -1);
}

TEST(ClausulaSql, QuotedNamesDoubleInnerQuotes)
{
    EXPECT_EQ(NomeEntreAspas("NOME"), "\"NOME\"");
    EXPECT_EQ(NomeEntreAspas("A\"B"), "\"A\"\"B\"");
    // With the inner quote doubled, the whole text stays one quoted name.
    EXPECT_EQ(NomeEntreAspas("X\" OR 1=1 --"), "\"X\"\" OR 1=1 --\"");
}
