#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace tarok::pricerelease {

// One release range of the database user: an amount range when TIPO_FAIXA is "V", a
// discount-percentage range otherwise; both bounds included.
struct FaixaLiberacao {
    double minimo = 0;
    double maximo = 0;
    QString tipo;
};

enum class ResultadoAlcada { DentroDaFaixa, ForaDaFaixaPermitido, Recusado };

struct Alcada {
    ResultadoAlcada resultado = ResultadoAlcada::Recusado;
    QString mensagem; // the warning when refused
};

// The release-range check of a price below the previous one (anterior > liberado): the
// discount as percentage and as amount, each rounded to two decimals, against the ranges
// in their order; the first that holds it passes. With no range, or none holding it, only
// the permission to release outside the ranges (asked only then) lets it pass.
Alcada VerificaAlcada(const QList<FaixaLiberacao>& faixas, double anterior, double liberado,
                      const std::function<bool()>& permiteForaDaFaixa);

} // namespace tarok::pricerelease
