// A database error's texts leave with it for whoever catches it, a host too, who may keep
// them past the unload of the code that raised it: they lie in memory of their own.
#include "platform/db/DatabaseError.h"
#include "platform/memory/OwnedText.h"
#include <gtest/gtest.h>

using tarok::memory::ownsItsCharacters;

TEST(DatabaseError, CarriesItsTextsInMemoryOfItsOwn)
{
    const tarok::db::DatabaseError e(QStringLiteral("Falha ao abrir Q_Empresa"), QStringLiteral("SELECT 1 FROM DUAL"),
                                     QStringLiteral("no such table: DUAL"));
    EXPECT_EQ(e.message(), QStringLiteral("Falha ao abrir Q_Empresa"));
    EXPECT_EQ(e.sql(), QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_EQ(e.driverMessage(), QStringLiteral("no such table: DUAL"));
    EXPECT_STREQ(e.what(), "Falha ao abrir Q_Empresa");
    for (const QString& t : {e.message(), e.sql(), e.driverMessage()})
        EXPECT_TRUE(ownsItsCharacters(t)) << t.toStdString();
    // No SQL and no driver's word stay the null texts they were given as.
    const tarok::db::DatabaseError bare(QStringLiteral("Falha"));
    EXPECT_TRUE(bare.sql().isNull());
    EXPECT_TRUE(bare.driverMessage().isNull());
}
