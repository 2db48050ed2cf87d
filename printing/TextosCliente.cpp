#include "printing/TextosCliente.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace tarok::printing {

namespace {

const QString Secao = QStringLiteral("TextosCliente");

bool branco(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t');
}

// A person types these texts: the value is everything after the first "=", so a comma,
// a semicolon or a quote inside it stays; only trailing blanks and one enclosing pair
// of double quotes go, which is how a value with blanks at its ends is written.
QString valorEscrito(QStringView depoisDoIgual)
{
    qsizetype fim = depoisDoIgual.size();
    while (fim > 0 && branco(depoisDoIgual.at(fim - 1)))
        --fim;
    QStringView v = depoisDoIgual.first(fim);
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"'))
        v = v.sliced(1, v.size() - 2);
    return v.toString();
}

// The section's keys and values, the file read once. A key given twice keeps its first
// value; a line starting with ';' is a comment; a line without "=" names nothing.
QHash<QString, QString> leSecao()
{
    QHash<QString, QString> valores;
    QFile f(TextosCliente::arquivo());
    if (!f.open(QIODevice::ReadOnly))
        return valores; // no deployment file: every layout keeps its own texts
    QString conteudo = QString::fromUtf8(f.readAll());
    if (conteudo.startsWith(QChar(0xFEFF)))
        conteudo.remove(0, 1);
    bool naSecao = false;
    for (QStringView linha : QStringView(conteudo).split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        qsizetype inicio = 0;
        while (inicio < linha.size() && branco(linha.at(inicio)))
            ++inicio;
        linha = linha.sliced(inicio);
        if (linha.isEmpty() || linha.front() == QLatin1Char(';'))
            continue;
        if (linha.front() == QLatin1Char('[')) {
            const qsizetype fecha = linha.indexOf(QLatin1Char(']'));
            const QStringView nome = linha.sliced(1, (fecha < 0 ? linha.size() : fecha) - 1);
            naSecao = nome.trimmed() == Secao;
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (!naSecao || igual < 0)
            continue;
        const QString chave = linha.first(igual).trimmed().toString();
        if (!valores.contains(chave))
            valores.insert(chave, valorEscrito(linha.sliced(igual + 1)));
    }
    return valores;
}

} // namespace

QString TextosCliente::arquivo()
{
    const QString env = qEnvironmentVariable("TAROK_TEXTOS_CLIENTE");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textoscliente.ini"));
}

TextosCliente TextosCliente::carrega()
{
    const QHash<QString, QString> v = leSecao();
    TextosCliente t;
    t.TextoFirma = v.value(QStringLiteral("TextoFirma"));
    t.PalavraPlanta = v.value(QStringLiteral("PalavraPlanta"));
    t.EmpresaRemetente = v.value(QStringLiteral("EmpresaRemetente"));
    t.TextoRegistroPlanta = v.value(QStringLiteral("TextoRegistroPlanta"));
    t.TextoMarcaPlanta = v.value(QStringLiteral("TextoMarcaPlanta"));
    t.TextoPlantaSorvane = v.value(QStringLiteral("TextoPlantaSorvane"));
    return t;
}

QString TextosCliente::texto(const QString& chave, const QString& padrao)
{
    return leSecao().value(chave, padrao);
}

} // namespace tarok::printing
