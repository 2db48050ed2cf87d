// tarok-host cnab remessa|retorno: writes a remittance file for the slips of a JSON file, or
// reads a return file and prints one line a slip.
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/BancoRegistro.h"
#include "boleto/TituloJson.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/CobrancaArquivo.h"
#include "host/CannotWrite.h"
#include "host/DistinctFiles.h"
#include "host/HostCommand.h"
#include "host/JsonInput.h"
#include "host/StandardOutput.h"
#include "host/VisibleText.h"
#include "platform/io/StagingFiles.h"
#include <QDateTime>
#include <QMetaEnum>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace tarok::boleto;

namespace {

QString valorTexto(Currency v)
{
    const std::int64_t c = v.centavos();
    return QStringLiteral("%1%2.%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(std::llabs(c) / 100)
        .arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

QString dataTexto(TDateTime d)
{
    return DataDefinida(d) ? QDateDe(d).toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
}

QString ouTraco(const QString& t)
{
    const QString a = t.trimmed();
    return a.isEmpty() ? QStringLiteral("-") : a;
}

int remessa(const QStringList& args)
{
    QString banco, layout = QStringLiteral("400");
    int numero = 1;
    bool numeroDado = false;
    bool teste = false;
    QStringList posicionais;
    for (ArgumentReader r(args); !r.atEnd();) {
        const QString a = r.next();
        if (a == QLatin1String("--bank"))
            banco = r.value();
        else if (a == QLatin1String("--layout"))
            layout = r.value();
        else if (a == QLatin1String("--numero")) {
            bool ok = false;
            numero = r.value().toInt(&ok);
            if (!ok || numero < 0)
                throw UsageFailure{QStringLiteral("--numero needs a whole number")};
            numeroDado = true;
        } else if (a == QLatin1String("--teste"))
            teste = true;
        else
            posicionais << r.positional();
    }
    if (banco.isEmpty())
        throw UsageFailure{QStringLiteral("--bank N is required")};
    if (std::any_of(banco.cbegin(), banco.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
        throw UsageFailure{QStringLiteral("--bank %1: a bank code is a number (104, 341, ...)").arg(banco)};
    if (layout != QLatin1String("240") && layout != QLatin1String("400"))
        throw UsageFailure{QStringLiteral("--layout is 240 or 400")};
    // Of the banks that write files, only 104 has a CNAB 240 layout; the others would write
    // their CNAB 400 file under a 240 request.
    if (layout == QLatin1String("240") && banco.toInt() != 104)
        throw UsageFailure{QStringLiteral("--layout 240: bank %1 has no CNAB 240 layout (only bank 104 has)").arg(banco)};
    // Only bank 104's CNAB 240 header marks a test file; any other would be written as the
    // production file it is.
    if (teste && (layout != QLatin1String("240") || banco.toInt() != 104))
        throw UsageFailure{QStringLiteral("--teste: bank %1's CNAB %2 file has no test mark (only bank 104's CNAB 240 "
                                          "marks one, with --layout 240)")
                               .arg(banco, layout)};
    const TLayoutArquivo layoutArquivo = layout == QLatin1String("240") ? laCNAB240 : laCNAB400;
    // The writer refuses a number its layout does not hold whole; said here before a slip is read.
    // A file without a number field would be written without the number asked for, as if it
    // had been taken.
    const int digitos = tarok::boleto::cnab::DigitosNumeroArquivo(banco, layoutArquivo);
    if (numeroDado && digitos == 0)
        throw UsageFailure{QStringLiteral("--numero: bank %1's CNAB %2 file has no file number (only bank 104's "
                                          "files number one)")
                               .arg(banco, layout)};
    if (digitos > 0 && QString::number(numero).size() > digitos)
        throw UsageFailure{QStringLiteral("--numero %1: bank %2's CNAB %3 file number has at most %4 digits")
                               .arg(numero).arg(banco, layout).arg(digitos)};
    if (posicionais.size() != 2)
        throw UsageFailure{QStringLiteral("expected FILE.json and OUT")};
    if (posicionais[1].isEmpty())
        throw UsageFailure{QStringLiteral("OUT needs a file name, not an empty one")};
    // OUT is decided and held before the slips are read, and the remittance is written there:
    // a link put at OUT meanwhile is replaced, never followed onto FILE.json or the library.
    const auto naoGravado = [&](const tarok::io::SaveError& e) {
        return std::runtime_error(tarokhost::cannotWrite(posicionais[1], e.reason()).toStdString());
    };
    tarok::io::OutputFile saida = [&] {
        try {
            return tarok::boleto::cnab::DecidirDestino(posicionais[1]);
        } catch (const tarok::io::SaveError& e) {
            throw naoGravado(e);
        }
    }();
    tarokhost::checkOutputsApart(tarokhost::hostInputs() << tarokhost::NamedFile{QStringLiteral("FILE.json"), posicionais[0]},
                                 {{{QStringLiteral("OUT"), posicionais[1]}, saida}});

    const JsonDocument titulos = tarokhost::readSlipFile(posicionais[0]);

    TCobranca cobranca;
    cobranca.NomeArquivo = posicionais[1];
    cobranca.NumeroArquivo = numero;
    cobranca.DataArquivo = DataDe(QDate::currentDate()) + QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
    cobranca.LayoutArquivo = layoutArquivo;
    cobranca.TipoMovimento = teste ? tmRemessaTeste : tmRemessa;
    for (const JsonValue v : titulos.root()) {
        if (!v.isObject())
            throw ErroCobranca(QStringLiteral("Cada título deve ser um objeto JSON"));
        TTitulo t;
        LerTituloJson(v, t);
        // A slip keeps its own bank; one without takes the remittance's, and bank N's writer
        // refuses a slip of another bank.
        if (t.Cedente->ContaBancaria->Banco.Codigo().isEmpty())
            t.Cedente->ContaBancaria->Banco.setCodigo(banco);
        cobranca.Titulos().Add(t);
    }
    if (cobranca.Titulos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    tarok::boleto::cnab::InstalarArquivosCnab();
    const ClasseBanco* classe = EncontrarClasseBanco(banco);
    if (!classe || !classe->GerarRemessa)
        throw ErroCobranca(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(banco));
    QStringList linhas;
    // A bank without files whose writer only answers false is refused as the others are.
    if (!classe->GerarRemessa(cobranca, linhas)) {
        const QString nome = classe->GetNomeBanco ? classe->GetNomeBanco() : QString();
        std::fprintf(stderr, "tarok-host cnab: %s\n", MensagemSemRemessa(classe->codigo(), nome).toUtf8().constData());
        return 1;
    }
    try {
        tarok::io::StagedFile remessa = tarok::boleto::cnab::PrepararLinhas(std::move(saida), linhas);
        // The file put in place and its line are one step a signal waits for: a remittance in
        // place is said, one whose line would not be out is not put in place.
        const tarok::io::StagingSignalsHeld held;
        remessa.publish();
        tarokhost::noteCommitted(QStringLiteral("the remittance %1 was written").arg(cobranca.NomeArquivo));
        std::printf("%d %s em %s\n", cobranca.Titulos().Count(), cobranca.Titulos().Count() == 1 ? "título" : "títulos",
                    qPrintable(cobranca.NomeArquivo));
        std::fflush(stdout);
    } catch (const tarok::io::SaveError& e) {
        throw naoGravado(e);
    }
    return 0;
}

int retorno(const QStringList& args)
{
    if (std::any_of(args.cbegin(), args.cend(), isHelpOption))
        throw HelpRequested{};
    bool relatorio = false;
    QStringList posicionais;
    for (ArgumentReader r(args); !r.atEnd();) {
        const QString a = r.next();
        if (a == QLatin1String("--relatorio"))
            relatorio = true;
        else
            posicionais << r.positional();
    }
    if (posicionais.size() != 1)
        throw UsageFailure{QStringLiteral("expected one return file")};
    TCobranca cobranca;
    cobranca.NomeArquivo = posicionais.first();
    if (QString motivo; !tarok::boleto::cnab::LerRetorno(cobranca, motivo)) {
        std::fprintf(stderr, "tarok-host cnab: o arquivo %s não foi lido: %s\n", qPrintable(cobranca.NomeArquivo),
                     qPrintable(motivo));
        return 1;
    }
    if (relatorio) {
        for (const QString& linha : cobranca.GerarRelatorio())
            std::printf("%s\n", linha.toUtf8().constData());
        return 0;
    }
    const QMetaEnum ocorrencias = QMetaEnum::fromType<TTipoOcorrencia>();
    for (int i = 0; i < cobranca.Titulos().Count(); ++i) {
        const TTitulo& t = *cobranca.Titulos().GetItem(i);
        const QStringList campos{QString::fromLatin1(ocorrencias.valueToKey(t.TipoOcorrencia)), ouTraco(t.NossoNumero),
                                 ouTraco(t.SeuNumero), valorTexto(t.ValorDocumento), dataTexto(t.DataVencimento),
                                 dataTexto(t.DataCredito), ouTraco(t.MotivoRejeicaoComando)};
        std::printf("%s\n", campos.join(QLatin1Char('\t')).toUtf8().constData());
    }
    return 0;
}

int run(const QStringList& args)
{
    if (args.isEmpty())
        throw UsageFailure{QStringLiteral("expected remessa or retorno")};
    try {
        if (args.first() == QLatin1String("remessa"))
            return remessa(args.mid(1));
        if (args.first() == QLatin1String("retorno"))
            return retorno(args.mid(1));
    } catch (const ErroCobranca& e) {
        // A refusal names the value as given, which may hold a control character.
        throw std::runtime_error(tarokhost::visibleText(e.mensagem()).toStdString());
    }
    throw UsageFailure{QStringLiteral("unknown subcommand %1").arg(args.first())};
}

const HostCommand command("cnab",
                          "cnab remessa --bank N [--layout 240|400] [--numero N] [--teste] FILE.json OUT"
                          " | cnab retorno FILE [--relatorio]",
                          run);

} // namespace
