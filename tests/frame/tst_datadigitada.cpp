#include "frame/DataDigitada.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include "tests/support/UiFixture.h"
#include <QDateTime>

namespace {

using tarok::frame::LeDataDigitada;
using tarok::frame::LeTextoDigitado;

class DataDigitada : public tarok::test::UiFixture {};

TEST_F(DataDigitada, ReadsTheFormsABrazilianUserTypes)
{
    const int seculo = QDate::currentDate().year() / 100 * 100;
    struct {
        const char* texto;
        QDate data;
    } casos[] = {
        {"15/03/2026", {2026, 3, 15}}, {"1/3/2026", {2026, 3, 1}}, {"01/03/26", {seculo + 26, 3, 1}}, {" 5/12/2025 ", {2025, 12, 5}},
        {"31/02/2026", {}}, {"15-03-2026", {}}, {"15/03", {}}, {"15/03/226", {}}, {"aa/03/2026", {}}, {"", {}},
        // Digits alone, as a masked date edit takes them: "ddmmaaaa" and "ddmmaa".
        {"31012027", {2027, 1, 31}}, {"310127", {seculo + 27, 1, 31}}, {" 31012027\n", {2027, 1, 31}},
        {"3101", {}}, {"31012", {}}, {"3101202", {}}, {"310120270", {}}, {"3101 2027", {}}, {"31/012027", {}},
        {"32012027", {}}, {"31132027", {}}, {"00012027", {}}, {"+1012027", {}}, {"３１０１２０２７", {}},
        // 29 February in a leap year and not, either way of typing it.
        {"29/02/2028", {2028, 2, 29}}, {"29022028", {2028, 2, 29}}, {"29/02/2027", {}}, {"29022027", {}},
        {"29/02/2100", {}}, {"29/02/2000", {2000, 2, 29}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeDataDigitada(QString::fromUtf8(c.texto)), c.data) << c.texto;
}

// A two-digit year takes the century that puts it within fifty years of today, the same
// whether typed with separators or as digits alone: fifty years ahead is the last year read
// forward; the two digits of one more year are read a century back.
TEST_F(DataDigitada, ATwoDigitYearIsWithinFiftyYearsOfToday)
{
    const int hoje = QDate::currentDate().year();
    const auto doisDigitos = [](int ano) { return QString::number(ano % 100).rightJustified(2, u'0'); };
    const struct {
        int ano; // the year meant
    } casos[] = {{hoje}, {hoje + 50}, {hoje - 49}}; // the year after hoje + 50 is hoje - 49
    for (const auto& c : casos) {
        const QString aa = doisDigitos(c.ano);
        EXPECT_EQ(LeDataDigitada(QStringLiteral("1/6/") + aa), QDate(c.ano, 6, 1)) << aa.toStdString();
        EXPECT_EQ(LeDataDigitada(QStringLiteral("0106") + aa), QDate(c.ano, 6, 1)) << aa.toStdString();
    }
}

// Where a clerk leaves a date (a date edit, a filter value), a text that is no date is
// refused with the error box of the library's captions, in Portuguese, the format on its
// second line; an edit's date field takes blanks alone as no date.
TEST_F(DataDigitada, ATextThatIsNoDateIsRefusedWithThePortugueseBox)
{
    EXPECT_EQ(tarok::frame::LeDataDigitadaOuRecusa(" 310127 "), QDate(QDate::currentDate().year() / 100 * 100 + 27, 1, 31));
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_THROW(tarok::frame::LeDataDigitadaOuRecusa("3101"), tarok::ui::EAbort);
    ASSERT_EQ(messages().shown().size(), 1);
    const tarok::ui::Message& m = messages().shown().front();
    EXPECT_EQ(m.kind, tarok::ui::MessageKind::Error);
    EXPECT_EQ(m.caption, QStringLiteral("Erro")) << "the caption of the library's other error boxes";
    EXPECT_EQ(m.text, QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    EXPECT_EQ(m.buttons, tarok::ui::mbOK);
    EXPECT_EQ(tarok::frame::FormatoDataDigitada(), QStringLiteral("dd/mm/aaaa"));
}

TEST_F(DataDigitada, TypedNumbersTakeTheDecimalComma)
{
    EXPECT_EQ(LeTextoDigitado("45,5", tarok::db::FieldType::Float), QVariant(45.5));
    EXPECT_EQ(LeTextoDigitado("1/3/2026", tarok::db::FieldType::DateTime), QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    EXPECT_EQ(LeTextoDigitado("abc", tarok::db::FieldType::Float), QVariant("abc")) << "left for the field to refuse";
    EXPECT_EQ(LeTextoDigitado("12", tarok::db::FieldType::Integer), QVariant("12"));
}

} // namespace
