// The Sorvane sanitary certificate and its footer: page marks, fixed observation slices,
// and a data block whose geometry "METODO_C" moves.
#include "frame/DateTime.h"
#include "printing/MecanicaImpressao.h"
#include "frame/Rotinas.h"
#include "printing/TextosCliente.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"

namespace tarok::printing {

namespace {
constexpr quint16 F64 = 64;
constexpr quint16 F16 = 16;
constexpr quint16 F8 = 8;
} // namespace

// Stands on the first row to read consignee and destination, prints the items, then the memo's
// observation, and closes the last page with the footer. The same footer procedure also serves as
// the callback for earlier pages.
void ImprimeCertificadoSanitarioSorvane(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    // With "METODO_C" each column written as base + n lies ten further left: the page marks go
    // from 140 to 130, the observation from 15 to 5.
    const int base = MetodoC() ? -10 : 0;
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    const QString consignatario = Coluna(c, QStringLiteral("CONSIGNATARIO"));
    const QString destino = Coluna(c, QStringLiteral("DESTINO"));
    // An empty report has no row to update; the footer at the end is still printed.
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c, FormaLote::comTag6111());

    ImpressaoItens itens(c, c.RDprint1, {12, 10, base + 20, base + 98, base + 117, 12, base + 137});
    // Both callbacks must be set before imprimeItens. They capture locals by reference, itens
    // included, so they may not be kept beyond this function.
    itens.rodape = [&] { ImprimeRodapeCertificadoSorvane(c); };
    itens.marcaQuebra = [&] {
        c.RDprint1.ImpF(itens.ultimaLinhaItem, base + 140, QStringLiteral("CONTINUA..."), F64);
    };
    itens.imprimeItens(consignatario, destino);
    // The closing mark needs at least ten printed items: nine print none, ten print it on the last
    // item's line, in the column of "CONTINUA...".
    if (itens.itensImpressos >= 10)
        c.RDprint1.ImpF(itens.ultimaLinhaItem, base + 140, QStringLiteral("FINALIZADO   "), F64);
    itens.separador(!c.Memo1.Lines().isEmpty(), QLatin1Char('*'), 89, base + 15, F16);
    itens.observacaoFatiasFixas(c.Memo1.Text(), base + 15, F64);
    ImprimeRodapeCertificadoSorvane(c);
}

// Two complete layouts, chosen by "METODO_C", share the issue date block at the end.
// IMPRIME_DADOS_CERTIFICADO equal to 1 (idc) adds company data in either layout and drops the city
// from the date line.
void ImprimeRodapeCertificadoSorvane(Contexto& c)
{
    const bool m = MetodoC();
    const bool idc = c.Q_Verifica_Imprime_Dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsFloat() == 1;
    dotmatrix::TRDprint& r = c.RDprint1;
    // Columns pass through ColunaDeslocada with the context's offset, while lines are absolute. A
    // field printed directly with ImpF would miss that offset.
    auto imp = [&](int linha, int coluna, const QString& texto, quint16 fonte = F64) {
        r.ImpF(linha, ColunaDeslocada(coluna, c.DeslocamentoColuna), texto, fonte);
    };
    const HostQuery& empresa = c.Q_Empresa;
    const QString sif = Coluna(c, QStringLiteral("SIF"));

    if (m) {
        // Only this branch refreshes the footer totals from the running totals; the other prints
        // the two footer fields as they stand, so they must be set before it is reached.
        c.TotalQuantidadeRodape = c.TotalQuantidade;
        c.TotalPesoRodape = c.TotalPeso;
        imp(22, 80, QStringLiteral("Totais"));
        imp(22, 88, FormataPeso(c.TotalPesoRodape));
        imp(22, 107, FormataQuantidade(c.TotalQuantidadeRodape, 12));
        imp(23, 25, Notas(c));
        imp(23, 75, c.edSerie.Text);
        imp(23, 129, Graus(c));
        imp(24, 5, c.edObsGeral.Text, F8);
        imp(25, 28, Desdobramento(c, c.edtPontoEmbarque, QStringLiteral("PONTO_EMBARQUE")));
        // A ticked CheckBox2 takes edtRemetente even when it is empty. Otherwise edit_remetente
        // wins if it holds any character, a blank included, and the row's REMETENTE comes last.
        imp(25, 92, c.CheckBox2.Checked             ? c.edtRemetente.Text
                    : !c.edit_remetente.Text.isEmpty() ? c.edit_remetente.Text
                                                       : Coluna(c, QStringLiteral("REMETENTE")));
        if (idc)
            imp(26, 37, empresa.FieldByName(QStringLiteral("CIDADE")).AsString());
        // The plant text is read from the deployment file at each footer and is empty when the key
        // is not there.
        imp(26, 27, c.CheckBox2.Checked ? c.edtMarca.Text : TextosCliente::carrega().TextoPlantaSorvane);
        imp(26, 96, Consignatario(c, c.ConsignatarioInicial));
        imp(27, 36, Desdobramento(c, c.edtEstabelecimentoOrigem, QStringLiteral("ESTABELECIMENTO_ORIGEM")));
        imp(27, 93, Desdobramento(c, c.edtEmbarcador, QStringLiteral("EMBARCADOR")));
        if (idc)
            imp(28, 47, QStringLiteral("S.I.F. ") + sif);
        // The label travels as a callback, so ImprimeListaSIF decides whether it is printed; the
        // other layout passes none.
        ImprimeListaSIF(c, r, 27, 58, QStringLiteral(" "), F64, [&] { imp(27, 52, QStringLiteral("S.I.F.")); });
        imp(28, 27, Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
        imp(28, 88, Destino(c));
        // Each slice takes its own line in column 74: the first on 29, the second on 30, beside
        // the seal time and seal number further left.
        const QStringList fatias = FatiasObservacaoLinha(c);
        for (int i = 0; i < fatias.size(); ++i)
            imp(29 + i, 74, fatias[i]);
        const QString hora = HoraLacre(c);
        if (!hora.isEmpty())
            imp(29, 39, hora);
        imp(30, 20, Coluna(c, QStringLiteral("NUMERO_LACRE")));
        if (c.edVias.Value() > 0)
            imp(31, 93, Vias(c));
    } else {
        imp(23, 77, FormataPeso(c.TotalPesoRodape));
        imp(23, 97, FormataQuantidade(c.TotalQuantidadeRodape, 10));
        imp(23, 30, Notas(c));
        imp(23, 60, c.edSerie.Text);
        imp(23, 113, Graus(c));
        imp(25, 15, c.edObsGeral.Text, F8);
        if (idc) {
            imp(26, 37, empresa.FieldByName(QStringLiteral("CIDADE")).AsString());
            const QString nome = empresa.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString();
            imp(26, 103, nome);
            imp(28, 103, nome);
        }
        imp(27, 33, Desdobramento(c, c.edtMarca, QStringLiteral("MARCA")));
        imp(27, 103, Consignatario(c, c.ConsignatarioInicial));
        if (idc)
            imp(28, 47, QStringLiteral("S.I.F. ") + sif);
        ImprimeListaSIF(c, r, 28, 52, QStringLiteral(" "), F64);
        // The prefixed text starts in column 39, the bare transport in column 35.
        if (idc)
            imp(29, 39, QStringLiteral("Rodoviário - ") + Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
        else
            imp(29, 35, Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
        imp(29, 96, Destino(c));
        const QString hora = HoraLacre(c);
        if (!hora.isEmpty())
            imp(30, 47, hora);
        imp(30, 100, Coluna(c, QStringLiteral("NUMERO_LACRE")));
        if (c.edVias.Value() > 0)
            imp(31, 87, Vias(c));
    }

    // A date of zero or less in the edit counts as not filled in, and the report row's
    // DATA_EMISSAO is used.
    const double emissao = c.edit_data_emissao.Date > 0
        ? c.edit_data_emissao.Date
        : c.Q_RelatorioFrig.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
    const QDate data = frame::DateTimeToQt(emissao).date();
    // Day and year are padded with zeros, so day 5 prints as "05" and keeps its two columns.
    const QString dia = QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'));
    const QString ano = QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
    // "METODO_C" moves the date in opposite directions: without idc the day goes from column 94 to
    // 109 and the line from 34 to 33; with idc the day goes from 94 to 84 and the line stays 34.
    if (!idc) {
        const int linha = m ? 33 : 34;
        imp(linha, m ? 71 : 55, empresa.FieldByName(QStringLiteral("CIDADE")).AsString(), F16);
        imp(linha, m ? 109 : 94, dia, F16);
        imp(linha, m ? 121 : 106, frame::NomeMes(uint8_t(data.month())), F16);
        imp(linha, m ? 150 : 135, ano, F16);
    } else {
        imp(34, m ? 84 : 94, dia, F16);
        imp(34, m ? 96 : 106, frame::NomeMes(uint8_t(data.month())), F16);
        imp(34, m ? 125 : 135, ano, F16);
    }
}

} // namespace tarok::printing
