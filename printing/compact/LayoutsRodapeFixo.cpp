// The Orminta certificate and guide and the Welnor-Trebonia guide: nested footers on fixed
// lines, parties taken from the edits, and what "METODO_C" moves in the footer.
#include "frame/Rotinas.h"
#include "frame/U_TAROK.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/compact/RodapeAninhado.h"
#include <algorithm>

namespace tarok::printing {

namespace {

using namespace aninhado;
using enum Campo;

constexpr quint16 F16 = 16;
constexpr quint16 F64 = 64;

// Builds the footer fields shared by the certificate and the guide, each with its line, column
// and, for the date line, font F16. The guide's list differs only by ReabreSIF, placed between the
// origin and the shipper.
std::vector<CampoRodape> camposOrminta(bool reabreSIF)
{
    std::vector<CampoRodape> campos{
        {Notas, 38, 20}, {Serie, 38, 78}, {PesoPagina, 38, 93}, {Graus, 38, 130},
        {PontoEmbarque, 41, 29}, {RemetenteCalculado, 41, 96}, {Marca, 42, 28}, {Consignatario, 42, 98},
        {OrigemSemMetodoC, 43, 35}};
    if (reabreSIF)
        campos.push_back({ReabreSIF, 0, 0});
    campos.insert(campos.end(),
                  {{EmbarcadorCalculado, 43, 95}, {MeioTransporte, 44, 28}, {Destino, 44, 93}, {HoraLacre, 45, 43},
                   {NumeroLacre, 46, 25}, {ViasPositivas, 47, 94}, {CidadeLinha, 51, 67, F16}, {Dia, 51, 115, F16},
                   {Mes, 51, 124, F16}, {AnoQuatroDigitos, 51, 152, F16}});
    return campos;
}

// The MembroOrminta constants below keep the addresses of these two, so they must live as long as
// the program and be defined first.
const DescricaoRodape RodapeCertificadoOrminta{0, 0, 2, 0, false, camposOrminta(false)};
const DescricaoRodape RodapeGuiaOrminta{0, 0, 2, 0, false, camposOrminta(true)};

const DescricaoRodape RodapeGuiaWelnorTrebonia{
    0, 0, 2, 0, true,
    {{Notas, 24, 20}, {Serie, 24, 50}, {PesoPagina, 24, 68}, {QuantidadePagina, 24, 91}, {Graus, 24, 107},
     {PontoEmbarque, 26, 21}, {RemetenteCalculado, 26, 84}, {Marca, 27, 20}, {Consignatario, 27, 85},
     {OrigemSemMetodoC, 28, 22},
     {ListaSIFRotulada, 28, 28, F64, Quando::ComMetodoC}, {ListaSIFVirgula, 28, 47, F64, Quando::SemMetodoC},
     {EmbarcadorCalculado, 28, 84}, {MeioTransporte, 29, 20}, {Destino, 29, 79}, {NumeroLacre, 30, 83},
     {HoraLacre, 30, 31},
     {ViasPositivas, 31, 55, F64, Quando::ComMetodoC}, {ViasPositivas, 31, 59, F64, Quando::SemMetodoC},
     {ObservacaoLinha1, 32, 10, F64, Quando::ComMetodoC}, {ObservacaoLinha2, 33, 10, F64, Quando::ComMetodoC},
     {CidadeLinha, 34, 20, F16, Quando::ComMetodoC}, {Dia, 34, 70, F16, Quando::ComMetodoC},
     {Mes, 34, 90, F16, Quando::ComMetodoC}, {AnoDoisDigitos, 34, 115, F16, Quando::ComMetodoC},
     {CidadeLinha, 35, 40, F16, Quando::SemMetodoC}, {Dia, 35, 81, F16, Quando::SemMetodoC},
     {Mes, 35, 91, F16, Quando::SemMetodoC}, {AnoQuatroDigitos, 36, 120, F16, Quando::SemMetodoC}}};

// What separates the Orminta certificate from the guide; imprimeOrminta does the rest the same way
// for both.
struct MembroOrminta {
    GeometriaItens itens;
    FormaLote lote;
    // Lines an item must leave free below itself: the guide starts no item on the last body line.
    int folgaItem;
    // The certificate marks the item loop's break on the last line it used, the guide on the current line.
    bool continuaNaUltimaUsada;
    // Not owned; points to one of the footer constants above.
    const DescricaoRodape* rodape;
};

constexpr int OrmintaLargura = 150;
constexpr int OrmintaColuna = 7;
constexpr int OrmintaColunaContinua = 135;

const MembroOrminta CertificadoOrminta{{15, 22, 7, 93, 113, 12, 130}, FormaLote::comTag6111(), 0, true,
                                       &RodapeCertificadoOrminta};
const MembroOrminta GuiaOrminta{{15, 22, 7, 93, 113, 9, 130}, FormaLote{}, 1, false, &RodapeGuiaOrminta};

// Fills the rest of the line with asterisks: a text of 140 characters gets ten. A text longer than
// the width is not cut here.
QString preenche(const QString& texto)
{
    return texto + frame::RepeteCaractere(QLatin1Char('*'), OrmintaLargura - int(texto.size()));
}

// Runs its own item loop, because an item may take a second line that has to count towards the
// page. After the loop come the memo's observation, the filler lines and the last footer.
void imprimeOrminta(Contexto& c, const MembroOrminta& m)
{
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    // Worked out on the first row, before the loop moves the query, and used by the footer of
    // every page.
    const Partes partes = CalculaPartes(c, true, 0);
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c, m.lote);

    const Corpo corpo{m.itens, 0, 0, m.rodape};
    ImpressaoItens itens(c, c.RDprint1, m.itens);
    itens.rodape = [&] { ImprimeRodape(itens, corpo, partes, true); };
    // An item's second line may carry the current line one past the body; the mark then
    // stays on the line below the body, never on the footer's first line.
    const int linhaAposCorpo = m.itens.linhaInicial + m.itens.itensPorPagina;
    // Tells marcaQuebra whether the break comes from the item loop or from the steps after it; the
    // callback sees later changes because it captures by reference.
    bool noLacoItens = true;
    int ultimaUsada = 0;
    itens.marcaQuebra = [&] {
        const int linha = noLacoItens && m.continuaNaUltimaUsada ? ultimaUsada
                                                                 : std::min(itens.linhaAtual, linhaAposCorpo);
        c.RDprint1.ImpF(linha, OrmintaColunaContinua, QStringLiteral("CONTINUA..."), F64);
    };

    // Fetched once but read again after every q.Next(), so they have to follow the query's current
    // row.
    const HostQuery::Field quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    const HostQuery::Field peso = q.FieldByName(QStringLiteral("PESO"));
    const HostQuery::Field producaoValidade = q.FieldByName(QStringLiteral("producao_validade_produto"));
    while (!q.Eof()) {
        if (itens.linhaAtual + m.folgaItem - m.itens.linhaInicial >= m.itens.itensPorPagina)
            itens.quebraPagina();
        itens.imprimeItem();
        const QString segundaLinha = frame::Trim(producaoValidade.AsString());
        // The production and validity text needs both a non-blank value and a ticked CheckBox1; it
        // then uses up a body line of its own.
        if (!segundaLinha.isEmpty() && c.CheckBox1.Checked) {
            ++itens.linhaAtual;
            itens.imprime(OrmintaColuna, preenche(segundaLinha), F64);
        }
        itens.quantidade += quantidade.AsFloat();
        itens.peso += peso.AsFloat();
        ++itens.itensImpressos;
        q.Next();
        // Recorded after a possible second line and before the step to the next one, so it names
        // the last line really printed, where the certificate puts its mark.
        ultimaUsada = itens.linhaAtual;
        ++itens.linhaAtual;
        // The context is brought up to date with each item, so a break before the next one finds
        // totals that include this item. An empty report leaves these fields as they were.
        c.ConsignatarioPrimeiroItem = partes.consignatario;
        c.DestinoPrimeiroItem = partes.destino;
        c.TotalQuantidade = itens.quantidade;
        c.TotalPeso = itens.peso;
        AtualizaConsignatarioDestino(c);
    }
    // From here on a break marks the current line, capped at 37, for the certificate as well.
    noLacoItens = false;

    // The memo is trimmed and joined into one line before it is cut into slices of 150, so its own
    // line breaks do not shape the output.
    itens.observacaoFatiasPreenchidas(frame::JuntaLinhas(frame::Trim(c.Memo1.Text())), OrmintaLargura, OrmintaColuna,
                                      F64);
    itens.linhasEnchimento(QLatin1Char('*'), OrmintaLargura, OrmintaColuna, F64);
    // Closes the last page; earlier pages get their footer through the same callback.
    itens.rodape();
}

} // namespace

void ImprimeCertificadoSanitarioOrminta(VariavelContexto variavel) { imprimeOrminta(*variavel, CertificadoOrminta); }
void ImprimeGuiaTransitoOrminta(VariavelContexto variavel) { imprimeOrminta(*variavel, GuiaOrminta); }

// Uses the shared item loop instead of the Orminta one and sets no break mark. The observation
// goes out as the memo's own lines, not as padded slices.
void ImprimeGuiaTransitoWelnorTrebonia(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    const Partes partes = CalculaPartes(c, true, 0);
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c);

    const Corpo corpo{{11, 12, 2, 68, 92, 9, 108}, 0, 0, &RodapeGuiaWelnorTrebonia};
    ImpressaoItens itens(c, c.RDprint1, corpo.itens);
    itens.rodape = [&] { ImprimeRodape(itens, corpo, partes, true); };
    itens.imprimeItens(partes.consignatario, partes.destino);
    const QStringList linhas = c.Memo1.Lines();
    itens.separador(!linhas.isEmpty(), QLatin1Char('*'), 76, 2, F16);
    itens.observacaoLinhasCorpo(linhas, 6, F16);
    itens.rodape();
}

} // namespace tarok::printing
