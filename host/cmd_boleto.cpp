// tarok-host boleto FILE.json [--pdf DIR] [--png DIR]: bank code, nosso número, bar code and
// typeable line of each slip, and the files of its pages.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/PreenchimentoBoleto.h"
#include "boleto/SaidaBoleto.h"
#include "boleto/TituloJson.h"
#include "host/HostCommand.h"
#include "host/JsonInput.h"
#include "host/OutputFolder.h"
#include "host/StandardOutput.h"
#include "host/VisibleText.h"
#include "platform/io/StagingFiles.h"
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace tarok::boleto;

namespace {

// The folders the slips' files go into, each looked up once: a folder swapped while the slips
// are written takes none of them.
struct Saidas {
    std::optional<tarok::io::HeldFolder> pdf;
    std::optional<tarok::io::HeldFolder> png;
};

// The slip as the ERRO and AVISO lines name it: its place in the file, from 1, and the nosso
// número its object holds (read from the object itself, so a slip that fails before it is
// read is still named).
QString identificacao(qsizetype posicao, const JsonValue& valor)
{
    const QString lugar = QStringLiteral("título %1").arg(posicao + 1);
    const JsonValue nosso = valor.member("NossoNumero");
    if (nosso.isNumber())
        return lugar + QStringLiteral(" (nosso número %1)").arg(nosso.text());
    if (nosso.isString())
        return lugar + QStringLiteral(" (nosso número \"%1\")").arg(nosso.text());
    return lugar + QStringLiteral(" (sem nosso número)");
}

// The lines one slip prints: its own, its fields apart by tabs (a PDF's name holds blanks), then
// its warnings.
struct LinhasTitulo {
    QString linha;
    QStringList avisos;
};

QString campos(const QStringList& valores)
{
    QStringList mostrados;
    mostrados.reserve(valores.size());
    for (const QString& v : valores)
        mostrados << tarokhost::visibleText(v);
    return mostrados.join(QLatin1Char('\t'));
}

void imprimir(const QString& linha)
{
    std::printf("%s\n", linha.toUtf8().constData());
}

void escreverLinhas(const LinhasTitulo& linhas)
{
    imprimir(linhas.linha);
    for (const QString& aviso : linhas.avisos)
        imprimir(aviso);
    tarokhost::flushStandardOutput();
}

// A slip read and drawn, its files staged and none of them in place yet.
struct TituloPronto {
    QStringList valores; // the line's fields before the files' names
    QStringList avisos;
    std::optional<PaginasNovas> pdf;
    std::optional<PaginasNovas> png;

    // The slip's files put in place, then its lines written and flushed, as one step that a
    // signal waits for: a command ended by a signal, its output sent to a file, leaves a line
    // for every slip whose files it leaves, and no file of a slip without its line. The files
    // are new files of the caller's group, which keeps them once the line is out; when one
    // cannot be put in place, the slip's other files go too.
    void publicar(tarok::io::NewFilesUntilKept& arquivos)
    {
        const tarok::io::StagingSignalsHeld held;
        QStringList escritos;
        if (pdf)
            escritos << pdf->publicar();
        if (png)
            escritos << png->publicar();
        escreverLinhas({campos(valores + escritos), avisos});
        arquivos.keep();
    }
};

// The slip's pages as a PDF and as PNGs at 300 dpi (where a narrow bar is three pixels), one
// PNG a page, staged. The PNGs take the PDF's name when there is one; every file is to be
// written under a name no other file holds.
void prepararArquivos(TTitulo& titulo, const Saidas& saidas, TituloPronto& pronto, int& instrucoesOmitidas)
{
    if (!saidas.pdf && !saidas.png)
        return;
    const std::unique_ptr<TLayoutBoleto> layout = CriarLayoutPreenchido(titulo);
    instrucoesOmitidas = layout->InstrucoesOmitidas;
    const QList<tarok::report::RenderedPage> paginas = layout->Relatorio().layout();
    QString nome = QFileInfo(NomeArquivoPDF((saidas.pdf ? saidas.pdf : saidas.png)->name(), titulo)).fileName();
    if (saidas.pdf) {
        pronto.pdf.emplace(*saidas.pdf, nome, QList<QByteArray>{PdfDasPaginas(*layout, paginas)});
        nome = pronto.pdf->nome();
    }
    if (saidas.png)
        pronto.png.emplace(*saidas.png, QFileInfo(nome).completeBaseName() + QStringLiteral(".png"),
                           PngsDasPaginas(*layout, paginas, 300));
}

void prepararTitulo(const JsonValue& valor, const Saidas& saidas, const QString& nome, TituloPronto& pronto)
{
    if (!valor.isObject())
        throw ErroCobranca(QStringLiteral("Cada título deve ser um objeto JSON"));
    TTitulo titulo;
    LerTituloJson(valor, titulo);
    const TCobCodBar codigo = titulo.CodigoBarra();
    // The checks its page makes, pages or not: a slip is refused alike either way.
    const QString nossoNumero = TextosDaPagina(titulo, TipoLayoutDoTitulo(titulo)).caixas.ANossoNumero.trimmed();
    QString linha = codigo.LinhaDigitavel();
    linha.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    int omitidas = 0;
    prepararArquivos(titulo, saidas, pronto, omitidas);
    pronto.valores = QStringList{TextoCodigoBanco(titulo), nossoNumero, codigo.Codigo, linha};
    if (omitidas > 0)
        pronto.avisos << tarokhost::visibleText(QStringLiteral("AVISO %1: %2 %3 de instrução não %4 no quadro de instruções e %5 fora da página")
                            .arg(nome)
                            .arg(omitidas)
                            .arg(omitidas == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"),
                                 omitidas == 1 ? QStringLiteral("coube") : QStringLiteral("couberam"),
                                 omitidas == 1 ? QStringLiteral("ficou") : QStringLiteral("ficaram")));
}

int run(const QStringList& argumentos)
{
    QString pastaPdf, pastaPng;
    QStringList posicionais;
    for (ArgumentReader r(argumentos); !r.atEnd();) {
        const QString a = r.next();
        if (a == QLatin1String("--pdf") || a == QLatin1String("--png")) {
            (a == QLatin1String("--pdf") ? pastaPdf : pastaPng) = r.fileValue("a folder");
        } else if (a.startsWith(QLatin1String("--"))) {
            throw UsageFailure{QStringLiteral("unknown option %1").arg(a)};
        } else {
            posicionais << a;
        }
    }
    if (posicionais.size() != 1)
        throw UsageFailure{QStringLiteral("expected one JSON file")};
    // The folders are made only once both were found sound and the slips were read: a refused
    // command leaves none.
    for (const QString& pasta : {pastaPdf, pastaPng})
        if (!pasta.isEmpty())
            tarokhost::checkOutputFolder(pasta);
    const JsonDocument arquivo = tarokhost::readSlipFile(posicionais.first());
    Saidas saidas;
    if (!pastaPdf.isEmpty())
        saidas.pdf.emplace(tarokhost::makeOutputFolder(pastaPdf));
    if (!pastaPng.isEmpty())
        saidas.png.emplace(tarokhost::makeOutputFolder(pastaPng));
    for (auto* pasta : {&saidas.pdf, &saidas.png})
        if (*pasta)
            (*pasta)->keepMade();
    int falhas = 0;
    qsizetype i = 0;
    for (const JsonValue titulo : arquivo.root()) {
        const QString nome = identificacao(i++, titulo);
        // The slip's files and its line are one: a failure, or a signal before the line is
        // out, removes the files.
        std::optional<tarok::io::NewFilesUntilKept> arquivos(std::in_place);
        try {
            TituloPronto pronto;
            prepararTitulo(titulo, saidas, nome, pronto);
            pronto.publicar(*arquivos);
        } catch (const ErroCobranca& e) {
            arquivos.reset();
            escreverLinhas({tarokhost::visibleText(QStringLiteral("ERRO ") + nome + QStringLiteral(": ") + e.mensagem()), {}});
            ++falhas;
        }
    }
    return falhas ? 1 : 0;
}

const HostCommand command("boleto", "boleto FILE.json [--pdf DIR] [--png DIR]", run);

} // namespace
