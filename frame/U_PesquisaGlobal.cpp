/*
 * Runs a modal search window over a query and sorts a grid by rewriting its SQL text. Open shows
 * the window, the show event prepares the word box and opens Query, and later searches change only
 * the WordSearch parameter before reabre runs the query again. Buttons, shortcuts and a double
 * click end in m_resultado, which Open reads once the modal display returns: 1 takes the current
 * record's values, anything else gives an invalid QVariant. OrdenaGridPorColuna needs no window
 * and works on whichever grid it receives.
 */
#include "frame/U_PesquisaGlobal.h"
#include "frame/ClausulaSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Cursor.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarok::frame {

namespace {

// The parameters' values by name, to give back after the text changed.
struct CopiaParametros {
    // Copies name and value together, so the copies no longer depend on the query's own parameter
    // list when its text is replaced.
    explicit CopiaParametros(db::Query& q)
    {
        for (int i = 0; i < q.paramCount(); ++i)
            valores.append({q.paramAt(i).Name(), q.paramAt(i)});
    }
    // Matches by name, not by position; a name that the present text no longer has is skipped.
    void devolve(db::Query& q) const
    {
        for (const auto& [nome, param] : valores)
            if (db::Param* p = q.FindParam(nome))
                *p = param;
    }
    QList<QPair<QString, db::Param>> valores;
};

} // namespace

// Splits the SQL at the first "where" and "order by", then rebuilds it with the clicked column as
// its order. Does nothing without a data set or when the column is out of range. With "select *
// from T where A = 1 order by B", where is 16 and order is 28: the base is the first 16
// characters, the condition is "A = 1", and the old order is replaced.
void OrdenaGridPorColuna(ui::DataGrid& grid, int column)
{
    ui::HourglassCursor ampulheta;
    db::Query* query = grid.dataSet();
    if (!query || column < 0 || column >= grid.columns().size())
        return;
    QString texto;
    for (const QString& linha : query->SQL())
        texto += linha + QLatin1Char('\n');
    // Text and parameter values are both kept before any change, because the failure branch needs
    // the pair to reopen the former list.
    const QStringList textoAnterior = query->SQL();
    const CopiaParametros parametros(*query);

    const QString minusculo = texto.toLower();
    const qsizetype where = minusculo.indexOf(QLatin1String("where"));
    const qsizetype order = minusculo.indexOf(QLatin1String("order by"));
    // Its position is the end limit for the condition and the old order. The qMax calls below stop
    // a negative length: for a text ending in "where" and the line break, where + 6 already lies
    // one past this limit.
    const qsizetype fim = texto.size() - 1; // the final line break
    QString base = where >= 0 ? texto.left(where) : order >= 0 ? texto.left(order) : texto;
    QString condicao;
    if (where >= 0) {
        // The 6 skips the five letters of "where" and the separator after it; the 9 below does the
        // same for "order by".
        const qsizetype ate = order > where ? order : fim;
        condicao = texto.mid(where + 6, qMax<qsizetype>(0, ate - (where + 6)));
    }
    const QString ordemAnterior = order >= 0 ? texto.mid(order + 9, qMax<qsizetype>(0, fim - (order + 9))) : QString();

    const QString campo = NomeEntreAspas(grid.columns()[column].fieldName);
    QString novo = base;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    // The sort direction is remembered in the SQL itself. A first click writes the ASC mark, the
    // next one finds it for the same field and writes DESC, and a third finds no ASC mark and
    // returns to ASC. The mark's spelling must therefore stay identical in the test and in the
    // text written.
    const QString direcao = texto.contains(QStringLiteral(" order by ") + campo + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordemAnterior != campo)
        novo += QStringLiteral(" order by ") + campo + direcao;

    query->setSQL(QStringList{novo});
    parametros.devolve(*query);
    try {
        query->Close();
        query->Open();
        grid.refresh();
    } catch (const std::exception&) {
        // The old list is reopened after the message, and EAbort then stops the caller, so code
        // following the sort does not run as if it had succeeded.
        ui::showMessage({ui::MessageKind::Error, QString(), QStringLiteral("Erro no filtro!"), ui::mbOK, {}});
        query->setSQL(textoAnterior);
        parametros.devolve(*query);
        query->Close();
        query->Open();
        grid.refresh();
        throw ui::EAbort();
    }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setWindowFlag(Qt::Window);
    hide();

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    B_OK = new QPushButton(QStringLiteral("&OK"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    for (QPushButton* b : {B_OK, B_Cancela}) {
        b->setFlat(true);
        // Without focus, a click on these buttons leaves the keyboard in the word box or the grid.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    for (QWidget* w : std::initializer_list<QWidget*>{Word_Search, B_Pesquisa, Label1, RadioButton1, RadioButton2, RadioButton3})
        painel->addWidget(w);
    layout->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(&Query);
    layout->addWidget(DBGrid1, 1);

    Pesquisar1 = new QAction(QStringLiteral("&Pesquisar"), this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    OK1 = new QAction(QStringLiteral("OK"), this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = new QAction(QStringLiteral("Cancela"), this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    Pesquisar2 = new QAction(QStringLiteral("&Localizar"), Word_Search);
    Pesquisar2->setObjectName(QStringLiteral("Pesquisar2"));
    // A shortcut works only once its action is added to a widget. Pesquisar2 has no shortcut and
    // is triggered by eventFilter instead.
    for (QAction* a : {Pesquisar1, OK1, Cancela1})
        addAction(a);
    Word_Search->installEventFilter(this);

    // The handlers can throw, as reabre rethrows and the sort raises EAbort, and Qt does not
    // support exceptions leaving a slot; hence each one runs inside Application::guard.
    auto guard = [](auto fn) { return [fn] { ui::Application::guard(fn); }; };
    connect(B_OK, &QPushButton::clicked, this, guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, guard([this] { B_CancelaClick(); }));
    connect(B_Pesquisa, &QPushButton::clicked, this, guard([this] { B_PesquisaClick(); }));
    connect(Pesquisar1, &QAction::triggered, this, guard([this] { B_PesquisaClick(); }));
    connect(Pesquisar2, &QAction::triggered, this, guard([this] { B_PesquisaClick(); }));
    connect(OK1, &QAction::triggered, this, guard([this] { B_OKClick(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { B_CancelaClick(); }));
    connect(DBGrid1, &ui::DataGrid::recordDoubleClicked, this, guard([this] { B_OKClick(); }));
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            [this](int column) { ui::Application::guard([this, column] { DBGrid1TitleClick(column); }); });
}

// The grid holds a pointer to Query. Members are destroyed before QWidget deletes its children, so
// the grid must go first.
TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    delete DBGrid1;
}

// Runs the query with its present parameters. The grid is refreshed on failure too, so that it
// reflects the closed query before the error goes on to the caller.
void TF_PesquisaGlobal::reabre()
{
    Query.Close();
    try {
        Query.Open();
    } catch (...) {
        DBGrid1->refresh();
        throw;
    }
    DBGrid1->refresh();
}

// Clears the word left from the previous use, including the "%" set at construction. With
// WordSearch off, the panel and F3 are unavailable and the query opens with the parameters it
// already has.
void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        if (db::Param* p = Query.FindParam(QStringLiteral("WordSearch")))
            p->setAsString(Word_Search->text());
    }
    reabre();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not clear the word and reopen the list.
    if (!event->spontaneous())
        ui::Application::guard([this] { FormShow(); });
}

// Builds the pattern from the trimmed, upper-cased word: "ana" becomes "%ANA%", "ANA%" or "%ANA"
// according to the chosen button. The query must have a WordSearch parameter.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor = texto;
    if (RadioButton1->isChecked())
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (RadioButton2->isChecked())
        valor = texto + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        valor = QLatin1Char('%') + texto;
    Query.ParamByName(QStringLiteral("WordSearch")).setAsString(valor);
    reabre();
}

void TF_PesquisaGlobal::B_OKClick()
{
    m_resultado = 1;
    hide();
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    m_resultado = 2;
    hide();
}

void TF_PesquisaGlobal::closeEvent(QCloseEvent* event)
{
    // A window closed by its frame counts as cancelled, while a result already chosen is kept.
    if (m_resultado == 0)
        m_resultado = 2;
    QWidget::closeEvent(event);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenaGridPorColuna(*DBGrid1, column);
}

// The result is reset first, so an earlier OK cannot leak into this run. Values are copied before
// Query closes and stay in Results for GetResults until the next call. ResultField counts from 1:
// a value of 2 returns Results[1], and one outside the record returns an invalid QVariant.
QVariant TF_PesquisaGlobal::Open()
{
    m_resultado = 0;
    Results.clear();
    ui::showModal(this);
    QVariant resultado;
    if (m_resultado == 1 && Query.Active() && !Query.IsEmpty()) {
        for (int i = 0; i < Query.FieldCount(); ++i)
            Results.append(Query.fieldAt(i).Value());
        resultado = Results.value(ResultField - 1);
    }
    Query.Close();
    DBGrid1->refresh();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return Results.value(index - 1);
}

// Makes Enter in the word box search instead of confirming, although OK1 owns that key for the
// window. Accepting the ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, which
// then triggers the search and is consumed here.
bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return false;
            }
            Pesquisar2->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarok::frame
