// The full-page template. Every member runs these steps with its own constants; the
// observation takes the last lines of the body, filler lines of 'x' the free lines above
// it, and the data block closes every page.
#include "printing/fullpage/ModeloPaginaInteira.h"
#include "frame/DateTime.h"
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/TextosCliente.h"
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcPaginaInteira, "tarok.printing.fullpage")

namespace tarok::printing::paginainteira {

namespace {

constexpr quint16 F64 = 64;

QString campo(const Contexto& c, const char* coluna)
{
    return c.Q_RelatorioFrig.FieldByName(QLatin1String(coluna)).AsString();
}

// The operator's edit when its text, trimmed, is not empty (the text itself), else the row's.
QString editOuColuna(const Contexto& c, const TEdit& edit, const char* coluna)
{
    return frame::Trim(edit.Text).isEmpty() ? campo(c, coluna) : edit.Text;
}

void aplicaPagina(dotmatrix::TRDprint& r, const std::vector<PropriedadePagina>& propriedades)
{
    for (const PropriedadePagina& p : propriedades) {
        switch (p.nome) {
        case PropriedadePagina::Linhas: r.setTamanhoQteLinhas(p.valor); break;
        case PropriedadePagina::Colunas: r.setTamanhoQteColunas(p.valor); break;
        case PropriedadePagina::PrimeiraOpcao: r.setPrimeiraOpcaoPagina(quint8(p.valor)); break;
        case PropriedadePagina::SegundaOpcao: r.setSegundaOpcaoPagina(quint8(p.valor)); break;
        }
    }
}

// One run of the template: the working values of one call.
class Execucao {
public:
    Execucao(Contexto& c, const DescricaoPaginaInteira& m) : c(c), m(m) {}

    void imprime()
    {
        aplicaPagina(c.RDprint1, m.paginaAntesDaSonda);
        comestivel = VerificaComestivelPedido(c, m.tagSonda);
        aplicaPagina(c.RDprint1, m.paginaDepoisDaSonda);
        g = comestivel ? m.comestivel : m.naoComestivel;

        HostQuery& q = c.Q_RelatorioFrig;
        linhaAtual = g.linhaInicial;
        q.First();
        valoresIniciais();
        observacao = composObservacao();
        reservaObservacao();
        if (m.lote == MomentoLote::UmaVezAntesDosItens)
            AtualizaDocumentoLoteItem(c, m.formaLote);

        lacoItens();
        if (itensImpressos != g.itensPorPagina - fatias) {
            observacao = composObservacao();
            reservaRestante();
        }
        fechaCorpo();
        ImprimeBlocoDados(c, m, comestivel, Momento::Fechamento, v);
    }

private:
    void valoresIniciais()
    {
        v.consignatario = editOuColuna(c, c.edit_consignatario, "CONSIGNATARIO");
        if (m.remetenteFixo.chave.isEmpty())
            v.remetente = editOuColuna(c, c.edit_remetente, "REMETENTE");
        v.embarcador = editOuColuna(c, c.edit_embarcador, "EMBARCADOR");
        if (!comestivel && !m.embarcadorPorEmpresa.empty()) {
            const int empresa = c.Q_RelatorioFrig.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
            for (const EmbarcadorEmpresa& e : m.embarcadorPorEmpresa)
                if (e.empresa == empresa) {
                    v.embarcador = TextosCliente::texto(e.texto.chave, e.texto.padrao);
                    break;
                }
        }
        if (c.edit_data_emissao.Date > 0)
            v.dataEmissao = c.edit_data_emissao.Date;
        else if (m.dataPadrao == DataPadrao::EmissaoPrimeiraLinha)
            v.dataEmissao = c.Q_RelatorioFrig.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
        else
            v.dataEmissao = frame::DateTimeFromQt(QDateTime(Hoje(), QTime(0, 0)));
    }

    // The memo and the current row's observation; cut to the lines the foot of the body
    // can ever hold, so a long text cannot run on page after page. The text rebuilt from
    // the last row is most often the first row's again: one cut is reported once.
    QString composObservacao()
    {
        const QString memo = m.memoAparado ? frame::Trim(c.Memo1.Text()) : c.Memo1.Text();
        QString texto = frame::Trim(memo + QLatin1Char(' ') + campo(c, "OBSERVACAO_CERTIFICADO"));
        const int maximo = MaximoFatias * m.largura;
        if (texto.size() > maximo) {
            if (texto != observacaoCortada)
                qCWarning(lcPaginaInteira).noquote()
                    << QStringLiteral("%1: observação cortada em %2 de %3 caracteres (%4 linhas)")
                           .arg(m.nome)
                           .arg(maximo)
                           .arg(texto.size())
                           .arg(MaximoFatias);
            observacaoCortada = texto;
            texto.truncate(maximo);
        }
        return texto;
    }

    // Lines the observation text still needs, one a slice.
    int linhasObservacao() const { return int((observacao.size() + m.largura - 1) / m.largura); }

    void reservaObservacao()
    {
        fatias = linhasObservacao();
        ultimaLinhaEnchimento = g.linhaInicial + g.itensPorPagina - 1 - fatias;
    }

    // The foot of the body for what is left of the observation on this page and the next:
    // the lines the first row's text reserved, or more when the rest needs more, so a text
    // that outgrew them is not dealt out a line a page. The first row's count stays as it
    // was; the observation is never longer than the body.
    void reservaRestante()
    {
        const int linhas = std::min(std::max(fatias, linhasObservacao()), g.itensPorPagina);
        ultimaLinhaEnchimento = g.linhaInicial + g.itensPorPagina - 1 - linhas;
    }

    bool corpoCheio() const { return linhaAtual - g.linhaInicial >= g.itensPorPagina; }

    void texto(int linha, int coluna, const QString& t) { c.RDprint1.ImpF(linha, coluna + m.deslocamento, t, F64); }

    void quebraPagina(Momento momento)
    {
        ImprimeBlocoDados(c, m, comestivel, momento, v);
        linhaAtual = g.linhaInicial;
        c.RDprint1.NovaPagina();
        v.totalPeso = 0;
        v.totalQuantidade = 0;
    }

    void fatiaObservacao()
    {
        texto(linhaAtual, g.colDescricao, RetiraQuebrasLinha(c, frame::Trim(observacao.left(m.largura))));
        observacao.remove(0, m.largura);
        ++linhaAtual;
    }

    void lacoItens()
    {
        HostQuery& q = c.Q_RelatorioFrig;
        const HostQuery::Field descricao = q.FieldByName(QStringLiteral("DESCRICAO"));
        const HostQuery::Field peso = q.FieldByName(QStringLiteral("PESO"));
        const HostQuery::Field quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
        const HostQuery::Field natureza = q.FieldByName(QStringLiteral("NATUREZA_VOLUME"));
        while (!q.Eof()) {
            ++itensImpressos;
            if (m.lote == MomentoLote::PorItem)
                AtualizaDocumentoLoteItem(c, m.formaLote);
            if (itensImpressos + fatias > g.itensPorPagina && corpoCheio())
                quebraPagina(Momento::QuebraItens);
            texto(linhaAtual, g.colDescricao, descricao.AsString());
            texto(linhaAtual, g.colPeso, FormataPeso(peso.AsFloat()));
            texto(linhaAtual, g.colQuantidade, FormataQuantidade(quantidade.AsFloat(), 10));
            texto(linhaAtual, g.colNatureza, natureza.AsString());
            v.totalQuantidade += quantidade.AsFloat();
            v.totalPeso += peso.AsFloat();
            q.Next();
            ++linhaAtual;
            AtualizaConsignatarioDestino(c);
            if (!observacao.isEmpty() && itensImpressos == g.itensPorPagina - fatias)
                for (int i = 0; i < fatias; ++i)
                    fatiaObservacao();
        }
    }

    // Filler lines down to the observation, the observation, and a new page while text is
    // left: the observation starts right below the items when fewer lines are free than it
    // needs, and the next page holds all the rest, so the print ends on the fewest pages.
    // Every page holds at least one slice, so the text always moves on.
    void fechaCorpo()
    {
        while (!observacao.isEmpty() || !corpoCheio()) {
            if (corpoCheio()) {
                quebraPagina(Momento::QuebraFechamento);
                reservaRestante();
            } else if (linhaAtual <= ultimaLinhaEnchimento) {
                texto(linhaAtual, g.colDescricao, frame::RepeteCaractere(QLatin1Char('x'), m.largura));
                ++linhaAtual;
            } else {
                fatiaObservacao();
            }
        }
    }

    Contexto& c;
    const DescricaoPaginaInteira& m;
    bool comestivel = false;
    GeometriaPagina g;
    ValoresDocumento v;
    int linhaAtual = 0;
    int itensImpressos = 0;
    QString observacao;
    QString observacaoCortada; // the last text cut, reported once
    int fatias = 0;
    int ultimaLinhaEnchimento = 0;
};

} // namespace

GeometriaRodape GeometriaRodape::porLinhas(int la, std::array<int, 5> a, int lb, std::array<int, 2> b, int lc,
                                           std::array<int, 2> cc, int ld, std::array<int, 2> d, int le,
                                           std::array<int, 2> e, int lf, std::array<int, 2> f, int lg, int g,
                                           int lh, std::array<int, 4> h)
{
    GeometriaRodape r;
    for (int i = 0; i < 5; ++i)
        r.p[A1_Notas + i] = {la, a[i]};
    r.p[B1_PontoEmbarque] = {lb, b[0]};
    r.p[B2_Remetente] = {lb, b[1]};
    r.p[C1_Marca] = {lc, cc[0]};
    r.p[C2_Consignatario] = {lc, cc[1]};
    r.p[D1_Origem] = {ld, d[0]};
    r.p[D2_Embarcador] = {ld, d[1]};
    r.p[E1_Veiculo] = {le, e[0]};
    r.p[E2_Destino] = {le, e[1]};
    r.p[F1_HoraLacre] = {lf, f[0]};
    r.p[F2_NumeroLacre] = {lf, f[1]};
    r.p[G1_Vias] = {lg, g};
    for (int i = 0; i < 4; ++i)
        r.p[H1_Cidade + i] = {lh, h[i]};
    return r;
}

GeometriaRodape GeometriaRodape::com(Slot slot, Posicao posicao) const
{
    GeometriaRodape r = *this;
    r.p[slot] = posicao;
    return r;
}

void ImprimePaginaInteira(Contexto& contexto, const DescricaoPaginaInteira& membro)
{
    Execucao(contexto, membro).imprime();
}

} // namespace tarok::printing::paginainteira
