// tarok-host boleto FILE.json: bank code, nosso número, bar code and typeable line of each slip.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/TituloJson.h"
#include "host/HostCommand.h"
#include <QFile>
#include <cstdio>

using namespace tarok::boleto;

namespace {

// The nosso número box as the slip prints it: the text the layouts hand in, then the bank's wording.
QString nossoNumeroImpresso(const TTitulo& titulo)
{
    TextosBoleto textos;
    textos.ANossoNumero = titulo.NossoNumero;
    if (titulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
        textos.ANossoNumero += QLatin1Char('-') + titulo.CalcularDigitoNossoNumero();
    FormatarBoletoPorBanco(titulo, textos);
    return textos.ANossoNumero.trimmed();
}

QString linhaDoTitulo(const QJsonValue& valor)
{
    if (!valor.isObject())
        throw ErroCobranca(QStringLiteral("Cada título deve ser um objeto JSON"));
    TTitulo titulo;
    LerTituloJson(valor.toObject(), titulo);
    const TBanco& banco = titulo.Cedente.ContaBancaria.Banco;
    const TCobCodBar codigo = titulo.CodigoBarra();
    QString linha = codigo.LinhaDigitavel();
    linha.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    return banco.Codigo() + QLatin1Char('-') + banco.Digito() + QLatin1Char(' ') + nossoNumeroImpresso(titulo)
        + QLatin1Char(' ') + codigo.Codigo + QLatin1Char(' ') + linha;
}

int run(const QStringList& args)
{
    if (args.size() != 1)
        throw UsageFailure{QStringLiteral("expected one JSON file")};
    QFile arquivo(args.first());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw UsageFailure{QStringLiteral("cannot read %1: %2").arg(args.first(), arquivo.errorString())};
    const QJsonArray titulos = LerArrayJson(arquivo.readAll());
    int falhas = 0;
    for (const QJsonValue& valor : titulos) {
        QString linha;
        try {
            linha = linhaDoTitulo(valor);
        } catch (const ErroCobranca& e) {
            linha = QStringLiteral("ERRO ") + e.mensagem();
            ++falhas;
        }
        std::printf("%s\n", linha.toUtf8().constData());
    }
    return falhas ? 1 : 0;
}

const HostCommand command("boleto", "boleto FILE.json", run);

} // namespace
