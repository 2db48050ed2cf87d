#include "frame/DataDigitada.h"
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
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeDataDigitada(QString::fromUtf8(c.texto)), c.data) << c.texto;
}

TEST_F(DataDigitada, TypedNumbersTakeTheDecimalComma)
{
    EXPECT_EQ(LeTextoDigitado("45,5", tarok::db::FieldType::Float), QVariant(45.5));
    EXPECT_EQ(LeTextoDigitado("1/3/2026", tarok::db::FieldType::DateTime), QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    EXPECT_EQ(LeTextoDigitado("abc", tarok::db::FieldType::Float), QVariant("abc")) << "left for the field to refuse";
    EXPECT_EQ(LeTextoDigitado("12", tarok::db::FieldType::Integer), QVariant("12"));
}

} // namespace
