#pragma once
#include <QString>

// The text helpers the layouts call, with the frame's documented behaviour.
namespace tarok::printing {

// Blanks and control characters removed at both ends (the platform's Trim).
QString Trim(const QString& texto);
// Blanks removed at both ends.
QString RemoveEspacos(const QString& texto);
// Blanks for (Largura - length of the untrimmed text), then the trimmed text; never cut.
QString AlinhaDireita(const QString& texto, int largura);
QString RepeteCaractere(QChar caractere, int quantidade);
// "Janeiro" .. "Dezembro".
QString NomeMes(int mes);

} // namespace tarok::printing
