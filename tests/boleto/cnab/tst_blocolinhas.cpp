// The lines of a remittance share one block, yet each is a text of its own to whoever holds it.
#include "boleto/cnab/BlocoLinhas.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using tarok::boleto::cnab::BlocoLinhas;

namespace {

TEST(BlocoLinhas, ALineChangedLeavesTheOthersAsTheyWere)
{
    BlocoLinhas bloco(3, 9);
    QStringList l{bloco.linha(u"abc"), bloco.linha(u"def"), bloco.linha(u"ghi")};
    l[1].append(QStringLiteral("XYZ"));
    l[2][0] = QLatin1Char('G');
    l[0].replace(1, 1, QStringLiteral("B"));
    EXPECT_EQ(l, (QStringList{QStringLiteral("aBc"), QStringLiteral("defXYZ"), QStringLiteral("Ghi")}));
}

TEST(BlocoLinhas, ALineOutlivesTheBlockAndTheOtherLines)
{
    std::optional<QString> guardada;
    {
        BlocoLinhas bloco(3, 7);
        QStringList l{bloco.linha(u"um"), bloco.linha(u"dois"), bloco.linha(u"t")};
        guardada = l[1];
    }
    EXPECT_EQ(*guardada, QStringLiteral("dois"));
    guardada->append(QStringLiteral(" mais"));
    EXPECT_EQ(*guardada, QStringLiteral("dois mais"));
}

TEST(BlocoLinhas, EveryLineEndsInANull)
{
    BlocoLinhas bloco(2, 4);
    const QString a = bloco.linha(u"ab");
    const QString b = bloco.linha(u"cd");
    EXPECT_EQ(a.utf16()[2], 0);
    EXPECT_EQ(b.utf16()[2], 0);
    EXPECT_EQ(QStringView(a.constData()), QStringLiteral("ab")); // read up to its null
}

// The room asked for is given whole, and not a character more.
TEST(BlocoLinhas, ALinePastTheRoomAskedForIsRefused)
{
    {
        BlocoLinhas bloco(2, 5);
        EXPECT_EQ(bloco.linha(u"abc"), QStringLiteral("abc"));
        EXPECT_EQ(bloco.linha(u"de"), QStringLiteral("de"));
        EXPECT_THROW(bloco.linha(u""), std::logic_error);
    }
    {
        BlocoLinhas bloco(1, 3);
        EXPECT_THROW(bloco.linha(u"abcd"), std::logic_error);
        EXPECT_EQ(bloco.linha(u"abc"), QStringLiteral("abc"));
    }
}

} // namespace
