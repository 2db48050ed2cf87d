// The Vostri and Vostri-para sanitary certificates and the Vostri, Pravune and
// Vostri-para transit guides: the shared procedure with a second page option of 3.
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/TextosCliente.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/midsize/ProcedimentoMedio.h"

namespace tarok::printing {

using namespace medio;

namespace {

constexpr int F64 = 64;
constexpr int F16 = 16;

// This layout prints on RDprint1, the other four here on RDprint2. The member pointer and the
// setSegundaOpcaoPagina call in the layout must name the same printer, or the option is set on one
// that this run does not use.
const ConstantesMedias CertificadoVostri{&Contexto::RDprint1, 15, 10, 6, 68, 15, 92, 10, 110,
                                         "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64,
                                         QStringLiteral("CONTINUA..."), 124, 0, F64, 73, 6, F16};
const ConstantesMedias CertificadoVostriPara{&Contexto::RDprint2, 15, 14, 4, 66, 15, 85, 10, 108,
                                             "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64,
                                             QStringLiteral("CONTINUA..."), 122, 0, F64, 73, 4, F16};
// The three guides give no mark text, so their page breaks carry no CONTINUA... mark, and their
// filler is 74 asterisks against the certificates' 73.
const ConstantesMedias GuiaVostri{&Contexto::RDprint2, 15, 10, 6, 70, 15, 90, 9, 110,
                                  "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64, {}, 0, 0, F64, 74, 6, F16};
const ConstantesMedias GuiaPravune{&Contexto::RDprint2, 14, 10, 6, 70, 15, 90, 9, 110,
                                   "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64, {}, 0, 0, F64, 74, 6, F16};
const ConstantesMedias GuiaVostriPara{&Contexto::RDprint2, 15, 14, 4, 66, 15, 85, 9, 108,
                                      "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64, {}, 0, 0, F64, 74, 4, F16};

QString temperatura(const Contexto& c)
{
    return QStringLiteral("Temp.: ") + Graus(c);
}

// The Vostri forms' mark line.
QString marcaSif(const Contexto& c)
{
    // The label is fixed text, so it prints even when either column is empty.
    return Campo(c, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + Campo(c, "SIF_EMPRESA");
}

QString comSifEmpresa(const Contexto& c, const QString& texto)
{
    // Reads the row the cursor is on when called. The certificates call it right after First,
    // which fixes the first row's number; the Vostri and Vostri-para guides call it inside the
    // data block, so there it follows the cursor.
    return Campo(c, "SIF_EMPRESA") + QStringLiteral(" - ") + texto;
}

// --- Sanitary certificates ---------------------------------------------------

// Sender and shipper carry the first row's SIF_EMPRESA; the shipper's column is REMETENTE.
Inicio inicioCertificado(Contexto& c)
{
    // A typed consignee is trimmed. DoPedido builds one string from the memo and the order's text
    // and leaves Memo1 as it is, so the certificates have nothing to restore.
    Inicio i = LeInicio(c, {.colunaEmbarcador = "REMETENTE",
                            .consignatarioAparado = true,
                            .observacao = RegraInicio::Observacao::DoPedido});
    // The prefix is added after LeInicio has chosen between edit and column, so a typed name gets
    // it too. A text that Split puts in its place prints without it.
    i.remetente = comSifEmpresa(c, i.remetente);
    i.embarcador = comSifEmpresa(c, i.embarcador);
    return i;
}

} // namespace

void ImprimeCertificadoSanitarioVostri(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.RDprint1.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    const Inicio inicio = inicioCertificado(c);

    ImpressaoMedia m(c, CertificadoVostri);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(25, 22, Campo(c, "NOTAS"));
        m.imp(25, 52, c.edSerie.Text);
        // Weight and quantity wait for the closing block, when the item sums are complete; blocks
        // printed in earlier phases leave both places blank.
        if (m.fase == Fase::Fechamento) {
            m.imp(25, 68, FormataPeso(m.totalPeso()));
            m.imp(25, 92, FormataQuantidade(m.totalQuantidade(), 10));
        }
        m.imp(27, 90, Split(c, c.edtRemetente, inicio.remetente));
        m.imp(28, 28, Split(c, c.edtMarca, marcaSif(c)));
        m.imp(28, 90, DiversosOu(c, inicio.consignatario));
        m.imp(29, 35, Split(c, c.edtEstabelecimentoOrigem, Campo(c, "ESTABELECIMENTO_ORIGEM")));
        m.imp(29, 90, Split(c, c.edtEmbarcador, inicio.embarcador));
        m.imp(30, 52, Campo(c, "PLACA_VEICULO"));
        m.imp(30, 90, DestinoOuDiversos(c));
        m.impSeHouver(31, 35, HoraLacre(c));
        m.imp(31, 90, Campo(c, "NUMERO_LACRE"));
        if (c.edVias.Value() > 0)
            m.imp(33, 71, Vias(c), FontePadrao);
        m.imp(35, 54, Primeiros(Split(c, c.edtPontoEmbarque, Campo(c, "PONTO_EMBARQUE")), 21), F16);
        m.impData(35, inicio.emissao, 92, 102, 132, 2, F16);
    };
    m.imprimeItens();
    m.enchimento(!c.Memo1.Lines().isEmpty());
    // The length is measured without the space LeInicio puts between the two texts: memo A and
    // order text B measure 2 and print as "A B", while A alone measures 1 and is skipped. The test
    // is needed because fatiasAteOFim prints one line even for an empty text.
    const QString medido = frame::Trim(c.Memo1.Text())
        + frame::Trim(c.Q_Pedidos.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO")).AsString());
    if (medido.size() > 1)
        m.fatiasAteOFim(inicio.observacao, 6, F64);
    // impAqui prints at the current position, after any observation lines, so the form line of the
    // temperature varies with the length of the text.
    m.impAqui(6, temperatura(c));
    m.fechamento();
}

void ImprimeCertificadoSanitarioVostriPara(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.RDprint2.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    const Inicio inicio = inicioCertificado(c);

    ImpressaoMedia m(c, CertificadoVostriPara);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(30, 23, Campo(c, "NOTAS"));
        m.imp(30, 53, c.edSerie.Text);
        m.imp(30, 66, FormataPeso(m.totalPeso()));
        m.imp(30, 85, FormataQuantidade(m.totalQuantidade(), 10));
        m.imp(32, 88, Split(c, c.edtRemetente, inicio.remetente));
        m.imp(33, 88, DiversosOu(c, inicio.consignatario));
        m.imp(34, 36, Split(c, c.edtEstabelecimentoOrigem, Campo(c, "ESTABELECIMENTO_ORIGEM")));
        m.imp(34, 88, Split(c, c.edtEmbarcador, inicio.embarcador));
        m.imp(35, 50, Campo(c, "PLACA_VEICULO"));
        m.imp(35, 88, DestinoOuDiversos(c));
        m.impSeHouver(36, 35, HoraLacre(c));
        m.imp(36, 88, Campo(c, "NUMERO_LACRE"));
        m.impData(40, inicio.emissao, 75, 98, 125, 4, F16);
    };
    m.imprimeItens();
    m.enchimento(!inicio.observacao.isEmpty());
    // fatias returns the number of lines it printed, and 3 means a text longer than 252
    // characters. The bare Graus value then takes a line of its own before the labelled
    // temperature; with fewer lines just the labelled one prints.
    if (m.fatias(int(inicio.observacao.size()), inicio.observacao, 126, 3, 4, F64) == 3) {
        m.impAqui(4, Graus(c));
        m.avanca();
    }
    m.impAqui(4, temperatura(c));
    m.fechamento();
}

// --- Transit guides ------------------------------------------------------------

namespace {

// The Vostri and Vostri-para guides' start.
Inicio inicioGuia(Contexto& c)
{
    // EstendeMemo changes Memo1 itself and the old text is kept in memoGuardado; the caller has to
    // write it back once the guide is printed.
    return LeInicio(c, {.observacao = RegraInicio::Observacao::EstendeMemo});
}

void corpoGuia(ImpressaoMedia& m, int colRotulo, int colTexto, int fonte,
               const std::function<QString(const QString&)>& formata)
{
    // The memo must already be extended when this runs, because its lines are what linhasMemo
    // prints. Memo1 is only read here, so restoring it is left to the caller.
    m.imprimeItens();
    const QStringList linhas = m.c.Memo1.Lines();
    // An empty memo lets the filler be skipped on a full page, and linhasMemo then prints nothing,
    // not even the OBS: label.
    m.enchimento(!linhas.isEmpty());
    m.linhasMemo(linhas, colRotulo, colTexto, fonte, formata);
    m.fechamento();
}

QString justifica72(const QString& linha)
{
    return frame::JustificaLinha(linha, 72);
}

} // namespace

void ImprimeGuiaTransitoVostri(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.RDprint2.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    const Inicio inicio = inicioGuia(c);

    ImpressaoMedia m(c, GuiaVostri);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(25, 22, Campo(c, "NOTAS"));
        m.imp(25, 52, c.edSerie.Text);
        m.imp(25, 70, FormataPeso(m.totalPeso()));
        m.imp(25, 90, FormataQuantidade(m.totalQuantidade(), 9));
        m.imp(25, 110, temperatura(c));
        m.imp(27, 90, Split(c, c.edtRemetente, comSifEmpresa(c, inicio.remetente)));
        m.imp(28, 25, Split(c, c.edtMarca, marcaSif(c)));
        m.imp(28, 90, DiversosOu(c, inicio.consignatario));
        m.imp(29, 35, Split(c, c.edtEstabelecimentoOrigem, Campo(c, "ESTABELECIMENTO_ORIGEM")));
        m.imp(29, 90, Split(c, c.edtEmbarcador, comSifEmpresa(c, inicio.embarcador)));
        m.imp(30, 50, Campo(c, "PLACA_VEICULO"));
        m.imp(30, 90, DestinoOuDiversos(c));
        m.impSeHouver(31, 35, HoraLacre(c));
        m.imp(31, 90, LacreComSif(c));
        m.imp(35, 54, Primeiros(Split(c, c.edtPontoEmbarque, Campo(c, "PONTO_EMBARQUE")), 21), F16);
        m.impData(35, inicio.emissao, 91, 103, 132, 2, F16);
    };
    corpoGuia(m, 6, 12, F64, justifica72);
    c.Memo1.setText(inicio.memoGuardado);
}

void ImprimeGuiaTransitoPravune(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.RDprint2.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    // This guide does not go through LeInicio: the consignee comes from the column and not from
    // its edit, and a typed emission date is not consulted.
    const QString consignatario = Campo(c, "CONSIGNATARIO");
    const QString guardado = EstendeMemo(c);
    // With false the billing query just decides the case: a returned row gives the report's
    // DATA_EMISSAO, while no row or a failed query gives today.
    const QDate emissao = DataFaturamento(c, false);
    const TextosCliente textos = TextosCliente::carrega();
    // The transfer split applies to an element only when its edit holds a text.
    auto split = [&](const TEdit& edit, const QString& valor) {
        // The shared Split prints an empty edit as empty, whereas this one falls back to valor.
        // With the box ticked and edtMarca empty, TextoMarcaPlanta is printed.
        return c.CheckBox2.Checked && !edit.Text.isEmpty() ? edit.Text : valor;
    };

    ImpressaoMedia m(c, GuiaPravune);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(24, 25, Campo(c, "NOTAS"));
        m.imp(24, 52, c.edSerie.Text);
        m.imp(24, 70, FormataPeso(m.totalPeso()));
        m.imp(24, 90, FormataQuantidade(m.totalQuantidade(), 9));
        m.imp(24, 110, temperatura(c));
        m.imp(27, 31, Primeiros(split(c.edtPontoEmbarque, Campo(c, "PONTO_EMBARQUE")), 21));
        m.imp(27, 90, split(c.edtRemetente, Campo(c, "REMETENTE")));
        m.imp(28, 25, split(c.edtMarca, textos.TextoMarcaPlanta));
        m.imp(28, 90, DiversosOu(c, consignatario));
        m.imp(29, 35, split(c.edtEstabelecimentoOrigem, Campo(c, "ESTABELECIMENTO_ORIGEM")));
        m.imp(29, 90, split(c.edtEmbarcador, Campo(c, "EMBARCADOR")));
        m.imp(30, 50, Campo(c, "PLACA_VEICULO"));
        m.imp(30, 90, DestinoOuDiversos(c));
        m.impSeHouver(31, 39, HoraLacre(c));
        m.imp(31, 90, LacreComSif(c));
        m.imp(32, 80, c.edVias.text());
        m.imp(35, 33, frame::AlinhaDireita(c.Q_Empresa.FieldByName(QStringLiteral("CIDADE")).AsString(), 30), F16);
        m.impData(35, emissao, 88, 99, 126, 2, F16);
    };
    // Lines are cut here instead of justified: an 80-character line loses its last 8 characters.
    corpoGuia(m, 6, 12, F64, [](const QString& l) { return l.left(72); });
    c.Memo1.setText(guardado);
}

void ImprimeGuiaTransitoVostriPara(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.RDprint2.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    const Inicio inicio = inicioGuia(c);

    ImpressaoMedia m(c, GuiaVostriPara);
    m.blocoDados = [&](ImpressaoMedia& m) {
        // A block printed during the observation has the notes at column 27 and the series at 50;
        // in the other phases they stand at 23 and 53.
        const bool naObservacao = m.fase == Fase::Observacao;
        m.imp(30, naObservacao ? 27 : 23, Campo(c, "NOTAS"));
        m.imp(30, naObservacao ? 50 : 53, c.edSerie.Text);
        m.imp(30, 66, FormataPeso(m.totalPeso()));
        m.imp(30, 85, FormataQuantidade(m.totalQuantidade(), 10));
        m.imp(30, 108, temperatura(c));
        m.imp(32, 88, Split(c, c.edtRemetente, comSifEmpresa(c, inicio.remetente)));
        m.imp(33, 88, DiversosOu(c, inicio.consignatario));
        m.imp(34, 90, Split(c, c.edtEmbarcador, comSifEmpresa(c, inicio.embarcador)));
        m.imp(35, 50, Campo(c, "PLACA_VEICULO"));
        m.imp(35, 88, DestinoOuDiversos(c));
        m.impSeHouver(36, 35, HoraLacre(c));
        m.imp(36, 88, LacreComSif(c));
        m.impData(40, inicio.emissao, 75, 98, 125, 4, F16);
    };
    // The text column lies six past the label's, as with 6 and 12 in the other guides, which
    // leaves room for the four characters of OBS: in front of the text.
    corpoGuia(m, 4, 10, F16, justifica72);
    // The saved text goes back trimmed, so blanks around it are gone after printing; the other two
    // guides restore it as it was.
    c.Memo1.setText(frame::Trim(inicio.memoGuardado));
}

} // namespace tarok::printing
