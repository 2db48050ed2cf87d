// One footer routine for the nine compact layouts with nested footers: each layout gives
// its fields as a table, this routine knows what each field holds.
#include "printing/compact/RodapeAninhado.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include <optional>

namespace tarok::printing::aninhado {

namespace {

// Pads with a zero but does not shorten: 7 gives "07", while 2005 would stay "2005", so the year
// is passed as Ano % 100.
QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Q_SIF reopened; for each row the prefix and the SIF from the column on, five apart.
// Whether it had rows.
bool listaSIF(Contexto& c, int linha, int coluna, const QString& prefixo, quint16 fonte,
              const std::function<void()>& antes = {})
{
    HostQuery& sif = c.Q_SIF;
    sif.Close();
    sif.Open();
    if (sif.IsEmpty())
        return false;
    // Runs only once rows are known to exist, so a label printed here does not stand alone when
    // the list is empty.
    if (antes)
        antes();
    // Fetched once and read again on each row. From column 50 the values go to 50, 55 and 60; with
    // a one-character prefix, a SIF of more than four characters runs into the next one.
    const HostQuery::Field campo = sif.FieldByName(QStringLiteral("SIF"));
    for (sif.First(); !sif.Eof(); sif.Next(), coluna += 5)
        c.RDprint1.ImpF(linha, coluna, prefixo + campo.AsString(), fonte);
    return true;
}

} // namespace

Partes CalculaPartes(const Contexto& c, bool dosEdits, int corteConsignatario)
{
    // Blankness is tested on the trimmed text, but the edit's text is returned untrimmed. With
    // `dosEdits` false the edits are not looked at.
    auto editOuLinha = [&](const TEdit& edit, const QString& coluna) {
        return dosEdits && !frame::Trim(edit.Text).isEmpty() ? edit.Text : Coluna(c, coluna);
    };
    Partes p;
    p.consignatario = editOuLinha(c.edit_consignatario, QStringLiteral("CONSIGNATARIO"));
    // The guard matters because left(0) would empty the name, and 0 is the value for no cut. Names
    // shorter than the cut stay whole.
    if (corteConsignatario > 0)
        p.consignatario = p.consignatario.left(corteConsignatario);
    p.remetente = editOuLinha(c.edit_remetente, QStringLiteral("REMETENTE"));
    p.embarcador = editOuLinha(c.edit_embarcador, QStringLiteral("EMBARCADOR"));
    p.destino = Coluna(c, QStringLiteral("DESTINO"));
    const QDate hoje = Hoje();
    // A date of 0 in the edit counts as not given and falls back to today.
    p.data = dosEdits && c.edit_data_emissao.Date > 0 ? c.edit_data_emissao.Date
                                                      : frame::EncodeDate(hoje.year(), hoje.month(), hoje.day());
    return p;
}

void ImprimeRodape(ImpressaoItens& itens, const Corpo& corpo, const Partes& p, bool comestivel)
{
    Contexto& c = itens.contexto;
    const DescricaoRodape& d = *corpo.rodape;
    const bool relativo = d.linhaTabela > 0;
    if (relativo)
        itens.linhaAtual += corpo.avancoRodape;
    const int deslocamentoLinha = relativo ? itens.linhaAtual - d.linhaTabela : 0;

    // The configuration is read when a field needs it, once per footer.
    std::optional<bool> metodoC;
    auto comMetodoC = [&] {
        if (!metodoC)
            metodoC = MetodoC();
        return *metodoC;
    };
    // The order of the operands keeps MetodoC from being called when the table does not ask for
    // context totals. The lambda remembers its first answer, so one footer cannot mix two
    // settings.
    const bool totaisDoContexto = d.totaisDoContextoComMetodoC && comMetodoC();
    const double peso = totaisDoContexto ? c.TotalPeso : itens.peso;
    const double quantidade = totaisDoContexto ? c.TotalQuantidade : itens.quantidade;
    const frame::TPartesDataHora data = frame::DecompoeDataHora(p.data);

    for (const CampoRodape& f : d.campos) {
        // Inside this switch `continue` skips the field in the outer loop, while `break` only
        // leaves the switch and goes on to print it.
        switch (f.quando) {
        case Quando::Sempre: break;
        case Quando::Comestivel: if (!comestivel) continue; break;
        case Quando::NaoComestivel: if (comestivel) continue; break;
        case Quando::ComMetodoC: if (!comMetodoC()) continue; break;
        case Quando::SemMetodoC: if (comMetodoC()) continue; break;
        }
        const int linha = f.linha + deslocamentoLinha;
        int coluna = f.coluna;
        // Unset means ImpF is not called for the field; an empty string still is. Cases that print
        // by themselves or have nothing to print leave it unset.
        std::optional<QString> texto;
        switch (f.campo) {
        case Campo::Notas: texto = Notas(c); break;
        case Campo::Serie: texto = c.edSerie.Text; break;
        case Campo::PesoPagina:
            // The shift lines the totals up with the item columns. The Zelbo certificate has the
            // weight at 76: the edible body adds -4 and gets 72, its item weight column, and the
            // other adds 0 and keeps 76.
            coluna += corpo.deslocamentoNumerico;
            texto = FormataPeso(peso);
            break;
        case Campo::QuantidadePagina:
            coluna += corpo.deslocamentoNumerico;
            // Only 3 selects this format; other values of casasQuantidade go to FormataQuantidade.
            // 1234.5 becomes nine characters with its thousands separator and three decimals,
            // which fills the width.
            texto = d.casasQuantidade == 3
                ? frame::AlinhaDireita(frame::FormatFloat(QStringLiteral(",0.000"), quantidade), 9)
                : FormataQuantidade(quantidade, 9);
            break;
        case Campo::Graus:
            coluna += corpo.deslocamentoNumerico;
            texto = Graus(c);
            break;
        case Campo::PontoEmbarque:
            texto = Desdobramento(c, c.edtPontoEmbarque, QStringLiteral("PONTO_EMBARQUE"));
            break;
        case Campo::Marca: texto = Desdobramento(c, c.edtMarca, QStringLiteral("MARCA")); break;
        case Campo::MarcaEdit:
            if (c.CheckBox2.Checked)
                texto = c.edtMarca.Text;
            break;
        case Campo::MarcaLinha:
            if (!c.CheckBox2.Checked)
                texto = Coluna(c, QStringLiteral("MARCA"));
            break;
        case Campo::Origem:
            texto = Desdobramento(c, c.edtEstabelecimentoOrigem, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
            break;
        case Campo::OrigemSemMetodoC:
            // Three outcomes: the edit when CheckBox2 is checked; otherwise, without "METODO_C",
            // the row's establishment or, if empty, a text such as "X - S.I.F 12" from MARCA X and
            // SIF 12; with "METODO_C" nothing is printed.
            if (c.CheckBox2.Checked) {
                texto = c.edtEstabelecimentoOrigem.Text;
            } else if (!comMetodoC()) {
                const QString estabelecimento = Coluna(c, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
                texto = !estabelecimento.isEmpty() ? estabelecimento
                                                   : Coluna(c, QStringLiteral("MARCA")) + QStringLiteral(" - S.I.F ")
                                                         + Coluna(c, QStringLiteral("SIF"));
            }
            break;
        case Campo::Remetente: texto = Desdobramento(c, c.edtRemetente, QStringLiteral("REMETENTE")); break;
        // edtRemetente and edit_remetente are different edits: the first is used here while
        // CheckBox2 is checked, the second has already gone into p.remetente in CalculaPartes. The
        // shipper has the same pair.
        case Campo::RemetenteCalculado: texto = c.CheckBox2.Checked ? c.edtRemetente.Text : p.remetente; break;
        case Campo::Embarcador: texto = Desdobramento(c, c.edtEmbarcador, QStringLiteral("EMBARCADOR")); break;
        case Campo::EmbarcadorCalculado: texto = c.CheckBox2.Checked ? c.edtEmbarcador.Text : p.embarcador; break;
        case Campo::EmbarcadorPreCalculado: texto = p.embarcador; break;
        case Campo::Consignatario:
            // The table's cut applies to the edit only. Otherwise p.consignatario is used, which
            // is already cut if the layout asked CalculaPartes for it.
            texto = !c.edit_consignatario.Text.isEmpty() && d.corteConsignatario > 0
                ? c.edit_consignatario.Text.left(d.corteConsignatario)
                : Consignatario(c, p.consignatario);
            break;
        case Campo::Destino: texto = Destino(c); break;
        case Campo::TransportePlaca:
            texto = QStringLiteral("RODOVIARIO - ") + Coluna(c, QStringLiteral("PLACA_VEICULO"));
            break;
        case Campo::Rodoviario: texto = QStringLiteral("RODOVIARIO"); break;
        case Campo::MeioTransporte: texto = Coluna(c, QStringLiteral("MEIO_TRANSPORTE")); break;
        case Campo::HoraLacre:
            if (const QString hora = HoraLacre(c); !hora.isEmpty())
                texto = hora;
            break;
        case Campo::NumeroLacre: texto = Coluna(c, QStringLiteral("NUMERO_LACRE")); break;
        case Campo::Vias: texto = Vias(c); break;
        case Campo::ViasPositivas:
            if (c.edVias.Value() > 0)
                texto = Vias(c);
            break;
        case Campo::CidadeEmpresa:
            // The comma is joined before aligning, so it stays the 30th character for a city of up
            // to 29 letters.
            texto = frame::AlinhaDireita(c.Q_Empresa.FieldByName(QStringLiteral("CIDADE")).AsString()
                                             + QLatin1Char(','),
                                         30);
            break;
        case Campo::CidadeLinhaVirgula:
            texto = frame::AlinhaDireita(Coluna(c, QStringLiteral("CIDADE")) + QLatin1Char(','), 24);
            break;
        case Campo::CidadeLinha: texto = frame::AlinhaDireita(Coluna(c, QStringLiteral("CIDADE")), 24); break;
        case Campo::Dia: texto = doisDigitos(data.Dia); break;
        case Campo::Mes: texto = frame::NomeMes(uint8_t(data.Mes)); break;
        case Campo::AnoDoisDigitos: texto = doisDigitos(data.Ano % 100); break;
        case Campo::AnoQuatroDigitos: texto = QStringLiteral("%1").arg(data.Ano, 4, 10, QLatin1Char('0')); break;
        case Campo::ReabreSIF:
            c.Q_SIF.Close();
            c.Q_SIF.Open();
            break;
        case Campo::ListaSIFRotulada:
            listaSIF(c, linha, coluna + 5, QStringLiteral(" "), f.fonte,
                     [&] { c.RDprint1.ImpF(linha, coluna, QStringLiteral("S.I.F."), f.fonte); });
            break;
        case Campo::ListaSIFVirgula: listaSIF(c, linha, coluna, QStringLiteral(","), f.fonte); break;
        case Campo::ObservacaoLinha1:
        case Campo::ObservacaoLinha2: {
            const QStringList fatias = FatiasObservacaoLinha(c);
            const int i = f.campo == Campo::ObservacaoLinha1 ? 0 : 1;
            // A short observation may give one slice or none, and the missing lines are then not
            // printed.
            if (i < fatias.size())
                texto = fatias[i];
            break;
        }
        }
        if (texto)
            c.RDprint1.ImpF(linha, coluna, *texto, f.fonte);
    }

    // Done after the loop, since the fields use the offset taken at the start. It decides the line
    // where the caller's continuation mark goes; fixed footers leave linhaAtual alone.
    if (relativo)
        itens.linhaAtual += d.avancoDepois;
}

} // namespace tarok::printing::aninhado
