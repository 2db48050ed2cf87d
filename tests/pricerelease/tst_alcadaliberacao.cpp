/*
 * Checks VerificaAlcada, which decides whether a discount lies within a user's release ranges,
 * without a database or a window. A table of cases feeds one parameterised test, which compares
 * the outcome, the exact refusal text and how often the permission callback was asked. The
 * Brazilian separators are applied before each case because the expected texts carry decimal
 * commas.
 */
#include "frame/FormatSettings.h"
#include "pricerelease/AlcadaLiberacao.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace tarok::pricerelease;

namespace {

struct Caso {
    const char* oque;
    QList<FaixaLiberacao> faixas;
    double anterior, liberado;
    bool permissao;
    ResultadoAlcada esperado;
    const char* mensagem;
};

// P ranges hold percentages and V ranges amounts. From 6.25 to 5.75 is 0.50 off, or 8%: above the
// 5% of the first, inside 0.10 to 1.00, above 0.10 to 0.30.
const FaixaLiberacao P0a5{0, 5, "P"};
const FaixaLiberacao V010a100{0.10, 1.00, "V"};
const FaixaLiberacao V010a030{0.10, 0.30, "V"};

class VerificaAlcadaTest : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override { tarok::frame::applyLocaleSeparators(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};

TEST_P(VerificaAlcadaTest, ComparesTheRoundedDiscountWithTheRangesInOrder)
{
    const Caso& c = GetParam();
    int perguntas = 0;
    const Alcada a = VerificaAlcada(c.faixas, c.anterior, c.liberado, [&] {
        ++perguntas;
        return c.permissao;
    });
    EXPECT_EQ(a.resultado, c.esperado) << c.oque;
    EXPECT_EQ(a.mensagem.toStdString(), c.mensagem) << c.oque;
    // The permission is asked only when no range holds the discount.
    EXPECT_EQ(perguntas, c.esperado == ResultadoAlcada::DentroDaFaixa ? 0 : 1) << c.oque;
}

// 89.875 and 89.625 are exact in binary, so 10.125 and 10.375 are true ties and go to the even
// digit: 10.12 and 10.38. Only the second leaves a range ending at 10.12.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificaAlcadaTest,
    ::testing::Values(
        Caso{"exactly 10% in 0-10", {{0, 10, "P"}}, 100, 90, false, ResultadoAlcada::DentroDaFaixa, ""},
        Caso{"10.004% counts as 10", {{0, 10, "P"}}, 100, 89.996, false, ResultadoAlcada::DentroDaFaixa, ""},
        Caso{"10.125% counts as 10.12", {{0, 10.12, "P"}}, 100, 89.875, false, ResultadoAlcada::DentroDaFaixa, ""},
        Caso{"10.375% counts as 10.38", {{0, 10.12, "P"}}, 100, 89.625, false, ResultadoAlcada::Recusado,
             "Usuário não tem permissão de liberação de preço de 10,38%"},
        Caso{"8% outside, R$ 0.50 inside the amount range", {P0a5, V010a100}, 6.25, 5.75, false,
             ResultadoAlcada::DentroDaFaixa, ""},
        Caso{"the last range an amount range: the released price in the message", {P0a5, V010a030}, 6.25, 5.75, false,
             ResultadoAlcada::Recusado, "Usuário não tem permissão de liberação de preço de R$ 5,7500"},
        Caso{"outside every range with the permission", {P0a5, V010a030}, 6.25, 5.75, true,
             ResultadoAlcada::ForaDaFaixaPermitido, ""},
        Caso{"no range, no permission", {}, 10, 9, false, ResultadoAlcada::Recusado,
             "Usuário não tem permissão para liberação de preço."},
        Caso{"no range, permission", {}, 10, 9, true, ResultadoAlcada::ForaDaFaixaPermitido, ""}));

} // namespace
