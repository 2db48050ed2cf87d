/*
 * Records a report as pages of placed texts, together with a log of the calls that built it. Abrir
 * starts the first page, Imp and ImpF go through place onto the last page, and NovaPagina adds
 * another; the page number is simply the count of pages. Refused calls are logged too, followed by
 * an error entry from report, which then tells the handler or the message box.
 */
#include "platform/dotmatrix/TRDprint.h"
#include "platform/memory/OwnedText.h"
#include <QApplication>
#include <QMessageBox>

namespace tarok::dotmatrix {

namespace {
// One box is shared by all reports. The default shows a dialog only when a QApplication exists, as
// widgets need one, and otherwise writes a warning to the log.
TRDprint::MessageBox& messageBox()
{
    static TRDprint::MessageBox box = [](const QString& message) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, QString(), message, QMessageBox::Ok);
        else
            qWarning("%s", qPrintable(message));
    };
    return box;
}
// Inclusive limit for both line and column.
constexpr int MaxPosition = 999;
} // namespace

// With several pitch bits set the first test wins: Pitch10 | Pitch17 gives 10.
int FontSet::charactersPerInch(quint16 fontSet, int defaultCpi)
{
    if (fontSet & Pitch10) return 10;
    if (fontSet & Pitch12) return 12;
    if (fontSet & Pitch17) return 17;
    if (fontSet & Pitch20) return 20;
    if (fontSet & Pitch5) return 5;
    return defaultCpi;
}

TRDprint::TRDprint(QString name, int lineCount, int columnCount, int defaultCpi)
    : m_name(std::move(name)), m_lineCount(lineCount), m_columnCount(columnCount), m_defaultCpi(defaultCpi)
{
}

// Replaces the box for every report; it must be callable, since report invokes it without a test.
void TRDprint::setMessageBox(MessageBox box)
{
    messageBox() = std::move(box);
}

void TRDprint::logProperty(const char* name, int value)
{
    ReportCall call;
    call.kind = ReportCall::Kind::Property;
    // 0 until the first Abrir, as there are no pages yet.
    call.page = pageNumber();
    call.text = QString::fromLatin1(name);
    call.value = value;
    call.accepted = true;
    m_calls.push_back(call);
}

void TRDprint::setTamanhoQteLinhas(int lines)
{
    m_lineCount = lines;
    // The current page takes the new size as well; earlier pages keep the grid they were started
    // with.
    if (!m_pages.empty()) m_pages.back().lineCount = lines;
    logProperty("TamanhoQteLinhas", lines);
}

void TRDprint::setTamanhoQteColunas(int columns)
{
    m_columnCount = columns;
    if (!m_pages.empty()) m_pages.back().columnCount = columns;
    logProperty("TamanhoQteColunas", columns);
}

void TRDprint::setPrimeiraOpcaoPagina(quint8 value)
{
    m_firstOption = value;
    logProperty("PrimeiraOpcaoPagina", value);
}

void TRDprint::setSegundaOpcaoPagina(quint8 value)
{
    m_secondOption = value;
    logProperty("SegundaOpcaoPagina", value);
}

ReportPage TRDprint::freshPage() const
{
    ReportPage page;
    page.lineCount = m_lineCount;
    page.columnCount = m_columnCount;
    return page;
}

void TRDprint::Abrir()
{
    // Clearing the log also drops property writes made before opening, but their values live on in
    // the members and shape the first page.
    m_pages.clear();
    m_calls.clear();
    m_pages.push_back(freshPage());
    m_open = true;
}

void TRDprint::Fechar()
{
    m_open = false;
}

void TRDprint::report(const QString& refusal)
{
    // The report and its error event are the caller's: what they keep outlives the code that
    // refused (a shared object unloaded).
    const QString message = memory::ownedText(refusal);
    ReportCall call;
    call.kind = ReportCall::Kind::Error;
    call.page = pageNumber();
    call.text = message;
    // Logged before the handler runs, so a handler reading calls() finds its own error there.
    m_calls.push_back(call);
    if (OnErro)
        OnErro(*this, message);
    else
        messageBox()(message);
}

// Logs the call whether or not it is accepted, then refuses a closed report before looking at the
// position.
bool TRDprint::place(int linha, int coluna, const QString& recebido, quint16 fonte, bool defaultFont)
{
    // Taken into memory of the report's own once: its pages outlive the code that printed them
    // (a shared object unloaded).
    const QString texto = memory::ownedText(recebido);
    ReportCall call;
    call.kind = ReportCall::Kind::Text;
    call.page = pageNumber();
    call.line = linha;
    call.column = coluna;
    call.text = texto;
    call.fontSet = fonte;
    call.defaultFont = defaultFont;
    if (!m_open) {
        m_calls.push_back(call);
        report(QStringLiteral("Erro #06 - (IMP/IMPF) Relatório não foi aberto..."));
        return false;
    }
    // A line past the line count is accepted: only the grid's hard limits and the
    // column count refuse.
    const bool valid = linha >= 1 && linha <= MaxPosition && coluna >= 1 && coluna <= MaxPosition
        && coluna <= m_columnCount;
    call.accepted = valid;
    m_calls.push_back(call);
    if (!valid) {
        report(QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2").arg(linha).arg(coluna));
        return false;
    }
    // An open report has at least the page Abrir pushed, so back() is valid here.
    m_pages.back().texts.push_back(PlacedText{linha, coluna, texto, fonte});
    return true;
}

// The colour argument is accepted but has no effect on the page or the log.
bool TRDprint::ImpF(int linha, int coluna, const QString& texto, quint16 fonte, quint32)
{
    return place(linha, coluna, texto, fonte, false);
}

bool TRDprint::Imp(int linha, int coluna, const QString& texto, quint32)
{
    // Font set 0 has no pitch bit, so charactersPerInch falls back to the default pitch.
    return place(linha, coluna, texto, 0, true);
}

// Returns the new page's number, or -1 when the report is not open.
int TRDprint::NovaPagina()
{
    if (!m_open) {
        ReportCall call;
        call.kind = ReportCall::Kind::NewPage;
        call.page = pageNumber();
        m_calls.push_back(call);
        report(QStringLiteral("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."));
        return -1;
    }
    m_pages.push_back(freshPage());
    ReportCall call;
    call.kind = ReportCall::Kind::NewPage;
    call.page = pageNumber();
    call.accepted = true;
    m_calls.push_back(call);
    // The page is already in place, so the handler can print a heading on it. The number returned
    // is read afterwards and counts pages the handler added.
    if (OnNovaPagina)
        OnNovaPagina(*this, pageNumber());
    return pageNumber();
}

} // namespace tarok::dotmatrix
