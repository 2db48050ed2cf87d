// The standalone Kalvor layouts on RDprint1: the window's item rows with page totals, a
// separator, the memo as observation padded with 'X' over the rest of the item area, and
// a data block of the window's edits at fixed lines.
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/MecanicaImpressao.h"
#include "printing/standalone/LayoutsAvulsos.h"

namespace tarok::printing {

namespace {

constexpr quint16 F64 = 64;
constexpr quint16 F16 = 16;
// Both the padding and the cut in imprimeFatia use this width, so a slice taken from the front is
// exactly this many characters before it is trimmed.
constexpr int LarguraObservacao = 126;

using Janela = TF_CertificadoInspecaoAvulsa;

enum class Documento { Guia, Certificado };

struct DescricaoAvulsa {
    Documento documento;
    GeometriaItens g;
    int linhasObservacao; // the observation area: lines F to F + linhasObservacao - 1
    int colunaObservacao;
    int larguraSeparador;
};

const DescricaoAvulsa Guia{Documento::Guia, {12, 15, 5, 76, 96, 9, 115}, 14, 5, 74};
const DescricaoAvulsa Certificado{Documento::Certificado, {11, 12, 9, 76, 97, 10, 110}, 12, 9, 73};

// One object serves one run: linha, the totals and ultimaLinhaItem carry the page's state from the
// rows into the breaks and the data block, and nothing sets them back for a second run. The window
// and the description are held by reference and must outlive it.
class ImpressaoAvulsa {
public:
    ImpressaoAvulsa(Janela& janela, const DescricaoAvulsa& descricao)
        : w(janela), d(descricao), r(janela.RDprint1), linha(descricao.g.linhaInicial),
          marca(janela.Edit1.Text), consignatario(janela.Edit2.Text), remetente(janela.Edit13.Text),
          embarcador(janela.Edit15.Text)
    {
    }

    void executa()
    {
        QString observacao;
        if (d.documento == Documento::Certificado)
            observacao = frame::Trim(w.Memo1.Text());
        HostQuery& q = w.Q_Certificado_Avulsa;
        q.First();
        // The fields are looked up once and read again after each Next, so they have to follow the
        // query's current row.
        const HostQuery::Field descricao = q.FieldByName(QStringLiteral("DESCRICAO"));
        const HostQuery::Field peso = q.FieldByName(QStringLiteral("PESO"));
        const HostQuery::Field volume = q.FieldByName(QStringLiteral("VOLUME"));
        const HostQuery::Field natureza = q.FieldByName(QStringLiteral("NATUREZA"));
        const GeometriaItens& g = d.g;
        while (!q.Eof()) {
            // Tested before a row is printed, so a page breaks only when another row follows: 15
            // guide rows leave the loop with a full page and no break.
            if (usadas() == g.itensPorPagina)
                quebraPagina();
            imprime(linha, g.colDescricao, descricao.AsString());
            imprime(linha, g.colPeso, FormataPeso(peso.AsFloat()));
            imprime(linha, g.colQuantidade, FormataQuantidade(volume.AsFloat(), g.larguraQuantidade));
            imprime(linha, g.colNatureza, natureza.AsString());
            // The totals must be added before Next, which moves the fields on to the following
            // row.
            totalQuantidade += volume.AsFloat();
            totalPeso += peso.AsFloat();
            q.Next();
            ultimaLinhaItem = linha;
            ++linha;
        }

        // A full page with an empty memo skips all this and goes straight to the data block. A
        // full page with memo lines is broken first, which gives the observation a page of its
        // own.
        if (!w.Memo1.Lines().isEmpty() || usadas() < g.itensPorPagina) {
            if (usadas() == g.itensPorPagina)
                quebraPagina();
            // The separator needs something above it: after a break, or when the query gave no
            // rows, linha is still the first line and none is printed.
            if (linha != g.linhaInicial) {
                imprime(linha, d.colunaObservacao, frame::RepeteCaractere(QLatin1Char('*'), d.larguraSeparador), F16);
                ++linha;
            }
        }

        if (d.documento == Documento::Guia) {
            // The label goes in before the text is sliced, so its 4 characters use up part of the
            // first slice, leaving 122 for the memo.
            observacao = frame::Trim(w.Memo1.Text());
            if (!observacao.isEmpty())
                observacao.prepend(QStringLiteral("OBS:"));
            if (usadas() < d.linhasObservacao)
                while (!observacao.isEmpty() || usadas() < d.linhasObservacao) {
                    // The loop ends only when the text is used up and the area is filled, so a
                    // long text breaks the page here and the last page is still padded to its end.
                    if (usadas() == d.linhasObservacao)
                        novaPagina();
                    imprimeFatia(observacao);
                }
        } else if (usadas() < d.linhasObservacao) {
            while (observacao.size() > 1 || usadas() < d.linhasObservacao) {
                if (usadas() == d.linhasObservacao)
                    quebraPagina();
                imprimeFatia(observacao);
            }
        }
        blocoDados();
    }

private:
    int usadas() const { return linha - d.g.linhaInicial; }

    void imprime(int l, int coluna, const QString& texto, quint16 fonte = F64) { r.ImpF(l, coluna, texto, fonte); }

    // The next 126 characters of the observation, the last ones filled up with 'X'.
    void imprimeFatia(QString& observacao)
    {
        // A text of 300 characters gives slices of 126, 126 and 48, the last with 78 'X' added; an
        // empty text gives a full line of 'X'. Each call therefore removes 126 characters and
        // moves down one line.
        if (observacao.size() < LarguraObservacao)
            observacao += frame::RepeteTexto(QStringLiteral("X"), LarguraObservacao - int(observacao.size()));
        imprime(linha, d.colunaObservacao,
                RetiraQuebrasLinhaAvulsa(w, frame::Trim(observacao.left(LarguraObservacao))));
        observacao.remove(0, LarguraObservacao);
        ++linha;
    }

    void novaPagina()
    {
        // The block prints the page's totals, so it must come before they are cleared and before
        // the printer leaves the page.
        blocoDados();
        linha = d.g.linhaInicial;
        r.NovaPagina();
        totalQuantidade = 0;
        totalPeso = 0;
    }

    // The certificate marks a broken page on the line of its most recent item.
    void quebraPagina()
    {
        if (d.documento == Documento::Certificado) {
            blocoDados();
            imprime(ultimaLinhaItem, 124, QStringLiteral("CONTINUA..."));
            linha = d.g.linhaInicial;
            r.NovaPagina();
            totalQuantidade = 0;
            totalPeso = 0;
        } else {
            novaPagina();
        }
    }

    void blocoDados()
    {
        const QDate hoje = Hoje();
        const QString dia = QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0'));
        const QString mes = frame::NomeMes(uint8_t(hoje.month()));
        const QString graus = w.Edit10.Text + QLatin1Char(' ') + w.Edit11.Text;
        const QString lacre = w.Edit6.Text + QStringLiteral(" / ") + w.Edit14.Text;
        if (d.documento == Documento::Guia) {
            imprime(27, 18, w.Edit8.Text);
            imprime(27, 58, w.Edit9.Text);
            imprime(27, 76, FormataPeso(totalPeso));
            imprime(27, 96, FormataQuantidade(totalQuantidade, 9));
            imprime(27, 122, graus);
            imprime(29, 28, w.Edit12.Text);
            imprime(29, 84, remetente);
            imprime(31, 28, QStringLiteral("CARIMBO OFICIAL"));
            imprime(31, 84, marca);
            imprime(32, 35, w.Edit14.Text);
            imprime(32, 86, embarcador);
            imprime(34, 33, w.Edit3.Text);
            imprime(34, 84, consignatario);
            imprime(35, 35, w.Edit4.Text);
            imprime(35, 84, lacre);
            imprime(37, 74, w.Edit7.Text);
            imprime(39, 72, w.Q_Empresa.FieldByName(QStringLiteral("DESCRICAO_CIDADE")).AsString());
            imprime(39, 98, dia, F16);
            imprime(39, 110, mes, F16);
            imprime(39, 128, QStringLiteral("%1").arg(hoje.year(), 4, 10, QLatin1Char('0')), F16);
            return;
        }
        imprime(24, 22, w.Edit8.Text);
        imprime(24, 52, w.Edit9.Text);
        imprime(24, 76, FormataPeso(totalPeso));
        imprime(24, 97, FormataQuantidade(totalQuantidade, 10));
        imprime(24, 116, graus);
        imprime(26, 86, remetente);
        imprime(27, 86, marca);
        imprime(28, 36, w.Edit14.Text);
        imprime(28, 86, embarcador);
        imprime(29, 29, w.Edit3.Text);
        imprime(29, 86, consignatario);
        imprime(30, 30, w.Edit4.Text);
        imprime(30, 86, lacre);
        imprime(31, 61, w.Edit7.Text);
        imprime(34, 76, dia, F16);
        imprime(34, 86, mes, F16);
        // Two digits with a leading zero, so 2005 prints as "05"; the guide prints all four.
        imprime(34, 126, QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0')), F16);
    }

    Janela& w;
    const DescricaoAvulsa& d;
    dotmatrix::TRDprint& r;
    int linha;
    int ultimaLinhaItem = 0;
    double totalQuantidade = 0;
    double totalPeso = 0;
    // Taken once, at the start.
    const QString marca;
    const QString consignatario;
    const QString remetente;
    const QString embarcador;
};

} // namespace

void ImprimeGuiaTransitoAvulsaKalvor(VariavelContextoAvulso variavel)
{
    // The pointer is dereferenced at once, so the window must exist when this is called.
    ImpressaoAvulsa(*variavel, Guia).executa();
}

void ImprimeCertificadoSanitarioAvulsoKalvor(VariavelContextoAvulso variavel)
{
    ImpressaoAvulsa(*variavel, Certificado).executa();
}

} // namespace tarok::printing
