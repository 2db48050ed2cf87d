/*
 * Checks how a Field turns a stored SQLite value into text, integer, float, date or bytes, and how
 * a column's declared type becomes its FieldType. The fixture attaches a test session to a
 * Database, and a Query built without a database name then runs against it. Tests that need tables
 * create them through the host session and read them back through Query and Field. The default
 * locale is switched for each test, so the expected texts hold under one that writes decimals with
 * a comma.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

class FieldTest : public ::testing::Test {
protected:
    FieldTest()
    {
        db.setHandle(host.handle());
        // Conversions must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // The default locale belongs to the whole process, so it goes back to C for the tests that run
    // afterwards.
    ~FieldTest() override { QLocale::setDefault(QLocale::c()); }
    // Declared before db, so it is destroyed after db and the attached handle outlives its user.
    HostSession host;
    Database db{"Data_Base"};
};

struct ReadCase {
    const char* select; // one column V
    const char* asString;
    int asInteger;
    double asFloat;
    bool isNull;
};

TEST_F(FieldTest, ReadsEachStoredValueAsTextIntegerAndFloat)
{
    // A null and an empty text both read as "", 0 and 0.0; IsNull() is what tells them apart.
    const ReadCase cases[] = {
        {"SELECT 12.5 V", "12.5", 12, 12.5, false}, // halves round to even
        {"SELECT 13.5 V", "13.5", 14, 13.5, false},
        {"SELECT -2.75 V", "-2.75", -3, -2.75, false},
        {"SELECT 1.0 V", "1", 1, 1.0, false},
        {"SELECT 0.1 V", "0.1", 0, 0.1, false},
        {"SELECT 7 V", "7", 7, 7.0, false},
        {"SELECT ' 42 ' V", " 42 ", 42, 42.0, false},
        {"SELECT '3.25' V", "3.25", 3, 3.25, false},
        {"SELECT NULL V", "", 0, 0.0, true},
        {"SELECT '' V", "", 0, 0.0, false},
    };
    for (const ReadCase& c : cases) {
        Query q;
        q.setSQLText(c.select);
        q.Open();
        Field& v = q.FieldByName("V");
        EXPECT_EQ(v.AsString(), c.asString) << c.select;
        EXPECT_EQ(v.AsInteger(), c.asInteger) << c.select;
        EXPECT_DOUBLE_EQ(v.AsFloat(), c.asFloat) << c.select;
        EXPECT_EQ(v.IsNull(), c.isNull) << c.select;
    }
}

TEST_F(FieldTest, TextThatIsNoNumberIsAClearError)
{
    Query q;
    q.setSQLText("SELECT 'abc' V");
    q.Open();
    try {
        q.FieldByName("V").AsInteger();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "'abc' is not a valid integer value for field 'V'");
    }
    EXPECT_THROW(q.FieldByName("V").AsFloat(), DatabaseError);
    EXPECT_THROW(q.FieldByName("V").AsDateTime(), DatabaseError);
}

TEST_F(FieldTest, DatesStoredAsIsoTextReadAsDates)
{
    host.exec("CREATE TABLE D (QUANDO DATE)");
    host.exec("INSERT INTO D VALUES ('2026-12-15 13:45:10')");
    host.exec("INSERT INTO D VALUES ('2026-12-15')");
    Query q;
    q.setSQLText("SELECT QUANDO FROM D");
    q.Open();
    Field& f = q.FieldByName("QUANDO");
    EXPECT_EQ(f.DataType(), FieldType::DateTime);
    EXPECT_EQ(f.AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(13, 45, 10)));
    EXPECT_EQ(f.AsString(), "15/12/2026 13:45:10");
    // Day 46371 is 15/12/2026; 13:45:10 is 49510 s of 86400.
    EXPECT_NEAR(f.AsFloat(), 46371 + 49510.0 / 86400.0, 1e-9);
    // f was looked up once and follows the cursor, so it now reads the second row.
    q.Next();
    EXPECT_EQ(f.AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    // A time of midnight is left out of the text, though AsDateTime() still gives 00:00.
    EXPECT_EQ(f.AsString(), "15/12/2026");
}

TEST_F(FieldTest, DeclaredTypesGiveFieldTypes)
{
    host.exec("CREATE TABLE T (A INTEGER, B NUMBER(12,2), C VARCHAR2(10), D DATE, E BLOB)");
    Query q;
    q.setSQLText("SELECT A, B, C, D, E FROM T");
    q.Open();
    EXPECT_EQ(q.FieldByName("A").DataType(), FieldType::Integer);
    EXPECT_EQ(q.FieldByName("B").DataType(), FieldType::Float);
    EXPECT_EQ(q.FieldByName("C").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("D").DataType(), FieldType::DateTime);
    EXPECT_EQ(q.FieldByName("E").DataType(), FieldType::Blob);
    EXPECT_TRUE(q.FieldByName("E").IsBlob());
}

TEST_F(FieldTest, BlobsComeBackByteForByte)
{
    host.exec("CREATE TABLE L (LOGOTIPO BLOB)");
    host.exec("INSERT INTO L VALUES (X'424D00FF10')");
    Query q;
    q.setSQLText("SELECT LOGOTIPO FROM L");
    q.Open();
    // The length is passed because the third byte is zero and would end a plain C string.
    EXPECT_EQ(q.FieldByName("LOGOTIPO").AsBytes(), QByteArray("\x42\x4D\x00\xFF\x10", 5));
}

TEST_F(FieldTest, HeldFieldsStayValidWhenTheQueryReopens)
{
    Query q;
    q.setSQLText("SELECT :N V");
    q.ParamByName("N").setAsInteger(1);
    q.Open();
    // Taken before Close() and the second Open(), this reference must then show the new value, 2
    // and not 1.
    Field& v = q.FieldByName("V");
    q.Close();
    q.ParamByName("N").setAsInteger(2);
    q.Open();
    EXPECT_EQ(v.AsInteger(), 2);
}

} // namespace
