#include "pricerelease/AlcadaLiberacao.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"

namespace tarok::pricerelease {

Alcada VerificaAlcada(const QList<FaixaLiberacao>& faixas, double anterior, double liberado,
                      const std::function<bool()>& permiteForaDaFaixa)
{
    const double percentual = frame::ArredondaDecimais(2, (anterior - liberado) / anterior * 100);
    const double valor = frame::ArredondaDecimais(2, anterior - liberado);
    if (faixas.isEmpty()) {
        if (permiteForaDaFaixa())
            return {ResultadoAlcada::ForaDaFaixaPermitido, {}};
        return {ResultadoAlcada::Recusado, QStringLiteral("Usuário não tem permissão para liberação de preço.")};
    }
    for (const FaixaLiberacao& faixa : faixas) {
        const double x = faixa.tipo == QLatin1String("V") ? valor : percentual;
        if (faixa.minimo <= x && x <= faixa.maximo)
            return {ResultadoAlcada::DentroDaFaixa, {}};
    }
    if (permiteForaDaFaixa())
        return {ResultadoAlcada::ForaDaFaixaPermitido, {}};
    const QString abertura = QStringLiteral("Usuário não tem permissão de liberação de preço de ");
    if (faixas.last().tipo == QLatin1String("V"))
        return {ResultadoAlcada::Recusado, abertura + frame::FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)};
    return {ResultadoAlcada::Recusado, abertura + frame::FloatToStr(percentual) + u'%'};
}

} // namespace tarok::pricerelease
