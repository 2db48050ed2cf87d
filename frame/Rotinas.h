#pragma once
#include "frame/DateTime.h"
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace tarok::frame {

// Text, date and number helpers for fixed-width columns. A blank here is U+0020 only.

struct TPartesDataHora {
    uint16_t Ano = 0;
    uint16_t Mes = 0;
    uint16_t Dia = 0;
    uint16_t Hora = 0;
    uint16_t Minuto = 0;
    uint16_t Segundo = 0;
    uint16_t Milissegundo = 0;
};

// Indexed 1 to 12 through NomeMes.
extern const std::array<const char*, 12> MesesPorExtenso;

QString AlinhaDireita(const QString& Texto, int32_t Largura);
// The platform's Trim: every character up to and including the blank goes at both ends.
QString Trim(const QString& Texto);
QString RemoveEspacos(const QString& Texto);
QString RemoveEspacosEsquerda(const QString& Texto);
QString RemoveEspacosDireita(const QString& Texto);
QString RepeteCaractere(QChar Caractere, int32_t Quantidade);
QString RepeteTexto(const QString& Texto, int32_t Quantidade);
QString NomeMes(uint8_t Mes);
TPartesDataHora DecompoeDataHora(TDateTime DataHora);
QString JustificaLinha(const QString& Texto, int32_t Largura);
double ArredondaDecimais(uint8_t Casas, double Valor);

} // namespace tarok::frame
