#include "frame/DataDigitada.h"
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include "platform/locale/RegionalSettings.h"
#include "tests/support/UiFixture.h"
#include <QCoreApplication>
#include <QProcess>

using namespace tarok::frame;

namespace {

struct FloatCase {
    const char* format;
    double value;
    const char* brazil;   // pt_BR: decimal ",", grouping "."
    const char* american; // en_US: decimal ".", grouping ","
};

const FloatCase kFloatCases[] = {
    {",0.000", 1234.5, "1.234,500", "1,234.500"},
    {",0.000", 0, "0,000", "0.000"},
    {",0.00", -1234567.891, "-1.234.567,89", "-1,234,567.89"},
    {",0.00", 0.125, "0,13", "0.13"},  // exact tie: away from zero
    {",0.00", 2.675, "2,67", "2.67"},  // binary value lies below the tie
    {",0.00", -0.001, "0,00", "0.00"}, // rounds to zero: no sign
    {",0.00", 999.995, "1.000,00", "1,000.00"},
    {"00", 3, "03", "03"},
    {"00", 123, "123", "123"},
    {"#,##0.00", 1000000, "1.000.000,00", "1,000,000.00"},
    {"#,##0.00", 0.5, "0,50", "0.50"},
    {"R$ ##,###,##0.0000", 1234.5, "R$ 1.234,5000", "R$ 1,234.5000"},
    {"Total:,0", 1234, "Total:1.234", "Total:1,234"},
    {"Total:,0", 0, "Total:0", "Total:0"},
    {"0.##", 1.5, "1,5", "1.5"},
    {"0.##", 1, "1", "1"},
    {"#.##", 0.5, ",5", ".5"},
    {"0;(0);zero", -5, "(5)", "(5)"},
    {"0;(0);zero", 0, "zero", "zero"},
    {"'R$' 0.00", 3, "R$ 3,00", "R$ 3.00"},
    {"000000", 4217, "004217", "004217"},
    // the patterns of the print layouts
    {",0.000", 1234567.891, "1.234.567,891", "1,234,567.891"},
    {",0.000", 999.9995, "1.000,000", "1,000.000"},
    {",0.00", 12.346, "12,35", "12.35"},
    {",0.00", -1500.5, "-1.500,50", "-1,500.50"},
    {"00", 12, "12", "12"},
    {"00", 0, "00", "00"},
    {"00", 2.5, "03", "03"},
};

class FormatFloatTest : public tarok::test::UiFixture {};

TEST_F(FormatFloatTest, FormatsInBothLocales)
{
    for (const FloatCase& c : kFloatCases) {
        pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.brazil))
            << c.format << " " << c.value;
        pinLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.american))
            << c.format << " " << c.value;
    }
}

TEST_F(FormatFloatTest, LongTimeOfADayCount)
{
    EXPECT_EQ(TimeToStr(0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(TimeToStr(46000 + (14 * 60 + 5) / 1440.0), QStringLiteral("14:05:00"));
}

TEST_F(FormatFloatTest, FixedAndNumberForms)
{
    EXPECT_EQ(FloatToStrFixed(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(FloatToStrFixed(-7, 0), QStringLiteral("-7"));
    EXPECT_EQ(FloatToStrNumber(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(FloatToStrNumber(-1234567, 3), QStringLiteral("-1.234.567,000"));
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

TEST_F(FormatFloatTest, StrToFloatTakesTheLibrarySeparatorOnly)
{
    const ParseCase cases[] = {
        {"1234,5", true, 1234.5}, {" 12 ", true, 12}, {"-0,5", true, -0.5}, {"+3", true, 3},
        {"1,5E2", true, 150}, {"12,", true, 12}, {",5", true, 0.5},
        {"1.234,5", false, 0}, {"1234.5", false, 0}, {"", false, 0}, {",", false, 0},
        {"-", false, 0}, {"1,5E", false, 0}, {"12a", false, 0},
    };
    for (const ParseCase& c : cases) {
        double value = -1;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    try {
        StrToFloat(QStringLiteral("abc"));
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
    pinLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1234.5")), 1234.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("1234,5")), EConvertError);
}

// As the settings write a number: the integer part may be grouped in threes, where the
// decimal separator after the groups shows that they are groups.
TEST_F(FormatFloatTest, GroupedNumbersReadAsTheSettingsWriteThem)
{
    const ParseCase cases[] = {
        {"1.044,5", true, 1044.5}, {"1.234.567", false, 0}, {"1.234.567,0", true, 1234567}, {"1.234,", true, 1234},
        {"0.125,5", false, 0}, {"1.234,5e2", false, 0}, {"-1.044,50", true, -1044.5}, {" 44,5 ", true, 44.5},
        {"1044,5", true, 1044.5}, {"44.5", false, 0}, {"1.04,5", false, 0}, {"1.0445", false, 0}, {".044", false, 0},
        {"1..044", false, 0}, {"1,044.5", false, 0}, {"1.044,5.0", false, 0}, {"abc", false, 0}, {"", false, 0},
    };
    for (const ParseCase& c : cases) {
        double value = -1;
        EXPECT_EQ(TryStrToFloatGrouped(QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    pinLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    double value = 0;
    EXPECT_TRUE(TryStrToFloatGrouped(QStringLiteral("1,044.5"), value));
    EXPECT_DOUBLE_EQ(value, 1044.5);
    EXPECT_FALSE(TryStrToFloatGrouped(QStringLiteral("44,5"), value));
}

TEST_F(FormatFloatTest, StrToIntDefFallsBackOnAnythingButAnInteger)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12}, {" 7", 7}, {"-15", -15}, {"+4", 4}, {"$1F", 31}, {"0x10", 16},
        {"-2147483648", -2147483647 - 1}, {"2147483647", 2147483647},
        {"2147483648", -99}, {"x", -99}, {"", -99}, {"12 ", -99}, {"1,5", -99}, {"-", -99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), -99), c.expected) << c.text;
}

class DateTimeTextTest : public tarok::test::UiFixture {};

TEST_F(DateTimeTextTest, DelphiFormats)
{
    const TDateTime t = EncodeDate(2026, 12, 15) + EncodeTime(14, 5, 9, 7);
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "15/12/2026"}, {"hh:nn:ss", "14:05:09"}, {"d/m/yy h:n", "15/12/26 14:5"},
        {"hh:mm", "14:05"}, {"zzz", "007"}, {"yyyymmdd", "20261215"}, {"'dia' d", "dia 15"},
        {"hh:nn am/pm", "02:05 pm"}, {"mmmm", "dezembro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), t), QString::fromUtf8(c.expected)) << c.format;
    EXPECT_EQ(DateToStr(t), QStringLiteral("15/12/2026"));
    EXPECT_EQ(DateTimeToStr(t), QStringLiteral("15/12/2026 14:05:09"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(2026, 12, 15)), QStringLiteral("15/12/2026"));
    EXPECT_EQ(DateToStr(0.0), QStringLiteral("30/12/1899"));
    EXPECT_EQ(DateToStr(QDate(2027, 1, 2)), QStringLiteral("02/01/2027"));
}

TEST_F(DateTimeTextTest, DayCountsRoundTrip)
{
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(DateTimeToQt(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    int h, n, s, z;
    DecodeTime(0.9999999999, h, n, s, z); // rounds up to midnight: the next day's 00:00
    EXPECT_EQ(h * 10000 + n * 100 + s, 0);
    int y, m, d;
    DecodeDate(0.9999999999, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 31));
}

// A machine that names no locale (C, POSIX: every container and CI machine) has chosen no
// formats, and the product is read in Brazil; a locale the machine names is kept.
TEST(RegionalSettings, TheCLocaleGivesBrazilsFormatsANamedLocaleStays)
{
    const struct {
        QLocale system;
        const char* number; // 1204.25 as ",0.000"
        const char* january;
    } cases[] = {
        {QLocale::c(), "1.204,250", "janeiro"},
        {QLocale(QStringLiteral("POSIX")), "1.204,250", "janeiro"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "1.204,250", "janeiro"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,204.250", "January"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "1.204,250", "enero"},
        // A locale that writes its dates with a point writes its numbers as it does, and the
        // library's dates as every date edit shows and takes them, with the slash.
        {QLocale(QLocale::German, QLocale::Germany), "1.204,250", "Januar"},
    };
    for (const auto& c : cases) {
        const FormatSettings s = FormatSettings::fromLocale(tarok::regional::RegionalLocale(c.system));
        EXPECT_EQ(FormatFloat(QStringLiteral(",0.000"), 1204.25, s), QString::fromUtf8(c.number)) << c.system.name().toStdString();
        EXPECT_EQ(s.LongMonthNames.value(0), QString::fromUtf8(c.january)) << c.system.name().toStdString();
        EXPECT_EQ(s.DateSeparator, u'/') << c.system.name().toStdString();
    }
}

// The library's own settings as a fresh process on such a machine finds them: this binary
// run again with only the locale variables changed, reporting through the case below. Each
// reports a number and a date as the library writes them, then the date a date edit takes
// from "31/1/27" and from "31.1.27" ("-" for none) and the format an empty date edit shows:
// in every locale the dates are written and read in the one form the refusal's format line
// names, "DD/MM/AAAA".
TEST(RegionalSettings, AFreshProcessTakesItsSettingsFromTheMachine)
{
    const struct {
        const char* lang; // nullptr: unset
        const char* expected;
    } cases[] = {{nullptr, "1.204,250 15/12/2026 31/01/2027 - dd/mm/aaaa"},
        {"C", "1.204,250 15/12/2026 31/01/2027 - dd/mm/aaaa"}, {"POSIX", "1.204,250 15/12/2026 31/01/2027 - dd/mm/aaaa"},
        {"en_US.UTF-8", "1,204.250 15/12/2026 31/01/2027 - dd/mm/aaaa"},
        {"pt_BR.UTF-8", "1.204,250 15/12/2026 31/01/2027 - dd/mm/aaaa"},
        {"de_DE.UTF-8", "1.204,250 15/12/2026 31/01/2027 - dd/mm/aaaa"}};
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LANG", "LC_ALL", "LC_NUMERIC", "LC_TIME", "LANGUAGE"})
            env.remove(QLatin1String(v));
        if (c.lang)
            env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("TAROK_REPORT_SETTINGS"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RegionalSettings.ReportsTheLibrarySettings")});
        ASSERT_TRUE(child.waitForFinished(30000)) << (c.lang ? c.lang : "unset");
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const int at = int(out.indexOf(QStringLiteral("settings: ")));
        ASSERT_GE(at, 0) << out.toStdString();
        EXPECT_EQ(out.mid(at + 10).section(u'\n', 0, 0), QString::fromUtf8(c.expected)) << (c.lang ? c.lang : "unset");
    }
}

TEST(RegionalSettings, ReportsTheLibrarySettings)
{
    if (!qEnvironmentVariableIsSet("TAROK_REPORT_SETTINGS"))
        GTEST_SKIP() << "runs as the child of AFreshProcessTakesItsSettingsFromTheMachine";
    const auto lida = [](const char* texto) {
        const QDate data = LeDataDigitada(QString::fromLatin1(texto));
        return data.isValid() ? DateToStr(data) : QStringLiteral("-");
    };
    std::printf("settings: %s %s %s %s %s\n", qPrintable(FormatFloat(QStringLiteral(",0.000"), 1204.25)),
                qPrintable(DateToStr(QDate(2026, 12, 15))), qPrintable(lida("31/1/27")), qPrintable(lida("31.1.27")),
                qPrintable(FormatoDataDigitada()));
}

} // namespace
