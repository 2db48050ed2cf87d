#include "frame/DataDigitada.h"
#include "frame/FormatSettings.h"
#include "frame/NumeroDigitado.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include <QDateTime>

namespace tarok::frame {

QDate LeDataDigitada(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(LibraryFormatSettings().DateSeparator);
    if (partes.size() != 3)
        return {};
    const auto digitos = [](const QString& s, int minimo, int maximo) {
        if (s.size() < minimo || s.size() > maximo)
            return -1;
        for (QChar c : s)
            if (!c.isDigit())
                return -1;
        return s.toInt();
    };
    const int dia = digitos(partes[0], 1, 2);
    const int mes = digitos(partes[1], 1, 2);
    int ano = partes[2].size() == 2 ? digitos(partes[2], 2, 2) : digitos(partes[2], 4, 4);
    if (dia < 0 || mes < 0 || ano < 0)
        return {};
    if (partes[2].size() == 2) {
        const int hoje = QDate::currentDate().year();
        ano += hoje / 100 * 100;
        if (ano > hoje + 50)
            ano -= 100;
        else if (ano <= hoje - 50)
            ano += 100;
    }
    return QDate(ano, mes, dia); // invalid for a day the month lacks
}

QDate LeDataDigitadaOuRecusa(const QString& texto)
{
    const QDate data = LeDataDigitada(texto);
    if (!data.isValid()) {
        ui::showMessage({ui::MessageKind::Error, QString(), QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
                         ui::mbOK, {}});
        throw ui::EAbort();
    }
    return data;
}

QVariant LeTextoDigitado(const QString& texto, db::FieldType tipo)
{
    if (tipo == db::FieldType::Float) {
        double valor = 0;
        if (TryStrToFloatGrouped(texto, valor))
            return valor;
    } else if (tipo == db::FieldType::DateTime) {
        const QDate data = LeDataDigitada(texto);
        if (data.isValid())
            return QDateTime(data, QTime(0, 0));
    }
    return texto;
}

QVariant LeTextoDigitado(const QString& texto, const db::Field& campo, const QString& legenda)
{
    if (campo.DataType() == db::FieldType::Float)
        return LeNumeroDigitado(texto, legenda.isEmpty() ? campo.FieldName() : legenda);
    return LeTextoDigitado(texto, campo.DataType());
}

QString TextoParaDigitar(const db::Field& campo)
{
    const QVariant valor = campo.Value();
    const bool fracionario = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
    // A whole number keeps all its digits; FloatToStr would round one beyond 15 of them.
    if (campo.DataType() == db::FieldType::Float && fracionario)
        return FloatToStr(valor.toDouble());
    return campo.AsString();
}

} // namespace tarok::frame
