#pragma once
#include <QString>
#include <QStringList>

// The marker lines of browse and search queries and the rewrites that follow them.
namespace tarok::frame {

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line holding the text anywhere in it, or -1.
int UltimaLinhaCom(const QStringList& linhas, const QString& marcador);

// A field name between double quotes, an inner double quote doubled, so that a name can
// never end the quoted identifier early.
QString NomeEntreAspas(const QString& nome);

// Replaces the search condition: the old WHERE marker and condition go when the ORDER BY
// marker follows them, then the marker and the new condition go where the WHERE marker was.
void SubstituiCondicao(QStringList& linhas, const QString& condicao);

// Replaces the sort: the last ORDER BY marker and every line after it go, then the marker
// and the sort line are added at the end.
void SubstituiOrdem(QStringList& linhas, const QString& linhaOrdem);

} // namespace tarok::frame
