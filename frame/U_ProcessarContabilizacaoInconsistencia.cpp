/*
 * Lists recorded accounting inconsistencies in a read-only grid and prints them. The constructor
 * builds the widgets, opens Q_Inconsistencia and copies its rows into m_model; the grid shows that
 * copy until refreshGrid runs again, as it does on each show. Printing reads the query through
 * rows(), not the grid. Both walks move the query's one cursor, so each puts it on a row again
 * afterwards. FormCreate fills the company and period texts that RelatorioBeforePrint copies to
 * the report, so it has to run before printing.
 */
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include "frame/U_TAROK.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Printer.h"
#include <QHeaderView>

namespace tarok::frame {

// A QPointer turns null by itself when the window is deleted, so testing it tells whether the
// window still exists.
QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

struct Column {
    const char* caption;
    const char* field;
    int width; // 0: the rest
};

// DESCRICAO is the query's alias for the first 250 characters of descricao_erro; rows() takes the
// full DESCRICAO_ERRO for the report. The column with width 0 has to stay last, since the
// stretched last section is what gives it its room.
const Column kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 76}, {"Data", "DATA", 74}, {"Chave", "CHAVE", 69},
    {"Espécie", "ESPECIE", 126}, {"Documento", "DOCUMENTO", 146}, {"Descrição", "DESCRICAO", 0},
};

// A field's value as the grid shows it: dates in the library's short date format.
QString cellText(db::Field& field)
{
    if (field.IsNull())
        return QString();
    if (field.DataType() == db::FieldType::DateTime)
        return DateTimeToStr(field.AsDateTime());
    return VarToStr(field.Value());
}

// An invalid QVariant stands for a null date, which keeps "no date" apart from a date value in the
// report's rows.
QVariant dateValue(db::Field& field)
{
    return field.IsNull() ? QVariant() : QVariant(field.AsDateTime());
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    ToolBar1->addSeparator();
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Imprime->setFixedSize(65, 26);
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        ui::Application::guard([this] { B_ImprimeClick(B_Imprime); });
    });

    m_model = new QStandardItemModel(0, int(std::size(kColumns)), this);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        auto* header = new QStandardItem(QString::fromUtf8(kColumns[c].caption));
        header->setTextAlignment(Qt::AlignCenter);
        m_model->setHorizontalHeaderItem(c, header);
    }
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(m_model);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    // This has to follow setModel: the header has no sections to resize until the model supplies
    // its columns.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        if (kColumns[c].width)
            cxGrid1->setColumnWidth(c, kColumns[c].width);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1Footer = new QLabel(this);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    clientLayout()->addWidget(cxGrid1, 1);
    clientLayout()->addWidget(cxGrid1Footer);

    // Open as soon as the window exists, as its resource has it.
    Q_Inconsistencia = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    Q_Inconsistencia->setSQL({QStringLiteral("select i.*,"),
                              QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                              QStringLiteral("  from tarok_fis.inconsistencia_contabilizacao i"),
                              QStringLiteral("order by i.data,"),
                              QStringLiteral("         i.especie")});
    Q_Inconsistencia->Open();
    // Needs the model, the footer label and the open query, so it comes last.
    refreshGrid();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // Runs while Q_Inconsistencia and the other members still exist; they are destroyed only after
    // this body ends.
    DoDestroy();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // A company number of zero or less gives the text "<Todas>" instead of a name.
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    // Start and end are both the server's current day, each fetched by its own query; the DATA
    // values of the rows play no part.
    sPeriodoContabil = DateToStr(GetDataServidor().date()) + QStringLiteral(" a ") + DateToStr(GetDataServidor().date());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    Relatorio.pplbEmpresa = sEmpresaContabil;
    Relatorio.pplbPeriodo = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    RelatorioBeforePrint(this);
    std::unique_ptr<QPrinter> printer = ui::Printer::create();
    Relatorio.Print(*printer, rows());
}

// Copies the rows into values, so the report does not depend on the cursor. A query that is not
// active gives an empty list, and B_ImprimeClick still prints with it.
QList<Inconsistencia> TF_ProcessarContabilizacaoInconsistencia::rows() const
{
    QList<Inconsistencia> result;
    if (!Q_Inconsistencia->Active())
        return result;
    db::Query& q = *Q_Inconsistencia;
    const int current = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        Inconsistencia row;
        row.CODIGO_EMPRESA = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
        row.DATA = dateValue(q.FieldByName(QStringLiteral("DATA")));
        row.CHAVE = q.FieldByName(QStringLiteral("CHAVE")).Value();
        row.ESPECIE = q.FieldByName(QStringLiteral("ESPECIE")).AsString();
        row.DOCUMENTO = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        row.DESCRICAO_ERRO = q.FieldByName(QStringLiteral("DESCRICAO_ERRO")).AsString();
        result.append(row);
    }
    // The position was read before First() moved the cursor; zero or less means there was no row
    // to return to.
    if (current > 0)
        q.setRecNo(current);
    return result;
}

void TF_ProcessarContabilizacaoInconsistencia::showEvent(QShowEvent* event)
{
    refreshGrid(); // a data-aware grid shows what its query holds now
    TF_Single_Form5::showEvent(event);
}

// Rebuilds the model from the open query without executing it again. Without an active query the
// grid is left empty and the footer gets a count of zero.
void TF_ProcessarContabilizacaoInconsistencia::refreshGrid()
{
    m_model->removeRows(0, m_model->rowCount());
    // Can be lower than the number of rows listed: three rows, one of them with a null company,
    // give 2.
    int counted = 0;
    if (Q_Inconsistencia && Q_Inconsistencia->Active()) {
        db::Query& q = *Q_Inconsistencia;
        for (q.First(); !q.Eof(); q.Next()) {
            QList<QStandardItem*> items;
            for (const Column& c : kColumns)
                items << new QStandardItem(cellText(q.FieldByName(QString::fromLatin1(c.field))));
            // The model takes ownership of the items here, and the removeRows call of the next
            // refresh deletes them.
            m_model->appendRow(items);
            if (!q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull())
                ++counted; // the footer counts the company values present
        }
        // The loop leaves the cursor past the last row; this returns it to a row that rows() can
        // later restore.
        q.First();
    }
    cxGrid1Footer->setText(FormatFloat(QStringLiteral("Total:,0"), counted));
}

} // namespace tarok::frame
