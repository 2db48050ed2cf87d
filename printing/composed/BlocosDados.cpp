// The data blocks of the composed layouts: fixed lines below the item area, values of the
// row the report query stands on when the block prints.
#include "frame/DateTime.h"
#include "frame/Rotinas.h"
#include "printing/composed/ExecucaoComposta.h"

namespace tarok::printing::composto {

namespace {

constexpr quint16 F64 = 64;
constexpr quint16 F16 = 16;

QString notaDoBloco(const Execucao& e)
{
    return e.notaDoBloco ? *e.notaDoBloco : Coluna(e.c, QStringLiteral("NOTAS"));
}

QString dia(const QDate& d)
{
    return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString mes(const QDate& d)
{
    return frame::NomeMes(uint8_t(d.month()));
}

// The seal time is printed also when it is zero.
QString horaLacre(const Contexto& c)
{
    return frame::TimeToStr(c.AdrockDateTimeEdit3.Time);
}

} // namespace

// Pemrin-norte: the row's sender and the company at the shipper's place, today's date;
// Kalvor: the sender and shipper of the plant-word rule and the emission date.
void blocoCertificado(Execucao& e)
{
    const Contexto& c = e.c;
    const bool pemrin = e.d.membro == Membro::CertificadoPemrinNorte;
    e.imprime(24, 22, notaDoBloco(e));
    e.imprime(24, 52, c.edSerie.Text);
    e.imprime(24, 76, FormataPeso(e.itens.peso));
    e.imprime(24, pemrin ? 96 : 97, FormataQuantidade(e.itens.quantidade, 10));
    e.imprime(24, 116, Graus(c));
    e.imprime(26, 86, pemrin ? Coluna(c, QStringLiteral("REMETENTE")) : e.remetente);
    e.imprime(27, 86, e.consignatario);
    e.imprime(28, 86, pemrin ? c.Q_Empresa.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString() : e.embarcador);
    e.imprime(29, 29, Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
    e.imprime(29, 86, Coluna(c, QStringLiteral("DESTINO")));
    e.imprime(30, 30, horaLacre(c));
    e.imprime(30, 86, Coluna(c, QStringLiteral("NUMERO_LACRE")));
    e.imprime(31, 61, Vias(c));
    e.imprime(34, 76, dia(e.data), F16);
    e.imprime(34, 86, mes(e.data), F16);
    e.imprime(34, 126, QStringLiteral("%1").arg(e.data.year() % 100, 2, 10, QLatin1Char('0')), F16);
}

void blocoGuia(Execucao& e)
{
    const Contexto& c = e.c;
    const QString sif = Coluna(c, QStringLiteral("SIF"));
    const QString origem = Coluna(c, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
    e.imprime(27, 18, notaDoBloco(e));
    e.imprime(27, 58, c.edSerie.Text);
    e.imprime(27, 76, FormataPeso(e.itens.peso));
    e.imprime(27, 96, FormataQuantidade(e.itens.quantidade, 9));
    e.imprime(27, 122, Graus(c));
    e.imprime(29, 28, Coluna(c, QStringLiteral("PONTO_EMBARQUE")));
    e.imprime(29, 84, e.remetente);
    e.imprime(31, 28, QStringLiteral("CARIMBO OFICIAL"));
    e.imprime(31, 84, e.consignatario);
    e.imprime(32, 35, origem.isEmpty() ? QStringLiteral("S.I.F ") + sif : origem);
    e.imprime(32, 86, e.embarcador);
    e.imprime(34, 33, Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
    e.imprime(34, 84, Coluna(c, QStringLiteral("DESTINO")));
    e.imprime(35, 35, horaLacre(c));
    e.imprime(35, 84, Coluna(c, QStringLiteral("NUMERO_LACRE")) + QStringLiteral(" / S.I.F ") + sif);
    e.imprime(37, 74, Vias(c));
    e.imprime(39, 98, dia(e.data), F16);
    e.imprime(39, 110, mes(e.data), F16);
    e.imprime(39, 128, QStringLiteral("%1").arg(e.data.year(), 4, 10, QLatin1Char('0')), F16);
}

} // namespace tarok::printing::composto
