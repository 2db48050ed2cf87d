// One reading of a JSON text: values over the bytes they were written in, numbers as written,
// faults named at their character.
#include "platform/json/JsonDocument.h"
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

using namespace tarok::json;

namespace {

using Type = JsonValue::Type;

TEST(JsonDocument, KeepsEveryValueAndEveryNumberAsWritten)
{
    const JsonDocument doc(QByteArray(R"( {"a": 14000000000012345, "b": -1.50e+2, "c": "x\"\\\/\n\u00e9\ud83d\ude00\u0000",
        "d": [true, false, null, {}, []], "e": 0, "a": "last"} )"));
    const JsonValue r = doc.root();
    ASSERT_EQ(r.type(), Type::Object);
    EXPECT_EQ(r.size(), 6);
    QStringList keys;
    for (const JsonValue m : r)
        keys << m.key();
    EXPECT_EQ(keys, (QStringList{"a", "b", "c", "d", "e", "a"})); // in the order written
    EXPECT_EQ(r.member("a").text(), QStringLiteral("last"));      // a repeated name: the last
    EXPECT_EQ(r.member("b").type(), Type::Number);
    EXPECT_EQ(r.member("b").text(), QStringLiteral("-1.50e+2"));
    EXPECT_EQ(r.member("e").text(), QStringLiteral("0"));
    EXPECT_EQ(r.member("c").text(), QString::fromUtf8("x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80") + QChar(u'\0'));
    EXPECT_FALSE(r.member("z").exists());
    EXPECT_EQ(r.member("z").type(), Type::Absent);
    const JsonValue d = r.member("d");
    ASSERT_EQ(d.size(), 5);
    std::vector<Type> types;
    for (const JsonValue v : d)
        types.push_back(v.type());
    EXPECT_EQ(types, (std::vector<Type>{Type::Bool, Type::Bool, Type::Null, Type::Object, Type::Array}));
    EXPECT_TRUE((*d.begin()).toBool());
    // A number's text is no string's: a text never answers as a number, whatever it holds.
    const JsonDocument lookalike(QByteArray(R"(["\u0000n:7e1", 7e1])"));
    auto it = lookalike.root().begin();
    EXPECT_EQ((*it).type(), Type::String);
    EXPECT_EQ((*++it).type(), Type::Number);
}

TEST(JsonDocument, ANameWithEscapesIsComparedAsItsText)
{
    const JsonDocument doc(QByteArray(R"({"Nosso\u004eumero": 1})"));
    EXPECT_TRUE(doc.root().member("NossoNumero").exists());
    EXPECT_EQ((*doc.root().begin()).key(), QStringLiteral("NossoNumero"));
}

TEST(JsonDocument, FaultsNameTheirCharacter)
{
    const struct {
        QByteArray text;
        const char* reason;
        int line, column;
    } cases[] = {
        {"not json", "illegal value", 1, 1},
        {"foo bar", "illegal value", 1, 1},
        {"-x", "illegal number", 1, 1},
        {"[1.]", "illegal number", 1, 2},
        {"[01]", "missing value separator", 1, 3},
        {"\"unclosed", "unterminated string", 1, 1},
        {"[\"a\",\n  \"b", "unterminated string", 2, 3},
        {"[1 2]", "missing value separator", 1, 4},
        {"{\"a\" 1}", "missing name separator", 1, 6},
        {"{\"a\": 1,}", "a member's name, a text, expected", 1, 9},
        {"[1,]", "illegal value", 1, 4},
        {"{} x", "garbage at the end of the document", 1, 4},
        {"[\"\\q\"]", "invalid escape sequence", 1, 3},
        {"[\"\\u12G4\"]", "invalid escape sequence", 1, 3},
        {"[\"\xC3\x28\"]", "invalid UTF8 string", 1, 3},
        {"[\"\xC0\xAF\"]", "invalid UTF8 string", 1, 3},
        {"[\"\xED\xA0\x80\"]", "invalid UTF8 string", 1, 3},
        {"[\"a\tb\"]", "control character in a string (write it as an escape)", 1, 4},
        {"{\"\xC3\xA9\": x}", "illegal value", 1, 7},       // columns count characters
        {"\xEF\xBB\xBF[x]", "illegal value", 1, 2},          // a byte order mark is no column
        {"{\"orders\": [7001 \n", "unterminated array", 1, 16}, // named at its last character
        {"{\"a\": 1", "unterminated object", 1, 7},
        {"tru", "illegal value", 1, 1},
        {QByteArray(1025, '['), "too deeply nested document", 1, 1025},
    };
    for (const auto& c : cases) {
        try {
            const JsonDocument doc(c.text);
            ADD_FAILURE() << "no fault in " << c.text.toStdString();
        } catch (const JsonError& e) {
            EXPECT_EQ(e.reason().toStdString(), c.reason) << c.text.toStdString();
            EXPECT_EQ(e.position().line, c.line) << c.text.toStdString();
            EXPECT_EQ(e.position().column, c.column) << c.text.toStdString();
        }
    }
    EXPECT_NO_THROW(JsonDocument(QByteArray(1024, '[') + QByteArray(1024, ']')));
}

// As Qt holds JSON: whole numbers a 64-bit integer holds as integers, the others as doubles.
TEST(JsonDocument, AsQtJson)
{
    const JsonDocument doc(QByteArray(R"({"i": 9007199254740993, "d": 2.5, "e": -1e300, "t": "x", "l": [null, true]})"));
    const QJsonObject o = doc.root().toQJsonValue().toObject();
    EXPECT_EQ(o.value("i").toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(o.value("i").toInteger(), 9007199254740993LL);
    EXPECT_EQ(o.value("d").toVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(o.value("d").toDouble(), 2.5);
    EXPECT_EQ(o.value("e").toDouble(), -1e300);
    EXPECT_EQ(o.value("t").toString(), QStringLiteral("x"));
    EXPECT_EQ(o.value("l").toArray(), (QJsonArray{QJsonValue::Null, true}));
    try {
        (void)JsonDocument(QByteArray("[0, 1e400]")).root().toQJsonValue();
        ADD_FAILURE() << "no fault for 1e400";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("illegal number"));
        EXPECT_EQ(e.position().column, 5);
    }
}

// What the process holds now, in bytes of address space.
long long addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return -1;
}

// The text `before`, `count` times `fill`, then `after`, in one allocation of its size.
QByteArray within(const char* before, qsizetype count, char fill, const char* after)
{
    QByteArray text;
    text.reserve(qsizetype(std::strlen(before)) + count + qsizetype(std::strlen(after)));
    text.append(before).append(count, fill).append(after);
    return text;
}

enum Outcome { Read = 10, TooLarge = 11, OutOfMemory = 12, OtherError = 13 };

// Reads the text in a child process allowed `room` bytes of address space beyond what it holds
// at the start, so that running short of memory is what a reader under a limit meets.
int readUnderLimit(long long room, QByteArray (*makeText)())
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{rlim_t(addressSpaceInUse() + room), rlim_t(addressSpaceInUse() + room)};
        setrlimit(RLIMIT_AS, &limit);
        int outcome = OtherError;
        try {
            const JsonDocument doc(makeText());
            outcome = Read;
        } catch (const JsonTooLarge&) {
            outcome = TooLarge;
        } catch (const std::bad_alloc&) {
            outcome = OutOfMemory;
        } catch (...) {
        }
        _exit(outcome);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#if defined(__SANITIZE_ADDRESS__)
#define TAROK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAROK_UNDER_ASAN 1
#endif
#endif

// A string's commas, colons and brackets are no values: a 64 MiB string is one value, read in
// little more than its own bytes. A text of more values than memory holds is refused as such.
TEST(JsonDocument, MemoryGoesToTheValuesOutsideStrings)
{
#ifdef TAROK_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#else
    constexpr long long kRoom = 256LL << 20;
    EXPECT_EQ(readUnderLimit(kRoom, [] { return within("[\"", 64 << 20, ',', "\"]"); }), Read);
    EXPECT_EQ(readUnderLimit(kRoom, [] { return within("[{\"a\": \"", 64 << 20, '[', "\"}]"); }), Read);
    EXPECT_EQ(readUnderLimit(kRoom, [] {
                  QByteArray many = within("[", 32 << 20, ',', "0]");
                  for (qsizetype i = 1; i < many.size(); i += 2)
                      many[i] = '0';
                  return many;
              }),
              TooLarge);
#endif
}

// An escaped quote inside a string is no end of it: the commas after it are the string's still,
// and a 64 MiB string that begins with one is read as one value.
TEST(JsonDocument, AnEscapedQuoteIsNoStringsEnd)
{
#ifdef TAROK_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#else
    constexpr long long kRoom = 256LL << 20;
    EXPECT_EQ(readUnderLimit(kRoom, [] { return within("[\"a\\\"", 64 << 20, ',', "\"]"); }), Read);
    EXPECT_EQ(readUnderLimit(kRoom, [] { return within("[{\"k\": \"\\\\\\\"", 64 << 20, ':', "\"}]"); }), Read);
#endif
}

} // namespace
