/*
 * Checks number and time formatting under the shared settings that formatSettings() returns by
 * reference, which each test resets first so that separators changed elsewhere cannot alter its
 * results.
 */
#include "printing/Formatos.h"
#include <gtest/gtest.h>

using namespace tarok::printing;

TEST(FormatFloat, PatternsOfTheLayouts)
{
    formatSettings() = FormatSettings(); // ',' decimal, '.' thousands
    // Rounding comes before grouping and sign: 999.9995 grows into a new group, and -0.001 becomes
    // zero without its minus.
    const struct { const char* pattern; double value; const char* expected; } cases[] = {
        {",0.000", 1234567.891, "1.234.567,891"},
        {",0.000", 0, "0,000"},
        {",0.000", 999.9995, "1.000,000"},
        {",0.00", 12.346, "12,35"},
        {",0.00", 0.125, "0,13"},   // halves away from zero
        {",0.00", -1500.5, "-1.500,50"},
        {",0.00", -0.001, "0,00"},
        {"00", 3, "03"},
        {"00", 12, "12"},
        {"00", 0, "00"},
        {"00", 2.5, "03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.value).toStdString(), c.expected)
            << c.pattern << " " << c.value;

    formatSettings().DecimalSeparator = QLatin1Char('.');
    formatSettings().ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatFloat(",0.000", 1234.5), "1,234.500");
    formatSettings() = FormatSettings();
}

TEST(FormataHoraLonga, LongTimeOfTheSealTime)
{
    formatSettings() = FormatSettings();
    EXPECT_EQ(FormataHoraLonga(0.5), "12:00:00");
    // The 46000 whole days drop out; 845 of 1440 minutes is 14:05.
    EXPECT_EQ(FormataHoraLonga(46000 + (14 * 60 + 5) / 1440.0), "14:05:00");
}
