#pragma once
// What the four slip layouts share: the page of four bands on the report stand-in, the
// components found by name, and the layout's own printer.
#include "platform/report/Report.h"
#include <QHash>
#include <QStringList>

namespace tarok::boleto {

// The band suffixes of the shared grid: payer's receipt, registration form, compensation form.
enum class Faixa { Recibo, Registro, Compensacao, Entrega };

class TLayoutBoleto {
public:
    TLayoutBoleto(const TLayoutBoleto&) = delete;
    TLayoutBoleto& operator=(const TLayoutBoleto&) = delete;
    virtual ~TLayoutBoleto();

    // The layout's name ("TBoleto", "TBoleto104", ...).
    virtual QString Nome() const = 0;

    report::Report& Relatorio() { return m_relatorio; }
    const report::Report& Relatorio() const { return m_relatorio; }

    // A component by name, in any band; std::out_of_range for a name the layout lacks.
    report::Element& Componente(const QString& nome);
    const report::Element& Componente(const QString& nome) const;
    bool Tem(const QString& nome) const { return m_indice.contains(nome); }
    report::Band& Banda(const QString& nome) { return m_relatorio.bandNamed(nome); }

    // The lines of the compensation form's instruction memo (every band holds the same).
    QStringList LinhasInstrucoes() const;

    // The printer the layout prints on; empty for the system's default.
    QString Impressora;
    // Instruction lines the fill had no room for: the most that any band's box left out.
    int InstrucoesOmitidas = 0;

    // The band of a grid component: "" / "2" / "3" / "Entrega".
    static QString Sufixo(Faixa f);
    static QString NomeBanda(Faixa f);

protected:
    TLayoutBoleto();
    // Builds the index of the components once the design is complete.
    void Indexar();

private:
    report::Report m_relatorio;
    QHash<QString, report::Element*> m_indice;
};

// Design helpers for the layouts' constructors: positions in pixels at 96 per inch, font
// heights in pixels as designed (the fill sets some in points).
namespace desenho {

double Pontos(double pixels);
report::Element& Rotulo(report::Band& b, const QString& nome, double x, double y, double w, double h,
                        double px, report::Alignment a, bool negrito, const QString& texto);
report::Element& Memo(report::Band& b, const QString& nome, double x, double y, double w, double h,
                      double px, const QString& texto);
// A horizontal rule: a 2-pixel-high box with a top frame. A vertical rule: a 1-pixel-wide box
// with a right frame.
void RegraH(report::Band& b, double x, double y, double w);
void RegraV(report::Band& b, double x, double y, double h);
void LinhaCorte(report::Band& b, double y);
report::Element& Imagem(report::Band& b, const QString& nome, double x, double y, double w, double h,
                        const QImage& figura, bool esticar);
// How many of the lines, from the first, the memo's box holds whole in its height.
qsizetype LinhasQueCabem(const report::Element& memo, const QStringList& linhas);
// Each text whose box reaches across a ruling under its top fits the room above that
// ruling: its descent stays above the line.
void TextosAcimaDasRegras(report::Band& b);

} // namespace desenho

} // namespace tarok::boleto
