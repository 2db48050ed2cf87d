// What a report receives lies in memory of its own: a literal's characters (in the read-only
// data of whoever placed it, a shared object the host may unload) are copied once as the
// report takes them; a text that owns its characters is shared, never copied.
#include "platform/dotmatrix/TRDprint.h"
#include "platform/memory/OwnedText.h"
#include <gtest/gtest.h>

using namespace tarok::dotmatrix;
using tarok::memory::ownedText;
using tarok::memory::ownsItsCharacters;

TEST(OwnedText, CopiesALiteralAndSharesAnOwnedText)
{
    const QString literal = QStringLiteral("CARIMBO OFICIAL");
    ASSERT_FALSE(ownsItsCharacters(literal));
    const QString owned = ownedText(literal);
    EXPECT_EQ(owned, literal);
    EXPECT_TRUE(ownsItsCharacters(owned));
    EXPECT_NE(owned.constData(), literal.constData());
    EXPECT_EQ(ownedText(owned).constData(), owned.constData());

    static const QChar raw[] = {u'S', u'I', u'F'};
    const QString overRaw = QString::fromRawData(raw, 3);
    EXPECT_FALSE(ownsItsCharacters(overRaw));
    EXPECT_EQ(ownedText(overRaw), QStringLiteral("SIF"));
    EXPECT_NE(ownedText(overRaw).constData(), raw);

    // The null text stays null, an empty one empty and not null.
    EXPECT_TRUE(ownedText(QString()).isNull());
    EXPECT_FALSE(ownedText(QStringLiteral("")).isNull());
    EXPECT_TRUE(ownedText(QStringLiteral("")).isEmpty());
}

TEST(TRDprint, KeepsWhatItReceivesInMemoryOfItsOwn)
{
    TRDprint report(QStringLiteral("RDprint1"), 4, 12, 17);
    QStringList refusals;
    report.OnErro = [&](TRDprint&, const QString& m) { refusals << m; };
    report.ImpF(1, 1, QStringLiteral("ANTES"), 64); // before the report is open
    report.Abrir();
    report.ImpF(1, 1, QStringLiteral("LACRE"), 64);
    const QString owned = QString::number(4711);
    report.Imp(2, 1, owned);
    report.Imp(3, 13, QStringLiteral("FORA")); // past the last column
    report.Fechar();

    ASSERT_EQ(report.pages().size(), 1u);
    ASSERT_EQ(report.pages()[0].texts.size(), 2u);
    for (const PlacedText& t : report.pages()[0].texts)
        EXPECT_TRUE(ownsItsCharacters(t.text)) << t.text.toStdString();
    // An owned text is shared as it is, on the page and in the call log alike.
    EXPECT_EQ(report.pages()[0].texts[1].text.constData(), owned.constData());
    for (const ReportCall& c : report.calls())
        EXPECT_TRUE(ownsItsCharacters(c.text)) << c.text.toStdString();
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[0], QStringLiteral("Erro #06 - (IMP/IMPF) Relatório não foi aberto..."));
    for (const QString& m : refusals)
        EXPECT_TRUE(ownsItsCharacters(m)) << m.toStdString();
}
