/*
 * Tests decimal and date values that hold their XML text and convert it on request. The decimal
 * goes to and from a packed form of sign, digit string and scale; the date goes to and from
 * QDateTime. Text that cannot be converted raises SoapConversionError at conversion.
 */
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

TEST(XsDecimal, ConvertsPlainDecimalTexts)
{
    // The whole part loses its leading zeros but keeps one digit: "007.10" gives "7" and "10", so
    // "710" with scale 2, and "-0.5" gives "05" with scale 1. Trailing zeros stay, and a zero
    // loses its minus sign.
    const struct {
        const char16_t* text;
        bool negative;
        const char* digits;
        int scale;
    } cases[] = {{u"123.45", false, "12345", 2}, {u"-0.5", true, "05", 1}, {u"0", false, "0", 0},
                 {u"+7", false, "7", 0},         {u"007.10", false, "710", 2}, {u"-0.00", false, "000", 2}};
    for (const auto& c : cases) {
        const PackedDecimal p = XsDecimal(QString::fromUtf16(c.text)).toPacked();
        EXPECT_EQ(p.negative, c.negative) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(p.digits, QByteArray(c.digits)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(p.scale, c.scale) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(XsDecimal, RefusesWhatAPackedDecimalCannotHold)
{
    // The limit is 64 digits: 64 nines convert, 65 are refused.
    const QString sixtyFive(65, u'9');
    const QString sixtyFour(64, u'9');
    for (const QString& bad : {u"1E5"_s, u"2.5e-3"_s, u"NAN"_s, u"nan"_s, sixtyFive, u"abc"_s, u""_s, u"1.2.3"_s})
        EXPECT_THROW(XsDecimal(bad).toPacked(), SoapConversionError) << bad.toStdString();
    EXPECT_EQ(XsDecimal(sixtyFour).toPacked().digits.size(), 64);
}

TEST(XsDecimal, WritesPackedValuesAsPlainText)
{
    XsDecimal d;
    d.setPacked({true, "12345", 2});
    EXPECT_EQ(d.text(), u"-123.45"_s);
    // Fewer digits than the scale are filled with zeros: "5" with scale 3 becomes 0.005.
    d.setPacked({false, "5", 3});
    EXPECT_EQ(d.text(), u"0.005"_s);
    d.setPacked({true, "0", 0});
    EXPECT_EQ(d.text(), u"0"_s);
}

TEST(XsDateTime, KeepsTheXmlTextAndConvertsOnRequest)
{
    XsDateTime t;
    EXPECT_EQ(t.text(), u"0001-01-01T00:00:00"_s);
    t.setUniversal(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    EXPECT_EQ(t.text(), u"2024-05-06T07:08:09.000Z"_s);
    // Local time with its offset: 04:08:09 at -03:00 is 07:08:09 in UTC.
    t.setText(u"2024-05-06T04:08:09-03:00"_s);
    EXPECT_EQ(t.toUniversal(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    // setText takes the text as it is; the error comes when a date is asked for.
    t.setText(u"amanhã"_s);
    EXPECT_THROW(t.toLocal(), SoapConversionError);
}
