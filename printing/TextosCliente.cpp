#include "printing/TextosCliente.h"
#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace tarok::printing {

QString TextosCliente::arquivo()
{
    const QString env = qEnvironmentVariable("TAROK_TEXTOS_CLIENTE");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textoscliente.ini"));
}

TextosCliente TextosCliente::carrega()
{
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("TextosCliente"));
    TextosCliente t;
    t.TextoFirma = ini.value(QStringLiteral("TextoFirma")).toString();
    t.PalavraPlanta = ini.value(QStringLiteral("PalavraPlanta")).toString();
    t.EmpresaRemetente = ini.value(QStringLiteral("EmpresaRemetente")).toString();
    t.TextoRegistroPlanta = ini.value(QStringLiteral("TextoRegistroPlanta")).toString();
    t.TextoMarcaPlanta = ini.value(QStringLiteral("TextoMarcaPlanta")).toString();
    t.TextoPlantaSorvane = ini.value(QStringLiteral("TextoPlantaSorvane")).toString();
    return t;
}

QString TextosCliente::texto(const QString& chave, const QString& padrao)
{
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("TextosCliente"));
    return ini.value(chave, padrao).toString();
}

} // namespace tarok::printing
