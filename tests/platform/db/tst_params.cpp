/*
 * Checks that Params reads text of NAME=value lines, looks names up in any letter case and edits
 * the lines in place. Text written back ends its lines with CR LF, whichever ending they were read
 * with.
 */
#include "platform/db/Params.h"
#include <gtest/gtest.h>

using tarok::db::Params;

TEST(Params, ReadsLinesEndedAnyWay)
{
    const Params p = Params::fromText("LANGUAGE=2\r\nDEFAULT COMPANY=5\nUSER NAME=tarok\r");
    EXPECT_EQ(p.lines(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=5", "USER NAME=tarok"}));
    EXPECT_EQ(p.text(), "LANGUAGE=2\r\nDEFAULT COMPANY=5\r\nUSER NAME=tarok\r\n");
    EXPECT_TRUE(Params::fromText("").isEmpty());
}

TEST(Params, NamesMatchInAnyLetterCase)
{
    const Params p = Params::fromText("LANGUAGE=2\r\nDefault Company=12\r\nEMPTY=\r\n");
    EXPECT_EQ(p.value("language"), "2");
    EXPECT_EQ(p.value("DEFAULT COMPANY"), "12");
    EXPECT_TRUE(p.contains("empty"));
    EXPECT_EQ(p.value("EMPTY"), "");
    // The whole name must match: DEFAULT does not find Default Company.
    EXPECT_FALSE(p.contains("DEFAULT"));
    EXPECT_EQ(p.value("missing"), "");
}

TEST(Params, ValueIsEverythingAfterTheFirstEquals)
{
    EXPECT_EQ(Params::fromText("PATH=a=b\r\n").value("path"), "a=b");
}

TEST(Params, SetValueReplacesAppendsAndRemoves)
{
    Params p = Params::fromText("A=1\r\nB=2\r\n");
    p.setValue("a", "9");
    p.setValue("C", "3");
    EXPECT_EQ(p.lines(), (QStringList{"a=9", "B=2", "C=3"}));
    // An empty value removes the line, although a parsed EMPTY= line counts as present.
    p.setValue("b", "");
    EXPECT_EQ(p.lines(), (QStringList{"a=9", "C=3"}));
}
