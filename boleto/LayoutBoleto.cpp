/*
 * Gives slip layouts a common base: an A4 report, an index from component names to its elements,
 * and helpers that draw into its bands. A layout adds its labels, memos, images and rulings first,
 * and Indexar then records where the named ones lie. From there Componente hands out the elements
 * themselves, so a change to one shows in the report. Two helpers deal with fit: LinhasQueCabem
 * counts the lines a memo can hold, and TextosAcimaDasRegras limits texts that a ruling crosses.
 */
#include "boleto/LayoutBoleto.h"
#include "boleto/LogoBanco.h"
#include "platform/report/ReportPainter.h"
#include <stdexcept>

namespace tarok::boleto {

using namespace report;

TLayoutBoleto::TLayoutBoleto()
{
    // A4 portrait at 96 units an inch; the bands sit 38 from the left and 19 from the top.
    m_relatorio.setPaperSize(QPageSize::A4);
    m_relatorio.setOrientation(QPageLayout::Portrait);
    m_relatorio.setMargins(QMarginsF(38, 19, 38, 19));
    m_relatorio.printIfEmpty = true;
}

TLayoutBoleto::~TLayoutBoleto() = default;

void TLayoutBoleto::Indexar()
{
    // The index keeps pointers to the bands' elements, not copies, so it must be rebuilt if the
    // elements move. Unnamed ones, such as the rulings, are left out; where a name repeats, the
    // last one inserted wins.
    m_indice.clear();
    for (Band& b : m_relatorio.bands())
        for (Element& e : b.elements())
            if (!e.name.isEmpty())
                m_indice.insert(e.name, &e);
}

Element& TLayoutBoleto::Componente(const QString& nome)
{
    // A lookup with find leaves the index as it is; operator[] would insert a null pointer for an
    // unknown name.
    auto it = m_indice.find(nome);
    if (it == m_indice.end())
        throw std::out_of_range("TLayoutBoleto::Componente: " + Nome().toStdString() + " has no component "
                                + nome.toStdString());
    return **it;
}

const Element& TLayoutBoleto::Componente(const QString& nome) const
{
    // Casting const away is harmless here because the lookup changes nothing; both forms share one
    // search and one exception.
    return const_cast<TLayoutBoleto*>(this)->Componente(nome);
}

QStringList TLayoutBoleto::LinhasInstrucoes() const
{
    const QString texto = Componente(QStringLiteral("txtInstrucoes3")).text;
    // Splitting an empty text would give a list with one empty line, so no instructions must be
    // answered with an empty list.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

QString TLayoutBoleto::Sufixo(Faixa f)
{
    // The suffix closes a component's name, which tells equal fields of different bands apart:
    // "txtInstrucoes3" belongs to the compensation form.
    switch (f) {
    case Faixa::Recibo: return {};
    case Faixa::Registro: return QStringLiteral("2");
    case Faixa::Compensacao: return QStringLiteral("3");
    case Faixa::Entrega: return QStringLiteral("Entrega");
    }
    return {};
}

QString TLayoutBoleto::NomeBanda(Faixa f)
{
    switch (f) {
    case Faixa::Recibo: return QStringLiteral("QRSubDetail1");
    case Faixa::Registro: return QStringLiteral("QRFichaRegistro");
    case Faixa::Compensacao: return QStringLiteral("bandDetalhe");
    case Faixa::Entrega: return QStringLiteral("QRBandComprovanteEntrega");
    }
    return {};
}

namespace desenho {

double Pontos(double pixels)
{
    // An inch is 72 points or 96 pixels, so a 12-pixel font becomes 9 points.
    return pixels * 72.0 / 96.0;
}

Element& Rotulo(Band& b, const QString& nome, double x, double y, double w, double h, double px, Alignment a,
                bool negrito, const QString& texto)
{
    Element e;
    e.name = nome;
    e.kind = ElementKind::Label;
    e.geometry = QRectF(x, y, w, h);
    e.alignment = a;
    // At its designed size where the box holds the font's full height; smaller only where it
    // would not, so that the text stays whole inside its box whichever font stands in for Arial.
    e.font = Font{QStringLiteral("Arial"), Pontos(px), negrito, true};
    e.text = texto;
    e.transparent = false; // labels paint white under their text
    return b.add(std::move(e));
}

Element& Memo(Band& b, const QString& nome, double x, double y, double w, double h, double px, const QString& texto)
{
    Element& e = Rotulo(b, nome, x, y, w, h, px, Alignment::Left, false, texto);
    // Rotulo returns the element already stored in the band, so changing its kind here changes the
    // one that prints.
    e.kind = ElementKind::Memo;
    return e;
}

namespace {
// Rulings draw over the labels, as the framed boxes of the design do.
constexpr int kZRegras = 10;
}

void RegraH(Band& b, double x, double y, double w)
{
    Element e;
    e.kind = ElementKind::Shape;
    e.shape = ShapeKind::Rectangle;
    e.geometry = QRectF(x, y, w, 2);
    e.frames = FrameTop;
    e.z = kZRegras;
    b.add(std::move(e));
}

void RegraV(Band& b, double x, double y, double h)
{
    Element e;
    e.kind = ElementKind::Shape;
    e.shape = ShapeKind::Rectangle;
    e.geometry = QRectF(x, y, 1, h);
    e.frames = FrameRight;
    e.z = kZRegras;
    b.add(std::move(e));
}

void LinhaCorte(Band& b, double y)
{
    Element e;
    e.kind = ElementKind::Shape;
    e.shape = ShapeKind::HorizontalLine;
    // A4 is about 794 pixels wide at 96 an inch; less the two margins of 38, that leaves 718, the
    // full width between them.
    e.geometry = QRectF(0, y, 718, 0);
    e.dotted = true;
    b.add(std::move(e));
}

qsizetype LinhasQueCabem(const Element& memo, const QStringList& linhas)
{
    // Laid out as the painter lays the memo out: a line that wraps takes its two rows.
    RenderedItem item;
    // The box is moved to the origin, so its bottom equals its height and the text's bottom
    // compares with it directly.
    item.rect = QRectF(QPointF(0, 0), memo.geometry.size());
    item.alignment = memo.alignment;
    item.font = memo.font;
    item.wrap = true;
    qsizetype n = 0;
    for (; n < linhas.size(); ++n) {
        const QString anterior = item.text;
        // The text grows by one line per turn and is measured as a whole, since wrapping makes the
        // height depend on more than the number of lines.
        item.text = n == 0 ? linhas[0] : anterior + QLatin1Char('\n') + linhas[n];
        // The 0.01 absorbs rounding in the measured height. Counting stops at the first line that
        // does not fit, even if a later one is shorter; the result is 0 when the first is already
        // too tall.
        if (textBounds(item).bottom() > item.rect.bottom() + 0.01)
            break;
    }
    return n;
}

void TextosAcimaDasRegras(Band& b)
{
    auto regra = [](const Element& e) {
        // Only horizontal rulings and cut lines count; RegraV frames the right side and so is
        // passed over. They must already be in the band when this runs.
        return e.kind == ElementKind::Shape
            && ((e.shape == ShapeKind::Rectangle && e.frames == FrameTop) || e.shape == ShapeKind::HorizontalLine);
    };
    QList<QRectF> regras;
    for (const Element& e : b.elements())
        if (regra(e))
            regras.append(e.geometry);
    for (Element& e : b.elements()) {
        if (e.kind != ElementKind::Label && e.kind != ElementKind::Memo)
            continue;
        const QRectF& g = e.geometry;
        double acima = g.height();
        // The strict comparisons leave out a ruling that merely touches an edge of the box. The
        // nearest one decides: a box from 100 to 120 crossed at 112 and 116 keeps a height of 12.
        for (const QRectF& r : regras)
            if (r.top() > g.top() && r.top() < g.bottom() && r.right() > g.left() && r.left() < g.right())
                acima = qMin(acima, r.top() - g.top());
        // Written for every text, so a second call after a change of geometry also clears a limit
        // that no longer applies.
        e.font.roomHeight = acima < g.height() ? acima : 0;
    }
}

Element& Imagem(Band& b, const QString& nome, double x, double y, double w, double h, const QImage& figura,
                bool esticar)
{
    Element e;
    e.name = nome;
    e.kind = ElementKind::Image;
    e.geometry = QRectF(x, y, w, h);
    e.picture = figura;
    e.stretch = esticar;
    e.z = -1; // beneath the bank-name label until the logo step brings the bank's own forward
    return b.add(std::move(e));
}

} // namespace desenho

} // namespace tarok::boleto
