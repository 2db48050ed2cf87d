// The composed layouts: the rows of the composed query, one run per invoice. Every invoice
// starts on a fresh page and is closed by its data block; a full page is closed the same
// way, the certificates marking it "CONTINUA...".
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/PrintDatabase.h"
#include "printing/RegraPalavraPlanta.h"
#include "printing/composed/ExecucaoComposta.h"
#include "printing/composed/LayoutsCompostos.h"
#include <algorithm>

namespace tarok::printing {

namespace composto {

namespace {

constexpr quint16 F64 = 64;
constexpr quint16 F16 = 16;
// Characters in one slice of observation text, for the Kalvor certificate and the guide alike. The
// guide's limit of 631 is five slices plus one, 5 * 126 + 1, so a change here must reach that
// number too.
constexpr int LarguraObservacao = 126;

const DescricaoComposta PemrinNorte{Membro::CertificadoPemrinNorte, {11, 12, 9, 76, 97, 10, 110}, true,
                                    VarianteRelatorioComposto::Base};
// Needs the ItensPorNota query: the run reads QTDE_ITEM_NOTA and OBSERVACAO_CERTIFICADO, which the
// base query does not return. With reconstroiLista false the query takes whatever orders key 0
// already holds.
const DescricaoComposta KalvorCertificado{Membro::CertificadoKalvor, {11, 12, 9, 76, 97, 10, 110}, false,
                                          VarianteRelatorioComposto::ItensPorNota};
const DescricaoComposta KalvorGuia{Membro::GuiaKalvor, {12, 15, 5, 76, 96, 9, 115}, true,
                                   VarianteRelatorioComposto::Base};

bool ehKalvorCertificado(const Execucao& e)
{
    return e.d.membro == Membro::CertificadoKalvor;
}

// --- Kalvor certificate observation -------------------------------------------------

QString juncaoObservacao(const Execucao& e)
{
    // The memo comes before the row's own text. Trimming the join turns two blank sources into an
    // empty string, which the callers take as no observation.
    return frame::Trim(e.c.Memo1.Text() + QLatin1Char(' ') + Coluna(e.c, QStringLiteral("OBSERVACAO_CERTIFICADO")));
}

QString textoObservacao(const Execucao& e)
{
    // The asterisks fill exactly one slice, so they print as a line of their own and "Obs:" starts
    // the next.
    return frame::RepeteTexto(QStringLiteral("*"), LarguraObservacao) + QStringLiteral("Obs:") + juncaoObservacao(e);
}

// After each item: the observation takes the room left on the page for its slices, or
// follows the invoice's last item; the item area is then filled with 'X' lines.
void testaObservacao(Execucao& e)
{
    if (e.fatiasObservacao <= 0)
        return;
    const int N = e.itens.g.itensPorPagina;
    // Asks for the exact line from which the slices end flush with the item area: with 12 item
    // lines and 3 slices, after the 9th line. The line count must already include the item just
    // printed.
    const bool cabeNoFim = e.usadas() == N - e.fatiasObservacao;
    // Reads the row of the item just printed, so the call has to come before q.Next().
    const bool ultimoItemDaNota = e.itensNota == e.q.FieldByName(QStringLiteral("QTDE_ITEM_NOTA")).AsInteger();
    if (!cabeNoFim && !ultimoItemDaNota)
        return;
    QString& texto = e.observacao;
    // Each pass removes a full slice and uses up a line, so the loop ends once the text is spent
    // and the page filled. A rest of 78 characters gets 48 'X'; after it the text is empty and
    // whole lines of 'X' follow.
    while (texto.size() > 1 || e.usadas() < N) {
        if (texto.size() < LarguraObservacao)
            texto += frame::RepeteTexto(QStringLiteral("X"), LarguraObservacao - int(texto.size()));
        e.itens.imprime(9, RetiraQuebrasLinha(e.c, frame::Trim(texto.left(LarguraObservacao))), F64);
        texto.remove(0, LarguraObservacao);
        ++e.itens.linhaAtual;
    }
    // texto refers to the run's own string, which the loop has used up; it is rebuilt for the next
    // page or invoice.
    e.observacao = textoObservacao(e);
}

// --- Closings ---------------------------------------------------------------------------

void fechaCertificadoPemrinNorte(Execucao& e)
{
    const int N = e.itens.g.itensPorPagina;
    // Only a full page with an empty memo goes without this step. A full page with a memo is
    // broken first, and at the top of a page there are no items for the asterisks to close.
    if (!e.c.Memo1.Lines().isEmpty() || e.usadas() < N) {
        if (e.usadas() == N)
            e.itens.quebraPagina();
        if (!e.itens.noInicioDaPagina()) {
            e.itens.imprime(9, frame::RepeteCaractere(QLatin1Char('*'), 73), F16);
            ++e.itens.linhaAtual;
        }
    }
    e.itens.observacaoFatiasFixas(e.c.Memo1.Text(), 9, F64);
}

void fechaCertificadoKalvor(Execucao& e)
{
    // With an observation, testaObservacao has already filled the item area; the asterisks are for
    // a run without one.
    if (juncaoObservacao(e).isEmpty() && e.usadas() < e.itens.g.itensPorPagina && !e.itens.noInicioDaPagina()) {
        e.itens.imprime(9, frame::RepeteCaractere(QLatin1Char('*'), LarguraObservacao), F64);
        ++e.itens.linhaAtual;
    }
}

// The memo is padded with " X" and cut to ten of its lines, which the host's window keeps;
// one memo line a report line, at most five slices of its text.
void fechaGuiaKalvor(Execucao& e)
{
    const int N = e.itens.g.itensPorPagina;
    TMemo& memo = e.c.Memo1;
    if (!memo.Lines().isEmpty() || e.usadas() < N) {
        if (e.usadas() == N)
            e.novaPaginaSemMarca();
        if (!e.itens.noInicioDaPagina()) {
            e.itens.imprime(5, frame::RepeteCaractere(QLatin1Char('*'), 74), F16);
            ++e.itens.linhaAtual;
        }
    }
    if (!memo.Text().isEmpty()) {
        // The padding is 4032 characters, far more than the 630 that five slices take.
        memo.setText(frame::Trim(memo.Text()) + frame::RepeteTexto(QStringLiteral(" X"), 2016));
        const int linhas = int(memo.Lines().size());
        // From the last line down, so that a deletion does not shift the lines still to be
        // deleted.
        for (int i = linhas - 1; i >= 10; --i)
            memo.DeleteLine(i);
    }
    const int linhas = std::min(int(memo.Lines().size()), 10);
    const QString texto = memo.Text();
    // One-based. Slices print from 1, 127, 253, 379 and 505; from 631 on, the remaining memo lines
    // still take up a report line each, but print no text.
    int posicao = 1;
    for (int i = 0; i < linhas; ++i) {
        if (e.usadas() == N)
            e.novaPaginaSemMarca();
        if (i == 0 || e.itens.noInicioDaPagina())
            e.itens.imprime(5, QStringLiteral("OBS:"), F64);
        if (posicao < 631)
            e.itens.imprime(9, RetiraQuebrasLinha(e.c, frame::Trim(texto.mid(posicao - 1, LarguraObservacao))), F16);
        posicao += LarguraObservacao;
        ++e.itens.linhaAtual;
    }
}

// --- The run ----------------------------------------------------------------------------

void valoresDaPrimeiraLinha(Execucao& e)
{
    Contexto& c = e.c;
    if (e.d.membro == Membro::CertificadoPemrinNorte) {
        e.consignatario = Coluna(c, QStringLiteral("CONSIGNATARIO"));
        e.data = Hoje();
        return;
    }
    // The Pemrin-norte certificate has returned by now, so its sender and shipper stay empty.
    const RemetenteEmbarcador regra = RegraPalavraPlanta(e.q);
    e.remetente = regra.remetente;
    e.embarcador = regra.embarcador;
    if (e.d.membro == Membro::GuiaKalvor) {
        e.consignatario = Coluna(c, QStringLiteral("CONSIGNATARIO"));
        e.data = Hoje();
        return;
    }
    e.consignatario = frame::Trim(c.edit_consignatario.Text).isEmpty() ? Coluna(c, QStringLiteral("CONSIGNATARIO"))
                                                                       : c.edit_consignatario.Text;
    // When palavraPlanta is set, the rule's sender and shipper stand and the window's fields are
    // ignored; otherwise a field that is not blank replaces its value.
    if (!regra.palavraPlanta) {
        if (!frame::Trim(c.edit_remetente.Text).isEmpty())
            e.remetente = c.edit_remetente.Text;
        if (!frame::Trim(c.edit_embarcador.Text).isEmpty())
            e.embarcador = c.edit_embarcador.Text;
    }
    // A zero date counts as not entered, and the server's date is used.
    e.data = c.edit_data_emissao.Date > 0 ? frame::DateTimeToQt(c.edit_data_emissao.Date).date()
                                          : printDatabase().GetDataServidor().date();
}

void executa(Contexto& c, const DescricaoComposta& d)
{
    // Has to come before the query opens, since the query picks its orders from key 0.
    if (d.reconstroiLista)
        ReconstroiListaPedidos(c);
    AbreRelatorioComposto(c, d.variante);

    Execucao e(c, d);
    HostQuery& q = e.q;
    q.First();
    if (ehKalvorCertificado(e)) {
        e.observacao = textoObservacao(e);
        // Tested on the joined text, because observacao carries the asterisks and "Obs:" even
        // without one. The count is rounded up: 200 characters make 126 + 4 + 200 = 330, and (330
        // + 125) / 126 gives 3 slices.
        e.fatiasObservacao = juncaoObservacao(e).isEmpty()
            ? 0
            : int((e.observacao.size() + LarguraObservacao - 1) / LarguraObservacao);
    }
    valoresDaPrimeiraLinha(e);
    const HostQuery::Field notas = q.FieldByName(QStringLiteral("NOTAS"));
    const HostQuery::Field quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    const HostQuery::Field peso = q.FieldByName(QStringLiteral("PESO"));
    double notaAnterior = notas.AsFloat();

    const int N = d.g.itensPorPagina;
    while (!q.Eof()) {
        // Compares neighbouring rows only, which is enough because the query is ordered by NOTAS.
        if (notas.AsFloat() != notaAnterior) {
            // The query already stands on the next invoice's first row, so the block closing the
            // old invoice is handed its number; the reset keeps it out of later blocks.
            e.notaDoBloco = frame::FloatToStr(notaAnterior);
            e.novaPaginaSemMarca();
            e.notaDoBloco.reset();
            notaAnterior = notas.AsFloat();
            e.itensNota = 0;
        }
        // The Kalvor certificate's observation may run past the item area: a page that
        // holds more than its items is full too, or the next item would print over the
        // data block.
        const bool cheia = ehKalvorCertificado(e) ? e.usadas() >= N : e.usadas() == N;
        // The page is broken before the next item, not after the last one, so the walk never opens
        // a page it has no item for.
        if (cheia)
            e.itens.quebraPagina();
        e.itens.imprimeItem();
        // Added after any break, so the item counts in the totals of the page it prints on.
        e.itens.quantidade += quantidade.AsFloat();
        e.itens.peso += peso.AsFloat();
        if (ehKalvorCertificado(e)) {
            // Advanced here and not in the switch below, because testaObservacao counts the used
            // lines with this item included.
            ++e.itens.linhaAtual;
            ++e.itensNota;
            testaObservacao(e);
        }
        q.Next();
        switch (d.membro) {
        case Membro::CertificadoPemrinNorte:
            e.ultimaLinha = e.itens.linhaAtual++;
            break;
        case Membro::CertificadoKalvor: e.ultimaLinha = e.itens.linhaAtual; break;
        case Membro::GuiaKalvor: ++e.itens.linhaAtual; break;
        }
        AtualizaConsignatarioDestino(c);
    }

    switch (d.membro) {
    case Membro::CertificadoPemrinNorte: fechaCertificadoPemrinNorte(e); break;
    case Membro::CertificadoKalvor: fechaCertificadoKalvor(e); break;
    case Membro::GuiaKalvor: fechaGuiaKalvor(e); break;
    }
    e.blocoDados();
}

} // namespace

Execucao::Execucao(Contexto& contexto, const DescricaoComposta& descricao)
    : c(contexto), d(descricao), q(contexto.Q_RelatorioFrig), r(contexto.RDprint2), itens(contexto, contexto.RDprint2, descricao.g)
{
    // The callbacks hold this, so the run must stay where it was built and not be copied; executa
    // keeps it as a local for the whole print.
    itens.rodape = [this] { blocoDados(); };
    if (d.membro != Membro::GuiaKalvor)
        itens.marcaQuebra = [this] { r.ImpF(ultimaLinha, 124, QStringLiteral("CONTINUA..."), F64); };
}

void Execucao::imprime(int linha, int coluna, const QString& texto, quint16 fonte)
{
    r.ImpF(linha, coluna, texto, fonte);
}

void Execucao::blocoDados()
{
    if (d.membro == Membro::GuiaKalvor)
        blocoGuia(*this);
    else
        blocoCertificado(*this);
}

void Execucao::novaPaginaSemMarca()
{
    // The block comes first, while the line and the totals still belong to the page being closed.
    blocoDados();
    itens.linhaAtual = itens.g.linhaInicial;
    r.NovaPagina();
    itens.quantidade = 0;
    itens.peso = 0;
}

} // namespace composto

void ImprimeCertificadoSanitarioPemrinNorte(VariavelContexto variavel)
{
    composto::executa(*variavel, composto::PemrinNorte);
}

void ImprimeCertificadoSanitarioKalvor(VariavelContexto variavel)
{
    composto::executa(*variavel, composto::KalvorCertificado);
}

void ImprimeGuiaTransitoKalvor(VariavelContexto variavel)
{
    composto::executa(*variavel, composto::KalvorGuia);
}

} // namespace tarok::printing
