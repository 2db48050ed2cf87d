#pragma once
#include "platform/dotmatrix/ReportCall.h"
#include "platform/dotmatrix/ReportPage.h"
#include <QString>
#include <functional>
#include <vector>

namespace tarok::dotmatrix {

// The dot-matrix report component: a report the host opens and closes, into which a
// layout places texts at a line and column of a character grid and starts pages.
// Nothing is ever raised to the caller: refusals go to the error event, or to the
// message box when no handler is assigned.
class TRDprint {
public:
    static constexpr quint32 CorPadrao = 0x1FFFFFFF;

    TRDprint(QString name, int lineCount, int columnCount, int defaultCpi);
    TRDprint(const TRDprint&) = delete;
    TRDprint& operator=(const TRDprint&) = delete;

    QString name() const { return m_name; }

    // Page properties; writes are logged. The grid of later pages follows them.
    int TamanhoQteLinhas() const { return m_lineCount; }
    void setTamanhoQteLinhas(int lines);
    int TamanhoQteColunas() const { return m_columnCount; }
    void setTamanhoQteColunas(int columns);
    quint8 PrimeiraOpcaoPagina() const { return m_firstOption; }
    void setPrimeiraOpcaoPagina(quint8 value);
    quint8 SegundaOpcaoPagina() const { return m_secondOption; }
    void setSegundaOpcaoPagina(quint8 value);
    int defaultCpi() const { return m_defaultCpi; }

    // Host side: open starts a fresh report on page 1; close ends it (pages are kept
    // for rendering until the next open).
    void Abrir();
    void Fechar();
    bool isOpen() const { return m_open; }

    bool ImpF(int linha, int coluna, const QString& texto, quint16 fonte, quint32 cor = CorPadrao);
    bool Imp(int linha, int coluna, const QString& texto, quint32 cor = CorPadrao);
    int NovaPagina();

    // Events: the error event receives every refusal; the page event runs after a new page starts.
    std::function<void(TRDprint& sender, const QString& message)> OnErro;
    std::function<void(TRDprint& sender, int pagina)> OnNovaPagina;

    // Where a refusal goes when OnErro is not assigned (an error box with an OK button).
    using MessageBox = std::function<void(const QString& message)>;
    static void setMessageBox(MessageBox box);

    const std::vector<ReportPage>& pages() const { return m_pages; }
    const std::vector<ReportCall>& calls() const { return m_calls; }
    int pageNumber() const { return static_cast<int>(m_pages.size()); }

private:
    bool place(int linha, int coluna, const QString& texto, quint16 fonte, bool defaultFont);
    void report(const QString& message);
    void logProperty(const char* name, int value);
    ReportPage freshPage() const;

    QString m_name;
    int m_lineCount;
    int m_columnCount;
    int m_defaultCpi;
    quint8 m_firstOption = 0;
    quint8 m_secondOption = 0;
    bool m_open = false;
    std::vector<ReportPage> m_pages;
    std::vector<ReportCall> m_calls;
};

} // namespace tarok::dotmatrix
