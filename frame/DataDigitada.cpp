#include "frame/DataDigitada.h"
#include "frame/FormatSettings.h"
#include "frame/NumeroDigitado.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include <QDateTime>

namespace tarok::frame {

namespace {

// A part of a date of `minimo` to `maximo` digits and nothing else; -1 otherwise.
int digitos(QStringView s, int minimo, int maximo)
{
    if (s.size() < minimo || s.size() > maximo)
        return -1;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return -1;
    return s.toInt();
}

// Day, month and year as typed: apart by the separator, or digits alone as a masked edit
// takes them ("ddmmaaaa", "ddmmaa"). Any other text leaves them empty.
struct PartesData {
    QStringView dia, mes, ano;
};

bool separaPartes(QStringView texto, QChar separador, PartesData& partes)
{
    const auto lista = texto.split(separador);
    if (lista.size() == 3) {
        partes = {lista[0], lista[1], lista[2]};
        return true;
    }
    if (lista.size() == 1 && (texto.size() == 8 || texto.size() == 6) && digitos(texto, 6, 8) >= 0) {
        partes = {texto.mid(0, 2), texto.mid(2, 2), texto.mid(4)};
        return true;
    }
    return false;
}

// The century that puts a two-digit year within fifty years of this one.
int anoDeDoisDigitos(int ano)
{
    const int hoje = QDate::currentDate().year();
    ano += hoje / 100 * 100;
    if (ano > hoje + 50)
        ano -= 100;
    else if (ano <= hoje - 50)
        ano += 100;
    return ano;
}

} // namespace

QDate LeDataDigitada(const QString& texto)
{
    PartesData partes;
    if (!separaPartes(QStringView(texto).trimmed(), LibraryFormatSettings().DateSeparator, partes))
        return {};
    const int dia = digitos(partes.dia, 1, 2);
    const int mes = digitos(partes.mes, 1, 2);
    const bool curto = partes.ano.size() == 2;
    int ano = curto ? digitos(partes.ano, 2, 2) : digitos(partes.ano, 4, 4);
    if (dia < 0 || mes < 0 || ano < 0)
        return {};
    if (curto)
        ano = anoDeDoisDigitos(ano);
    return QDate(ano, mes, dia); // invalid for a day the month lacks
}

QString FormatoDataDigitada()
{
    const QChar separador = LibraryFormatSettings().DateSeparator;
    return QStringLiteral("dd") + separador + QStringLiteral("mm") + separador + QStringLiteral("aaaa");
}

QDate LeDataDigitadaOuRecusa(const QString& texto)
{
    const QDate data = LeDataDigitada(texto);
    if (!data.isValid()) {
        ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MessageKind::Error, ui::mbOK);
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
    if (campo.DataType() == db::FieldType::DateTime) {
        // Blanks alone are an empty date, as an untouched mask is.
        if (texto.trimmed().isEmpty())
            return QVariant();
        return QDateTime(LeDataDigitadaOuRecusa(texto), QTime(0, 0));
    }
    return LeTextoDigitado(texto, campo.DataType());
}

QString TextoParaDigitar(const db::Field& campo)
{
    const QVariant valor = campo.Value();
    const bool fracionario = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
    // A whole number keeps all its digits; FloatToStr would round one beyond 15 of them.
    if (campo.DataType() == db::FieldType::Float && fracionario)
        return FloatToStr(valor.toDouble());
    // A date as every date edit writes it, in the library's settings.
    if (campo.DataType() == db::FieldType::DateTime && !campo.IsNull())
        return DateTimeToStr(campo.AsDateTime());
    return campo.AsString();
}

} // namespace tarok::frame
