/*
 * Checks the scanner that finds named parameters in SQL text without running it. It must skip
 * literals, quoted identifiers and comments, merge names that differ only in letter case, and give
 * the position of each occurrence. It also reports whether a star stands in the text outside
 * counts, literals and comments.
 */
#include "platform/db/SqlParameters.h"
#include <gtest/gtest.h>

using tarok::db::SqlParameters;

namespace {
// names holds each parameter once, in order of first use and in its first spelling; occurrences
// counts every place.
struct Case {
    const char* sql;
    QStringList names;
    int occurrences;
};

class ParameterParsing : public ::testing::TestWithParam<Case> {};

TEST_P(ParameterParsing, FindsTheNamedParametersOnly)
{
    const Case& c = GetParam();
    const SqlParameters p = SqlParameters::parse(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.names, c.names) << c.sql;
    EXPECT_EQ(p.occurrences.size(), c.occurrences) << c.sql;
}

// Colons that start no parameter are covered too: the cast "::", the assignment ":=" and a colon
// with no name behind it. The last text has comment marks inside literals, which must not hide
// :yes.
const Case kCases[] = {
    {"SELECT NAME FROM T WHERE ID = :ID", {"ID"}, 1},
    {"SELECT * FROM T WHERE A = :1 AND B = :2", {"1", "2"}, 2},
    {"UPDATE T SET P = :\"Preço Anterior\" WHERE ID = :id", {QString::fromUtf8("Preço Anterior"), "id"}, 2},
    {"WHERE A = :x OR B = :X OR C = :x", {"x"}, 3},
    {"SELECT ':no' FROM T WHERE A = :yes", {"yes"}, 1},
    {"SELECT 'it''s :no', :yes FROM DUAL", {"yes"}, 1},
    {"-- :no\nSELECT :yes FROM DUAL", {"yes"}, 1},
    {"/* :no */ SELECT :yes FROM DUAL /*PRG#295*/", {"yes"}, 1},
    {"SELECT a::int, :yes FROM t", {"yes"}, 1},
    {"BEGIN v := :yes; END;", {"yes"}, 1},
    {"SELECT \"col:no\", :yes FROM t", {"yes"}, 1},
    {"SELECT 1 FROM DUAL", {}, 0},
    {"WHERE A = : AND B = :", {}, 0},
    {"VALUES ( :CHAVE , :DADOS )", {"CHAVE", "DADOS"}, 2},
    {"f(:a,:b)", {"a", "b"}, 2},
    {"WHERE X = :preço", {QString::fromUtf8("preço")}, 1},
    {"SELECT '/*' , :yes , '*/' FROM t", {"yes"}, 1},
};
INSTANTIATE_TEST_SUITE_P(Texts, ParameterParsing, ::testing::ValuesIn(kCases));

TEST(StarColumns, AreSeenOutsideCountsLiteralsAndComments)
{
    // The test is lexical: the multiplication in A * 2 counts as a star as well, while COUNT(*)
    // does not.
    const struct {
        const char* sql;
        bool hasStar;
    } cases[] = {
        {"SELECT * FROM T", true},
        {"SELECT T.* FROM T", true},
        {"SELECT A * 2 FROM T", true},
        {"SELECT COUNT(*) FROM T /*PRG#295*/", false},
        {"SELECT '*' FROM T -- *", false},
        {"SELECT \"*\" FROM T", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlParameters::parse(c.sql).hasStar, c.hasStar) << c.sql;
}

TEST(ParameterPositions, CoverColonAndNameQuotesIncluded)
{
    const SqlParameters p = SqlParameters::parse(QString::fromUtf8("A = :ID + :\"Preço Anterior\" - :id"));
    ASSERT_EQ(p.occurrences.size(), 3);
    EXPECT_EQ(p.occurrences[0].start, 4);
    EXPECT_EQ(p.occurrences[0].length, 3);
    EXPECT_EQ(p.occurrences[1].start, 10);
    // One colon, two quotes and 14 characters make 17. The unit is the QString character: counted
    // in UTF-8 bytes, the ç would make it 18.
    EXPECT_EQ(p.occurrences[1].length, 17);
    EXPECT_EQ(p.occurrences[1].parameter, 1);
    EXPECT_EQ(p.occurrences[2].parameter, 0); // same name, other case
}
} // namespace
