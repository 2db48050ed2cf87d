/*
 * Runs a modal pick list over a caller's query and hands back one column of the chosen row. abre
 * wraps the SQL between marker lines, opens it, shows the window and reads the result once the
 * modal show returns. Meanwhile B_LocalizaClick and DBGrid1TitleClick rewrite the condition or
 * order line and reopen through abreQuery, which keeps the grid in step with the query.
 * m_resultado carries how the window ended from the handlers to abre, and m_campos holds the field
 * names a search may use.
 */
#include "frame/JanelaPesquisa.h"
#include "platform/ui/FitToContents.h"
#include "frame/ClausulaSql.h"
#include "frame/NumeroDigitado.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Cursor.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarok::frame {

namespace {

QPushButton* botao(QWidget* parent, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, parent);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons take no focus
    return b;
}

bool ehEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Splits a search into SQL text and a bound value, so the typed text never becomes part of the
// statement. Outer blanks go first: "Contendo" with " abc " gives "LIKE :WordSearch" and "%abc%",
// while ">=" with "10" gives ">= :WordSearch" and "10". An operator outside the lists, including
// the empty text of a combo with no selection, throws std::invalid_argument.
CondicaoPesquisa Predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString parametro = QStringLiteral(":WordSearch");
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + parametro, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v};
    static const QStringList comparacoes = {"=", "<", "<=", ">", ">=", "<>"};
    // The operator text goes into the SQL: only the list's own operators may.
    if (!comparacoes.contains(operador))
        throw std::invalid_argument("Predicado: unknown operator " + operador.toStdString());
    return {operador + QLatin1Char(' ') + parametro, v};
}

// Builds the controls once from forma; abre later only fills the field list and shows or hides the
// search part, so one window can serve several searches. The query exists before the grid that is
// bound to it.
JanelaPesquisa::JanelaPesquisa(QWidget* owner, const FormaPesquisa& forma)
    : QWidget(owner), m_forma(forma), m_query(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
{
    setObjectName(forma.nome);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(540, 438);
    hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The white tool-bar frame of the base windows.
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    toolBar->setAutoFillBackground(true);
    QPalette white = toolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    toolBar->setPalette(white);
    auto* toolRow = new QHBoxLayout(toolBar);
    auto* toolButtons = new QWidget(toolBar);
    toolButtons->setObjectName(forma.barraFerramentas);
    auto* buttonsRow = new QHBoxLayout(toolButtons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    B_OK = botao(toolButtons, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = botao(toolButtons, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = botao(toolButtons, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    buttonsRow->addWidget(B_OK);
    buttonsRow->addWidget(B_Cancela);
    toolRow->addWidget(toolButtons);
    toolRow->addStretch();
    layout->addWidget(toolBar);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
    auto* panelRow = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(forma.operadores);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    panelRow->addWidget(ComboBox1);
    panelRow->addWidget(ComboBox2);
    panelRow->addWidget(Word_Search, 1);
    auto* radios = new QVBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The radios are found by object name among Panel1's children, so they must be created and
    // named before this loop, and forma.radios must use those same names. The list decides only
    // their order in the layout.
    for (const QString& nome : forma.radios)
        radios->addWidget(Panel1->findChild<QRadioButton*>(nome));
    // The default search ignores case by comparing in capitals; see B_LocalizaClick.
    RadioMaiuscula->setChecked(true);
    panelRow->addLayout(radios);
    B_Localiza = botao(forma.botaoNoPainel ? static_cast<QWidget*>(Panel1) : toolButtons,
                       forma.botaoPesquisa, forma.legendaPesquisa);
    if (forma.botaoNoPainel) {
        panelRow->addWidget(B_Localiza);
    } else {
        buttonsRow->addWidget(B_Localiza);
        B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    }
    // Word_Search starts empty, so a window that needs text starts with the button off;
    // Word_SearchChange turns it on.
    B_Localiza->setEnabled(!forma.habilitaPorTexto);
    buttonsRow->addWidget(B_Tabela);
    layout->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(m_query.get());
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(forma.legendaPesquisar1);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // A popup menu outside a menu bar does not make its items' shortcuts work in the window. The
    // actions are therefore added to the window too, and F3, Enter and Escape act while the menu
    // is closed.
    for (QAction* a : {Pesquisar1, OK1, Cancela1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    PopupMenu2 = new QMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(forma.legendaLocalizar1);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    // This action belongs only to the popup menu; Enter typed in the text reaches Localizar1Click
    // through eventFilter.
    Localizar1->setShortcut(Qt::Key_Return);
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    Word_Search->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // Handlers throw on refused input and to stop after several hits, and Qt does not support
    // exceptions passing through its signal dispatch, so each slot runs its handler inside
    // ui::Application::guard. fn is copied into the inner lambda because the connection outlives
    // this constructor.
    auto guard = [](auto fn) { return [fn] { ui::Application::guard(fn); }; };
    connect(B_OK, &QPushButton::clicked, this, guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, guard([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QPushButton::clicked, this, guard([this] { B_LocalizaClick(); }));
    connect(Pesquisar1, &QAction::triggered, this, guard([this] { Pesquisar1Click(); }));
    connect(OK1, &QAction::triggered, this, guard([this] { OK1Click(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { Cancela1Click(); }));
    connect(Localizar1, &QAction::triggered, this, guard([this] { Localizar1Click(); }));
    connect(DBGrid1, &ui::DataGrid::recordDoubleClicked, this, guard([this] { DBGrid1DblClick(); }));
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            [this](int column) { ui::Application::guard([this, column] { DBGrid1TitleClick(column); }); });
    if (forma.habilitaPorTexto)
        connect(Word_Search, &QLineEdit::textChanged, this, guard([this] { Word_SearchChange(); }));
    ui::KeepFitted(this);
}

// Members are destroyed before the QWidget base deletes its children, so without this explicit
// delete m_query would be gone while the grid still pointed to it. Deleting the grid also takes it
// off the parent's child list, so it is not deleted twice.
JanelaPesquisa::~JanelaPesquisa()
{
    // The grid reads the query while it goes away; it goes first.
    delete DBGrid1;
}

// resultField, DefaultField and DefaultOperator count from 1: DefaultOperator 1 selects the first
// operator, and 0 leaves none selected. The result is a Null variant unless the window ended with
// OK, the query has a row and resultField lies within its fields. An error from the first open
// goes to the caller.
QVariant JanelaPesquisa::abre(const QString& SQL, int resultField, int DefaultField, int DefaultOperator,
                              pgStyle Style, const QString& OrderField)
{
    m_query->Close();
    // As a subquery, the caller's statement can be filtered and sorted by its result columns
    // without changing its own text. The marker lines stay in the SQL for SubstituiCondicao and
    // SubstituiOrdem to work on.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), MarcadorWhere,
                       MarcadorOrderBy};
    if (m_forma.linhaOrdem && !OrderField.trimmed().isEmpty())
        linhas.append(QStringLiteral("ORDER BY ") + NomeEntreAspas(OrderField.trimmed()));
    m_query->setSQL(linhas);
    // Cleared before opening, so a failed open leaves no field names from the previous query.
    m_campos.clear();
    abreQuery(); // a text the database refuses fails here, before the window is shown
    m_campos = m_query->fieldNames();

    if (Style == pgWordSearch) {
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(m_campos);
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // ROWID leaves the list only after DefaultField is applied, so DefaultField counts it.
        // With ROWID first and DefaultField 3, index 2 is selected and the same field stays
        // selected at index 1. If ROWID itself was selected, Qt would move on to a neighbour; the
        // index is set to -1 instead, and a search then needs a field chosen by the user.
        if (m_forma.escondeRowId) {
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                    const bool eraAtual = ComboBox1->currentIndex() == i;
                    ComboBox1->removeItem(i);
                    if (eraAtual)
                        ComboBox1->setCurrentIndex(-1);
                    break;
                }
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        m_estilo = 1;
    } else {
        B_Localiza->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        m_estilo = 0;
    }

    // Reset on each use, so closeEvent can tell a plain close from an OK or Cancel, and an earlier
    // OK cannot count for this showing.
    m_resultado = Resultado::Nenhum;
    ui::showModal(this);
    QVariant resultado;
    // The value is taken from the current row, so it must be read before the query closes below.
    if (m_resultado == Resultado::OK && m_query->Active() && resultField >= 1
        && resultField <= m_query->FieldCount() && !m_query->IsEmpty())
        resultado = m_query->fieldAt(resultField - 1).Value();
    m_query->Close();
    DBGrid1->refresh();
    return resultado;
}

// Each open of the query goes through here. On failure the grid is refreshed before the error goes
// on, so it does not keep showing rows of a query that is no longer open.
void JanelaPesquisa::abreQuery()
{
    try {
        m_query->Open();
    } catch (...) {
        DBGrid1->refresh(); // the grid shows the closed query: empty
        throw;
    }
    if (m_forma.escondeRowId)
        QueryAfterOpen();
    else
        DBGrid1->refresh();
}

// Refreshes first because the columns are then read from the grid. Only the display changes: ROWID
// stays in the query and in m_campos, so abre's resultField still counts it.
void JanelaPesquisa::QueryAfterOpen()
{
    DBGrid1->refresh();
    for (int i = 0; i < DBGrid1->columns().size(); ++i)
        if (DBGrid1->columns()[i].fieldName.toUpper() == QLatin1String("ROWID"))
            DBGrid1->setColumnVisible(i, false);
}

// Chooses the first focus. Without lembraEstilo the text gets it only if usable; isVisibleTo is
// false in the pgSingle style, where abre hides Panel1. Otherwise m_estilo, set by abre before
// showing, decides. The word of an earlier search is still in the edit, so it is selected and
// typing replaces it.
void JanelaPesquisa::FormShow()
{
    if (!m_forma.lembraEstilo) {
        if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
            Word_Search->setFocus();
        return;
    }
    if (m_estilo == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void JanelaPesquisa::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not move the focus.
    if (!event->spontaneous())
        ui::Application::guard([this] { FormShow(); });
}

// The result is stored before hiding, since abre reads it when the modal show ends. hide() sends
// no close event, so closeEvent does not run here.
void JanelaPesquisa::termina(Resultado r)
{
    m_resultado = r;
    hide();
}

// Closing from the title bar or through B_SairClick arrives with no result yet and counts as a
// cancel; a result already set is kept.
void JanelaPesquisa::closeEvent(QCloseEvent* event)
{
    if (m_resultado == Resultado::Nenhum)
        m_resultado = Resultado::Cancela;
    QWidget::closeEvent(event);
}

void JanelaPesquisa::B_OKClick() { termina(Resultado::OK); }
void JanelaPesquisa::B_CancelaClick() { termina(Resultado::Cancela); }
void JanelaPesquisa::B_SairClick() { close(); }
void JanelaPesquisa::B_SairClick2() { close(); }
void JanelaPesquisa::DBGrid3D1DblClick() { B_OKClick(); }
void JanelaPesquisa::DBGrid1DblClick() { B_OKClick(); }
void JanelaPesquisa::Pesquisar1Click() { B_LocalizaClick(); }
void JanelaPesquisa::OK1Click() { B_OKClick(); }
void JanelaPesquisa::Cancela1Click() { B_CancelaClick(); }

// With acertoUnico, one hit hides the window and several hits leave by EAbort, so the grid gets
// the focus only when nothing was found. Without it, the focus moves after each search that does
// not throw.
void JanelaPesquisa::Localizar1Click()
{
    B_LocalizaClick();
    if (isVisible())
        DBGrid1->setFocus();
}

// Blanks count as text here, although Predicado trims them later.
void JanelaPesquisa::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// Throws when the combo has no selection, which is the state after abre gets DefaultField 0 or
// drops a selected ROWID.
QString JanelaPesquisa::campoEscolhido() const
{
    const QString campo = ComboBox1->currentText();
    // Only a field of the query itself may name the column searched.
    if (campo.isEmpty() || !m_campos.contains(campo))
        throw std::invalid_argument("JanelaPesquisa::B_LocalizaClick: no field of the query is chosen");
    return campo;
}

// The pattern operators compare text, so for them the typed characters go through unchanged even
// on a number column. A field the query does not find is treated as not numeric.
QString JanelaPesquisa::valorProcurado(const QString& campo) const
{
    const QString digitado = Word_Search->text();
    const db::Field* field = m_query->FindField(campo);
    const bool numerico = field && (field->DataType() == db::FieldType::Float || field->DataType() == db::FieldType::Integer);
    static const QStringList padroes = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")};
    if (!numerico || padroes.contains(ComboBox2->currentText()))
        return digitado;
    // A number compared with a number column: read as the person typed it, bound as programs
    // write it (a point, no grouping); a thousands separator that could be the decimal one
    // is refused. Text that is no number goes as typed, for the database to judge.
    const NumeroDigitado numero = LeNumero(digitado);
    if (numero.leitura == NumeroDigitado::MarcaDeMilhar) {
        // The user is left on the text to correct, whatever started the search.
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
        throw EConvertError(MensagemNumeroRecusado(digitado, campo));
    }
    return numero.lido() ? numero.textoPrograma : digitado;
}

// Narrows the list by one column. With "Maiúsculas" checked, "Contendo" and "silva", the condition
// is Upper(column) LIKE :WordSearch with "%SILVA%" bound; column and value must be folded alike or
// nothing would match. Field, value and operator are checked before the query is touched, so
// refused input leaves the current list open.
void JanelaPesquisa::B_LocalizaClick()
{
    ui::HourglassCursor ampulheta;
    const QString campo = campoEscolhido();
    QString coluna = NomeEntreAspas(campo);
    QString valor = valorProcurado(campo);
    if (RadioMaiuscula->isChecked()) {
        coluna = QStringLiteral("Upper(") + coluna + QLatin1Char(')');
        valor = valor.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        coluna = QStringLiteral("Lower(") + coluna + QLatin1Char(')');
        valor = valor.toLower();
    }
    const CondicaoPesquisa p = Predicado(ComboBox2->currentText(), valor);
    QStringList linhas = m_query->SQL();
    SubstituiCondicao(linhas, QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + p.condicao);
    // The new text has to be set first: it is what brings in the WordSearch parameter filled on
    // the next line.
    m_query->setSQL(linhas);
    m_query->ParamByName(QStringLiteral("WordSearch")).setAsString(p.valor);
    abreQuery();

    if (!m_forma.acertoUnico || m_query->IsEmpty())
        return;
    // Tells one hit from several without counting: after First and Next, a single row is already
    // at Eof, while two or more are not. Both paths return to the first row, which is the one abre
    // reads on OK.
    m_query->First();
    m_query->Next();
    if (m_query->Eof()) {
        m_query->First();
        DBGrid1->followDataSet();
        B_OKClick();
        return;
    }
    m_query->First();
    DBGrid1->followDataSet();
    // Leaves the calling handler as well, so Localizar1Click does not go on to move the focus.
    throw ui::EAbort();
}

// Sorts by the clicked column, ascending since no direction is given; a second click on the same
// title gives the same order. The condition line is kept, so sorting does not undo a search.
void JanelaPesquisa::DBGrid1TitleClick(int column)
{
    ui::HourglassCursor ampulheta;
    if (column < 0 || column >= DBGrid1->columns().size())
        return;
    const QString campo = DBGrid1->columns()[column].fieldName;
    QStringList linhas = m_query->SQL();
    SubstituiOrdem(linhas, QStringLiteral("ORDER BY ") + NomeEntreAspas(campo));
    // The condition's parameter keeps its value across the new text.
    const db::Param* palavra = m_query->FindParam(QStringLiteral("WordSearch"));
    // The value is copied out before setSQL, because palavra points into the parameters of the old
    // text. Before the first search there is no such parameter, and both lookups simply find none.
    const QVariant valor = palavra ? palavra->Value() : QVariant();
    m_query->setSQL(linhas);
    if (db::Param* p = m_query->FindParam(QStringLiteral("WordSearch")))
        p->setAsString(valor.toString());
    abreQuery();
}

// Qt offers a key first as ShortcutOverride; accepting it keeps the shortcut from firing, and the
// key then comes as a KeyPress, which is handled and consumed here. Without the first step, Enter
// in the text would trigger OK1 and close the window instead of searching.
bool JanelaPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Word_Search && ehEnter(key->key())) {
        // Enter in the text is the text's own menu item, not the window's OK.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        ui::Application::guard([this] { Localizar1Click(); });
        return true;
    }
    // When enterNaGrade is off, Enter in the grid falls to OK1's window shortcut, which also ends
    // in B_OKClick.
    if (watched == DBGrid1 && m_forma.enterNaGrade && ehEnter(key->key())) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        ui::Application::guard([this] { B_OKClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarok::frame
