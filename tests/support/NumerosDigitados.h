#pragma once
// The texts a person may type for a number, as a Brazilian writes them, with what each
// must mean: one number, or a refusal. Under en_US the marks swap.
#include "platform/locale/RegionalSettings.h"
#include <QList>
#include <QLocale>
#include <QString>

namespace tarok::test {

struct NumeroDigitadoCaso {
    const char* brasil; // "." groups thousands, "," is the decimal mark
    bool lido;
    double valor; // when read
};

inline const NumeroDigitadoCaso kNumerosDigitados[] = {
    // Plain texts read as they always did.
    {"46,125", true, 46.125},
    {"1234,5", true, 1234.5},
    {"45", true, 45},
    // Thousands marks where they cannot be the decimal mark.
    {"1.234,50", true, 1234.5},
    {"12.345.678,9", true, 12345678.9},
    // Only thousands marks: either reading is possible.
    {"46.125", false, 0},
    {"44.500", false, 0},
    {"4.500", false, 0},
    {"1.234", false, 0},
    {"0.750", false, 0},
    {"1.500", false, 0},
    // A first group of 0, which no locale writes.
    {"0.125", false, 0},
    {"00.044", false, 0},
    {"0.044,5", false, 0},
    // Wrong groupings.
    {"44.5", false, 0},
    {"1.23,4", false, 0},
    {"1234.567,8", false, 0},
};

// A Brazilian text as a locale writes it: under a "." decimal mark the marks swap.
inline QString escritoEm(const char* brasil, const QLocale& locale)
{
    QString texto = QString::fromUtf8(brasil);
    if (locale.decimalPoint() == QLatin1String("."))
        for (QChar& c : texto)
            c = c == u'.' ? u',' : c == u',' ? u'.' : c;
    return texto;
}

struct Localidade {
    const char* nome;
    QLocale locale;
};

// A machine that names no locale (the C locale, read as the product reads it), Brazil and
// the United States.
inline QList<Localidade> tresLocalidades()
{
    return {{"no locale", regional::RegionalLocale(QLocale::c())},
            {"pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil)},
            {"en_US", QLocale(QLocale::English, QLocale::UnitedStates)}};
}

// The refusal a window shows for a text typed into a field.
inline QString recusa(const QString& texto, const QString& campo, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    return QStringLiteral("'") + texto + QStringLiteral("' não é um número válido para o campo '") + campo
        + QStringLiteral("'. Escreva o número sem separador de milhar, com \"") + decimal
        + QStringLiteral("\" como separador decimal: 46") + decimal + QStringLiteral("125 ou 46125.");
}

} // namespace tarok::test
