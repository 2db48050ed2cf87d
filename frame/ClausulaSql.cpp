/*
 * Rewrites the condition and sort parts of a query held as a list of lines, finding each part by
 * its marker line instead of parsing the SQL.
 */
#include "frame/ClausulaSql.h"

namespace tarok::frame {

int UltimaLinhaCom(const QStringList& linhas, const QString& marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador))
            return i;
    return -1;
}

QString NomeEntreAspas(const QString& nome)
{
    QString dobrado = nome;
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

void SubstituiCondicao(QStringList& linhas, const QString& condicao)
{
    int where = UltimaLinhaCom(linhas, MarcadorWhere);
    const int order = UltimaLinhaCom(linhas, MarcadorOrderBy);
    if (order > where && where >= 0)
        linhas.erase(linhas.begin() + where, linhas.begin() + order);
    // With no WHERE marker the condition goes before the ORDER BY marker, or last.
    if (where < 0)
        where = order >= 0 ? order : int(linhas.size());
    linhas.insert(where, MarcadorWhere);
    linhas.insert(where + 1, condicao);
}

void SubstituiOrdem(QStringList& linhas, const QString& linhaOrdem)
{
    const int order = UltimaLinhaCom(linhas, MarcadorOrderBy);
    if (order >= 0)
        linhas.erase(linhas.begin() + order, linhas.end());
    linhas.append(MarcadorOrderBy);
    linhas.append(linhaOrdem);
}

} // namespace tarok::frame
