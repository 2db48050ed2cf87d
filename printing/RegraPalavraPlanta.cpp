#include "printing/RegraPalavraPlanta.h"
#include "printing/PrintDatabase.h"
#include "printing/TextosCliente.h"

namespace tarok::printing {

namespace {

// The company code is a deployment text: bound, never pasted into the statement.
QVariant codigoEmpresa(const QString& texto)
{
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(codigo) : QVariant(texto);
}

QString razaoSocial(const QString& empresa)
{
    SqlStep step;
    step.sql << QStringLiteral("Select Razao_Social") << QStringLiteral("  from tarok_fis.empresa")
             << QStringLiteral(" where codigo_empresa = :codigo_empresa");
    step.binds << qMakePair(QStringLiteral("codigo_empresa"), codigoEmpresa(empresa));
    const auto rows = printDatabase().Open(step);
    return rows.empty() || rows.front().empty() ? QString() : rows.front().front().toString();
}

} // namespace

RemetenteEmbarcador RegraPalavraPlanta(const HostQuery& relatorio)
{
    const TextosCliente textos = TextosCliente::carrega();
    const QString remetente = relatorio.FieldByName(QStringLiteral("REMETENTE")).AsString();
    // A deployment without a plant word has no row that matches it.
    if (!textos.PalavraPlanta.isEmpty() && remetente == textos.PalavraPlanta)
        return {razaoSocial(textos.EmpresaRemetente), textos.TextoFirma, true};
    return {remetente, relatorio.FieldByName(QStringLiteral("EMBARCADOR")).AsString(), false};
}

} // namespace tarok::printing
