#pragma once
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace tarok::db { class Query; }

// The rules a price release keeps, shared by the list's post, the detail editor's warnings
// and the release sheet: the release ranges of the database user, the previous (table)
// price and the payment conditions a table allows for a client.
namespace tarok::pricerelease {

class TF_LiberacaoPreco;

// The lines of an SQL text padded with trailing blanks to one width, as the windows hold them.
QStringList UmaLargura(QStringList linhas);

// The user's ranges in ascending order of their minimum (both kinds in one list).
extern const QStringList SqlFaixasUsuario;
// The previous-price lookup; the editor's copy ends its view line with one more blank.
QStringList SqlPrecoAnterior(bool copiaDoEditor = false);
// A row when the condition is allowed for the client's situation and for the table.
extern const QStringList SqlCondicaoPermitida;

// Outcome of the release-range check.
struct VerificacaoFaixa {
    bool aceita = false;
    bool foraDaAlcada = false; // accepted through the permission to release outside the ranges
    QString recusa;            // the warning text of a refusal
};

// Percentage and amount of the discount from `anterior` to `liberado`, rounded half to even
// at two decimals. A previous price of 0 counts as a full discount.
double PercentualDesconto(double anterior, double liberado);
double ValorDesconto(double anterior, double liberado);

// The check for anterior > liberado: the ranges of `sqlFaixas` are visited in their order, the
// first that holds the value (amount for TIPO_FAIXA "V", percentage otherwise, bounds
// included) accepts; with no range, or none holding it, `permiteForaDaFaixa` decides.
VerificacaoFaixa VerificaFaixaLiberacao(double anterior, double liberado, const std::function<bool()>& permiteForaDaFaixa,
    const QStringList& sqlFaixas = SqlFaixasUsuario);

struct PrecoAnterior {
    double preco = 0;
    double precoCusto = 0;
    QVariant vendaLiberada;
};
// The table price of the product under the condition (null condition: 0) for the quantity.
std::optional<PrecoAnterior> BuscaPrecoAnterior(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
    double unidade, bool copiaDoEditor = false);

bool CondicaoPermitida(const QVariant& cliente, const QVariant& tabela, const QVariant& condicao);

// The post chain of a single release (the list's before-post handler): the first refusal
// shows its box and raises the silent abort.
void AplicaRegrasLiberacao(TF_LiberacaoPreco& lista, db::Query& registro);

} // namespace tarok::pricerelease
