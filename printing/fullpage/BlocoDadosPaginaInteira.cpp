// The data block below the body of every full-page page: invoices and page totals,
// transport and parties, seal, copies and the place-and-date line.
#include "frame/DateTime.h"
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/TextosCliente.h"
#include "printing/fullpage/ModeloPaginaInteira.h"

namespace tarok::printing::paginainteira {

namespace {

constexpr quint16 F64 = 64;

bool imprimeDadosEmpresa(const Contexto& c)
{
    return c.Q_Verifica_Imprime_Dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsFloat() == 1;
}

// Chooses between the issue date and today. The first rule keeps the issue date; the second takes
// today whenever the company data are not to be printed; the third does so only at the page breaks
// of an edible document, so its closing page goes back to the issue date.
double dataDoBloco(const Contexto& c, const DescricaoPaginaInteira& m, bool comestivel, Momento momento,
                   double emissao)
{
    bool hoje = false;
    switch (m.data) {
    case RegraData::Emissao: break;
    case RegraData::HojeSemDadosEmpresa: hoje = !imprimeDadosEmpresa(c); break;
    case RegraData::HojeSemDadosEmpresaNasQuebrasComestivel:
        hoje = comestivel && momento != Momento::Fechamento && !imprimeDadosEmpresa(c);
        break;
    }
    // Taken when the line is printed.
    return hoje ? frame::DateTimeFromQt(QDateTime(Hoje(), QTime(0, 0))) : emissao;
}

// The place-and-date line closing the block: the company's city and the day, month and year.
void ImprimeLinhaData(Contexto& c, const DescricaoPaginaInteira& m, bool comestivel, Momento momento, double emissao)
{
    const GeometriaRodape& g = (comestivel ? m.comestivel : m.naoComestivel).rodape;
    auto imprimeEm = [&](Slot slot, int coluna, const QString& texto) {
        // The member's shift moves columns only, never lines: column 37 prints at 41 with a shift
        // of 4 and at 30 with one of -7.
        c.RDprint1.ImpF(g.p[slot].linha, coluna + m.deslocamento, texto, F64);
    };
    // Worked out once, so that day, month and year come from the same date.
    const double data = dataDoBloco(c, m, comestivel, momento, emissao);
    imprimeEm(H1_Cidade, g.p[H1_Cidade].coluna,
              frame::AlinhaDireita(c.Q_Empresa.FieldByName(QStringLiteral("CIDADE")).AsString(), 30));
    imprimeEm(H2_Dia, g.p[H2_Dia].coluna, frame::FormatDateTime(QStringLiteral("DD"), data));
    imprimeEm(H3_Mes, g.p[H3_Mes].coluna, frame::NomeMes(uint8_t(frame::DecompoeDataHora(data).Mes)));
    const QString ano = frame::FormatDateTime(m.anoDoisDigitos ? QStringLiteral("YY") : QStringLiteral("YYYY"), data);
    const bool ano148 = m.ano148NoFechamentoComestivel && comestivel && momento == Momento::Fechamento
        && imprimeDadosEmpresa(c);
    // The fixed 148 replaces the column of the geometry, but the member's shift is still added to
    // it.
    imprimeEm(H4_Ano, ano148 ? 148 : g.p[H4_Ano].coluna, ano);
}

} // namespace

void ImprimeBlocoDados(Contexto& c, const DescricaoPaginaInteira& m, bool comestivel, Momento momento,
                       const ValoresDocumento& v)
{
    const GeometriaRodape& g = (comestivel ? m.comestivel : m.naoComestivel).rodape;
    auto imprimeEm = [&](Slot slot, int coluna, const QString& texto) {
        c.RDprint1.ImpF(g.p[slot].linha, coluna + m.deslocamento, texto, F64);
    };
    auto imprime = [&](Slot slot, const QString& texto) { imprimeEm(slot, g.p[slot].coluna, texto); };
    // The column of a value from the row or the run: it may move with the moment.
    auto imprimeMovel = [&](Slot slot, const QString& texto) {
        // Starts from the geometry's column and takes an exception only if moment, edible flag and
        // slot all match; if several match, the last in the list wins.
        int coluna = g.p[slot].coluna;
        for (const ColunaMomento& cm : m.colunasMomento)
            if (cm.momento == momento && cm.comestivel == comestivel && cm.slot == slot)
                coluna = cm.coluna;
        imprimeEm(slot, coluna, texto);
    };
    // A width of zero or less means no cut; with 36, a longer name loses what follows its 36th
    // character.
    auto corta = [&](const QString& texto) {
        return m.larguraConsignatario > 0 ? texto.left(m.larguraConsignatario) : texto;
    };
    // When ticked, the window's fields replace sender, origin and shipper, even if they are empty.
    const bool desdobra = c.CheckBox2.Checked;

    imprime(A1_Notas, Notas(c));
    imprime(A2_Serie, c.edSerie.Text);
    imprime(A3_Peso, FormataPeso(v.totalPeso));
    imprime(A4_Quantidade, FormataQuantidade(v.totalQuantidade, 10));
    // Only the exact text "0" leaves the degrees out; an empty field does not.
    if (c.edGrau1.Text != QLatin1String("0"))
        imprime(A5_Graus, Graus(c));

    imprime(B1_PontoEmbarque, Desdobramento(c, c.edtPontoEmbarque, QStringLiteral("PONTO_EMBARQUE")));
    if (desdobra)
        imprime(B2_Remetente, c.edtRemetente.Text);
    else if (!m.remetenteFixo.chave.isEmpty())
        imprime(B2_Remetente, TextosCliente::texto(m.remetenteFixo.chave, m.remetenteFixo.padrao));
    else
        imprime(B2_Remetente, v.remetente);

    imprime(C1_Marca, Desdobramento(c, c.edtMarca, QStringLiteral("MARCA")));
    // A typed consignee keeps the geometry's column at every moment; only "DIVERSOS" and the run's
    // own value follow the column exceptions. The destination below works the same way, but is not
    // cut to a width.
    if (!c.edit_consignatario.Text.isEmpty())
        imprime(C2_Consignatario, corta(c.edit_consignatario.Text));
    else if (c.Diversos)
        imprimeMovel(C2_Consignatario, QStringLiteral("DIVERSOS"));
    else
        imprimeMovel(C2_Consignatario, corta(v.consignatario));

    // The origin falls through in order: the window's field when CheckBox2 is ticked, the row's
    // establishment, the typed SIF where the member reads it, and last the row's SIF. Only the
    // last two get the "SIF - " prefix.
    const QString origem = Coluna(c, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
    if (desdobra)
        imprime(D1_Origem, c.edtEstabelecimentoOrigem.Text);
    else if (!origem.isEmpty())
        imprime(D1_Origem, origem);
    else if (m.origemLeEdtSIF && !frame::Trim(c.EdtSIF.Text).isEmpty())
        imprime(D1_Origem, QStringLiteral("SIF - ") + c.EdtSIF.Text);
    else
        imprime(D1_Origem, QStringLiteral("SIF - ") + Coluna(c, QStringLiteral("SIF")));
    imprime(D2_Embarcador, desdobra ? c.edtEmbarcador.Text : v.embarcador);

    imprime(E1_Veiculo, QStringLiteral("ROD: ") + Coluna(c, m.colunaPlaca));
    if (!c.edit_destino.Text.isEmpty())
        imprime(E2_Destino, c.edit_destino.Text);
    else if (c.Diversos)
        imprimeMovel(E2_Destino, QStringLiteral("DIVERSOS"));
    else
        imprimeMovel(E2_Destino, Coluna(c, QStringLiteral("DESTINO")));

    // Without a seal time the slot stays blank, unless the member asks for it to be filled with
    // "XXXXXX".
    const QString hora = HoraLacre(c);
    if (!hora.isEmpty())
        imprime(F1_HoraLacre, hora);
    else if (m.horaLacreSempre)
        imprime(F1_HoraLacre, QStringLiteral("XXXXXX"));
    // The seal number has no typed alternative here, so the column exceptions apply to it on every
    // page.
    imprimeMovel(F2_NumeroLacre, Coluna(c, QStringLiteral("NUMERO_LACRE")));

    if (c.edVias.Value() > 0)
        imprime(G1_Vias, Vias(c));

    ImprimeLinhaData(c, m, comestivel, momento, v.dataEmissao);
}

} // namespace tarok::printing::paginainteira
