/*
 * Checks how typed text becomes a number. LeNumero sorts a text into read, thousands mark or no
 * number at all, and LeNumeroDigitado either returns the value or throws an EConvertError that
 * names the text and the field. Samples stand in Brazilian notation and escritoEm rewrites them
 * for the locale under test, which pinLocale must have set before the text is read. The number of
 * significant digits matters only to the second step: a long number is still read, and is refused
 * when a floating-point value is asked for.
 */
#include "frame/NumeroDigitado.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/UiFixture.h"

using namespace tarok::frame;
using tarok::test::escritoEm;
using tarok::test::kNumerosDigitados;
using tarok::test::tresLocalidades;

namespace {

class NumeroDigitadoTest : public tarok::test::UiFixture {};

TEST_F(NumeroDigitadoTest, ATypedNumberMeansOneNumberOrIsRefused)
{
    for (const auto& l : tresLocalidades()) {
        pinLocale(l.locale);
        // A refused row of this table has to be one that fails over its thousands mark. Texts that
        // are no number at all belong in the next test, as they give another reading.
        for (const auto& c : kNumerosDigitados) {
            const QString texto = escritoEm(c.brasil, l.locale);
            SCOPED_TRACE(texto.toStdString() + " under " + l.nome);
            const NumeroDigitado n = LeNumero(texto);
            EXPECT_EQ(n.lido(), c.lido);
            // The valor of a refused row is not compared; such a row is judged by its reading and
            // by the empty program text.
            if (c.lido) {
                EXPECT_DOUBLE_EQ(n.valor, c.valor);
            } else {
                EXPECT_EQ(n.leitura, NumeroDigitado::MarcaDeMilhar);
                EXPECT_TRUE(n.textoPrograma.isEmpty());
            }
        }
    }
}

TEST_F(NumeroDigitadoTest, WhatIsNoNumberAtAllIsToldApart)
{
    // A lone sign, an exponent without digits and a repeated comma fail like a blank or empty
    // text. No locale is pinned here, so the separators are those the fixture leaves in force.
    for (const char* texto : {"abc", "", " ", "4,5,6", "1e", "-"})
        EXPECT_EQ(LeNumero(QString::fromUtf8(texto)).leitura, NumeroDigitado::NaoNumero) << texto;
    // A point between letters is still reported as a thousands mark, so that reading does not
    // promise that the rest of the text is numeric.
    EXPECT_EQ(LeNumero(QStringLiteral("a.b")).leitura, NumeroDigitado::MarcaDeMilhar);
}

// What programs read keeps the point and every typed digit, whatever the locale.
TEST_F(NumeroDigitadoTest, TheProgramTextKeepsThePointAndTheDigits)
{
    // Marks and outer blanks go and the decimal comma becomes a point: "-12.345.678,9" gives
    // "-12345678.9". A typed plus stays and no zero is put before ".5". The 20-digit row would
    // lose digits if the text were built back from a double. fracionario follows what was typed
    // and not the value: "1,5E3" is 1500 and still counts as fractional.
    const struct {
        const char* brasil;
        const char* programa;
        bool fracionario;
    } casos[] = {
        {"46,125", "46.125", true},       {" 1.234,50 ", "1234.50", true},   {"-12.345.678,9", "-12345678.9", true},
        {"45", "45", false},              {"+7", "+7", false},               {"12345678901234567890", "12345678901234567890", false},
        {",5", ".5", true},               {"1,5E3", "1.5E3", true},
    };
    for (const auto& l : tresLocalidades()) {
        pinLocale(l.locale);
        for (const auto& c : casos) {
            const NumeroDigitado n = LeNumero(escritoEm(c.brasil, l.locale));
            EXPECT_EQ(n.textoPrograma, QString::fromLatin1(c.programa)) << c.brasil << " under " << l.nome;
            EXPECT_EQ(n.fracionario, c.fracionario) << c.brasil << " under " << l.nome;
        }
    }
}

// A floating-point field keeps 15 significant digits: a number typed with more is refused
// as no number is, with the same message, whatever zeros stand around its digits.
TEST_F(NumeroDigitadoTest, ANumberWithMoreDigitsThanAFloatingFieldKeepsIsRefused)
{
    // Zeros before the first and after the last other digit do not count, nor do marks or the
    // exponent: "46,12500000000000000000" has 5 digits, "1,5E3" has 2 and "0" has none. Zeros
    // between other digits do count.
    const struct {
        const char* brasil;
        int digitos;
        bool cabe;
    } casos[] = {
        {"123456789012345", 15, true},          {"1234567890123456", 16, false},
        {"123456789012345678", 18, false},     {"-123456789012345", 15, true},
        {" 123456789012345 ", 15, true},       {"1234567890,12345", 15, true},
        {"1234567890,123456", 16, false},      {"0,000000000123456789012345", 15, true},
        {"0,0000000001234567890123456", 16, false}, {"46,12500000000000000000", 5, true},
        {"0000000000000000046", 2, true},      {"100000000000000000000", 1, true},
        {"1.234.567.890.123,45", 15, true},    {"1.234.567.890.123,456", 16, false},
        {"1,5E3", 2, true},                    {"0", 0, true},
    };
    for (const auto& l : tresLocalidades()) {
        pinLocale(l.locale);
        for (const auto& c : casos) {
            const QString texto = escritoEm(c.brasil, l.locale);
            SCOPED_TRACE(texto.toStdString() + " under " + l.nome);
            const NumeroDigitado n = LeNumero(texto);
            // Even the rows that do not fit must be read here; only the conversion below refuses
            // them.
            ASSERT_TRUE(n.lido());
            EXPECT_EQ(n.digitosSignificativos, c.digitos);
            EXPECT_EQ(n.cabeEmPontoFlutuante(), c.cabe);
            if (c.cabe) {
                EXPECT_DOUBLE_EQ(LeNumeroDigitado(texto, QStringLiteral("Preço Liberado")), n.valor);
                continue;
            }
            // Caught by hand because the message is compared too. ADD_FAILURE reports a call that
            // returns without throwing.
            try {
                LeNumeroDigitado(texto, QStringLiteral("Preço Liberado"));
                ADD_FAILURE() << "no refusal";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.message(), tarok::test::recusa(texto, QStringLiteral("Preço Liberado"), l.locale));
            }
        }
    }
}

TEST_F(NumeroDigitadoTest, TheRefusalNamesTextAndFieldAndShowsHowToWriteTheNumber)
{
    for (const auto& l : tresLocalidades()) {
        pinLocale(l.locale);
        // The point is a thousands mark in Brazil, so the United States form is "46,125". Either
        // could mean 46125 or a fraction, which is why it is refused.
        const QString texto = escritoEm("46.125", l.locale);
        try {
            LeNumeroDigitado(texto, QStringLiteral("Preço Liberado"));
            ADD_FAILURE() << "no refusal under " << l.nome;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), tarok::test::recusa(texto, QStringLiteral("Preço Liberado"), l.locale)) << l.nome;
        }
    }
    // Spelled out in full, these two messages pin the wording apart from the recusa helper. Each
    // offers both readings of the refused text, written with the decimal separator of the pinned
    // locale.
    pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(MensagemNumeroRecusado(QStringLiteral("46.125"), QStringLiteral("Preço Liberado")),
              QStringLiteral("'46.125' não é um número válido para o campo 'Preço Liberado'. Escreva o número sem "
                             "separador de milhar, com \",\" como separador decimal: 46,125 ou 46125."));
    pinLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(MensagemNumeroRecusado(QStringLiteral("46,125"), QStringLiteral("PESO")),
              QStringLiteral("'46,125' não é um número válido para o campo 'PESO'. Escreva o número sem "
                             "separador de milhar, com \".\" como separador decimal: 46.125 ou 46125."));
    // A text holding a place marker is named as typed.
    EXPECT_TRUE(MensagemNumeroRecusado(QStringLiteral("%2"), QStringLiteral("X")).startsWith(QStringLiteral("'%2' não")));
}

} // namespace
