/*
 * Lets the user edit rows of criteria and turns them into a WHERE clause with bound parameters
 * inside the caller's query. The rows live in Q_Criterio; montaLinhas builds one panel per record,
 * and the panel's handlers reach their record by row index, record number being index plus one.
 * Filtro drives the whole path: it saves the caller's parameters, shows the window, cuts the
 * previous conditions out of the text, has montaCondicoes write new ones and tries the result on
 * QryTeste. Only a text that passes the trial reaches the caller's query. The parameter names and
 * values gathered on the way are shared through members, so the order of those steps matters.
 */
#include "frame/U_FiltroGlobal2.h"
#include "frame/DataDigitada.h"
#include "frame/NumeroDigitado.h"
#include "frame/ClausulaSql.h"
#include "frame/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FitToContents.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DecimalKey.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarok::frame {

namespace {

// An operator added here needs an entry in operadorSql too, or each row using it is rejected as
// having no operator.
const QStringList Operadores = {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                                "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};

// OPERADOR -> SQL operator.
QString operadorSql(const QString& operador)
{
    // Three operators share LIKE; montaCondicoes tells them apart by where it puts the % signs. A
    // blank or unknown operator yields an empty string, which montaCondicoes takes as an invalid
    // row.
    static const QHash<QString, QString> tabela = {
        {"CONTENDO", "LIKE"}, {"DENTRO", "IN"}, {"DIFERENTE", "<>"}, {"ENTRE", "BETWEEN"},
        {"FINALIZADO", "LIKE"}, {"IGUAL", "="}, {"INICIADO", "LIKE"}, {"MAIOR", ">"},
        {"MAIOR IGUAL", ">="}, {"MENOR", "<"}, {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"}};
    return tabela.value(operador.trimmed());
}

// The criteria fields, in the order of the criteria query's columns.
// A criteria row: its panel's width, margins and the room between its controls.
constexpr int LarguraLinha = 583;
constexpr int MargemLinha = 2;
constexpr int EspacoLinha = 4;

// These names must match the column aliases in TextoCriterios, because every field lookup goes
// through them.
const QString Conector = QStringLiteral("CONECTOR");
const QString Campo = QStringLiteral("CAMPO");
const QString Operador = QStringLiteral("OPERADOR");
const QString Valor1 = QStringLiteral("VALOR1");
const QString Valor2 = QStringLiteral("VALOR2");

} // namespace

// A query that returns no rows and serves only to define the columns. The rpad lengths set how
// much each one holds: 2 fits "OU", 15 fits "MAIOR IGUAL" (11 characters), and the 40 of the
// values is repeated as the edits' maximum length.
QStringList TextoCriterios()
{
    return {QStringLiteral("select  rpad(' ',2) conector, "),
            QStringLiteral("           rpad(' ',30) campo,"),
            QStringLiteral("           rpad(' ',15) operador,"),
            QStringLiteral("           rpad(' ',40) valor1,"),
            QStringLiteral("           rpad(' ',40) valor2"),
            QStringLiteral("    from dual"),
            QStringLiteral("where 1 = 0")};
}

// Makes a query with no table behind it editable: rows are kept as cached updates, and the three
// statements contain nothing but a SQL comment, so they would change no data if run.
void PreparaCriterios(db::Query& criterios, db::UpdateSQL& atualizacao)
{
    atualizacao.setModifySQL({QStringLiteral("/* inserido para permitir alterar */")});
    atualizacao.setInsertSQL({QStringLiteral("/* inserido para permitir inserir */")});
    atualizacao.setDeleteSQL({QStringLiteral("/* inserido para permitir excluir */")});
    criterios.setSQL(TextoCriterios());
    criterios.setCachedUpdates(true);
    criterios.setUpdateObject(&atualizacao);
}

// Replaces the rows of destino with those of origem. Fields are matched by position, so both
// queries need the same column order, and origem is left standing at its end. destino starts out
// empty only if its text returns no rows, as that of TextoCriterios does.
void CopiaCriterios(db::Query& destino, db::Query& origem)
{
    destino.Close();
    destino.Open();
    for (origem.First(); !origem.Eof(); origem.Next()) {
        destino.Append();
        try {
            for (int i = 0; i < origem.FieldCount(); ++i)
                destino.fieldAt(i).setValue(origem.fieldAt(i).Value());
            destino.Post();
        } catch (...) {
            // A row that could not be copied whole must not be posted half-filled later.
            destino.Cancel();
            // The copy stops here: rows posted before the failure stay in destino, and the caller
            // gets the exception.
            throw;
        }
    }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : QWidget(owner)
{
    PreparaCriterios(Q_Criterio, Upd_Criterio);
    Q_Criterio.AfterInsert = [this](db::Query& DataSet) { Q_CriterioAfterInsert(DataSet); };

    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(602, 309);
    hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("Panel_ToolBar"));
    barra->setAutoFillBackground(true);
    QPalette white = barra->palette();
    white.setColor(QPalette::Window, Qt::white);
    barra->setPalette(white);
    auto* barraLinha = new QHBoxLayout(barra);
    B_OK = new QPushButton(QStringLiteral("&OK"), barra);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), barra);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    for (QPushButton* b : {B_OK, B_Cancela}) {
        b->setFlat(true);
        // The buttons never take the focus from an edit, and need not: each edit writes its field
        // at every text change, not on leaving it.
        b->setFocusPolicy(Qt::NoFocus);
        barraLinha->addWidget(b);
    }
    barraLinha->addStretch();
    layout->addWidget(barra);

    // The rows' columns get fixed widths, so that the headings can stand over them: the
    // connector as wide as its box needs, the rest of the row shared 4:3:4:4.
    {
        QComboBox modelo;
        modelo.addItems({"E", "OU"});
        const int conector = modelo.sizeHint().width();
        // Two margins and four gaps come off the row first. With a connector 43 wide, 583 - 4 - 16
        // - 43 leaves 520, shared as 138, 104 and 138; the last column takes the remaining 140, so
        // what integer division drops is not lost.
        const int resto = LarguraLinha - 2 * MargemLinha - 4 * EspacoLinha - conector;
        m_larguras = {conector, resto * 4 / 15, resto * 3 / 15, resto * 4 / 15};
        m_larguras << resto - m_larguras[1] - m_larguras[2] - m_larguras[3];
    }

    // Created before the headings because their left margin needs its frame width; it joins the
    // layout after them.
    auto* rolagem = new QScrollArea(this);
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("Panel2"));
    auto* cab = new QVBoxLayout(cabecalho);
    cab->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(rolagem->frameWidth() + MargemLinha, 2, 2, 2);
    auto* titulo = new QLabel(QStringLiteral("Critério de Seleção"), cabecalho);
    titulo->setObjectName(QStringLiteral("Label5"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(10);
    titulo->setFont(negrito);
    topo->addWidget(titulo);
    topo->addStretch();
    DBNavigator1Insert = new QPushButton(QStringLiteral("+"), cabecalho);
    DBNavigator1Insert->setObjectName(QStringLiteral("DBNavigator1Insert"));
    DBNavigator1Delete = new QPushButton(QStringLiteral("-"), cabecalho);
    DBNavigator1Delete->setObjectName(QStringLiteral("DBNavigator1Delete"));
    topo->addWidget(DBNavigator1Insert);
    topo->addWidget(DBNavigator1Delete);
    cab->addLayout(topo);
    // The headings, each over its column: the same offset, margins and widths as a row.
    auto* colunas = new QHBoxLayout;
    colunas->setContentsMargins(rolagem->frameWidth() + MargemLinha, 0, 0, 2);
    colunas->setSpacing(EspacoLinha);
    // The connector column has no heading, only a gap of its width.
    colunas->addSpacing(m_larguras[0]);
    const char* nomes[] = {"Label1", "Label2", "Label3"};
    const char* textos[] = {"Campo", "Operador", "Valor"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(textos[i]), cabecalho);
        l->setObjectName(QLatin1String(nomes[i]));
        // "Valor" stands over both values.
        l->setFixedWidth(i < 2 ? m_larguras[i + 1] : m_larguras[3] + EspacoLinha + m_larguras[4]);
        colunas->addWidget(l);
    }
    colunas->addStretch();
    cab->addLayout(colunas);
    layout->addWidget(cabecalho);

    rolagem->setObjectName(QStringLiteral("Panel1"));
    rolagem->setWidgetResizable(true);
    DBCtrlGrid1 = new QWidget(rolagem);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_linhasLayout = new QVBoxLayout(DBCtrlGrid1);
    m_linhasLayout->setContentsMargins(0, 0, 0, 0);
    m_linhasLayout->setSpacing(0);
    // The stretch stays last and keeps the rows at the top. montaLinhas inserts each panel by
    // index in front of it and deletes only widgets, so it survives every rebuild.
    m_linhasLayout->addStretch();
    rolagem->setWidget(DBCtrlGrid1);
    layout->addWidget(rolagem, 1);
    ui::KeepFitted(this);

    connect(B_OK, &QPushButton::clicked, this, [this] { ui::Application::guard([this] { B_OK1Click(); }); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { ui::Application::guard([this] { B_Cancela1Click(); }); });
    connect(DBNavigator1Insert, &QPushButton::clicked, this, [this] { ui::Application::guard([this] { insereLinha(); }); });
    connect(DBNavigator1Delete, &QPushButton::clicked, this, [this] { ui::Application::guard([this] { excluiLinha(); }); });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::B_OK1Click()
{
    // Filtro goes on only with 1; 2 means cancelled and 0 that nothing was decided yet.
    m_resultado = 1;
    hide();
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    m_resultado = 2;
    hide();
}

void TF_FiltroGlobal2::closeEvent(QCloseEvent* event)
{
    // Closing the window by its frame counts as a cancel, but does not override a button's answer.
    if (m_resultado == 0)
        m_resultado = 2;
    QWidget::closeEvent(event);
}

void TF_FiltroGlobal2::insereLinha()
{
    Q_Criterio.Insert(); // the after-insert handler gives the defaults
    Q_Criterio.Post();
    // Every panel is rebuilt, because the handlers hold row numbers that an insertion or deletion
    // may shift.
    montaLinhas();
}

void TF_FiltroGlobal2::excluiLinha()
{
    if (Q_Criterio.IsEmpty())
        return;
    // Deletes the current record, which is the row last entered or edited: every control in a row
    // moves the record there when it is clicked or gets the focus.
    Q_Criterio.Delete();
    montaLinhas();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Query& DataSet)
{
    // The connector is stored in the first row as well, where montaCondicoes ignores it.
    DataSet.FieldByName(Conector).setAsString(QStringLiteral("E"));
    DataSet.FieldByName(Operador).setAsString(QStringLiteral("IGUAL"));
    // A new row shows no field yet, so it takes the list's first field.
    if (DataSet.FieldByName(Campo).AsString().trimmed().isEmpty())
        DataSet.FieldByName(Campo).setAsString(CampoDefault);
}

QString TF_FiltroGlobal2::valorCampo(int linha, const QString& campo)
{
    // The query stays on this row afterwards, and callers count on it: DBComboBox2Change edits the
    // record without positioning it again.
    Q_Criterio.setRecNo(linha + 1);
    return Q_Criterio.FieldByName(campo).AsString();
}

void TF_FiltroGlobal2::gravaCampo(int linha, const QString& campo, const QString& valor)
{
    Q_Criterio.setRecNo(linha + 1);
    Q_Criterio.Edit();
    try {
        Q_Criterio.FieldByName(campo).setAsString(valor);
        Q_Criterio.Post();
    } catch (...) {
        // Without the cancel the record would stay in edit state with a value that was refused.
        // The exception still goes on to the caller's guard.
        Q_Criterio.Cancel();
        throw;
    }
}

// Clears the values the new operator has no use for, so it must run after the operator has been
// written to the record. NULO empties both, ENTRE keeps both, and any other operator keeps only
// the first.
void TF_FiltroGlobal2::DBComboBox2Change(int linha)
{
    const QString operador = valorCampo(linha, Operador).trimmed();
    Q_Criterio.Edit();
    if (operador == QLatin1String("NULO"))
        Q_Criterio.FieldByName(Valor1).Clear();
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio.FieldByName(Valor2).Clear();
    Q_Criterio.Post();
}

// Sets the edit's state as it is entered, not when the operator changes, so it follows whatever
// the record holds at that moment. The panel is found by the name montaLinhas gave it, hence the
// row must be on screen.
void TF_FiltroGlobal2::DBEdit1Click(int linha)
{
    auto* edit = DBCtrlGrid1->findChild<QWidget*>(QStringLiteral("Linha%1").arg(linha))
                     ->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    const bool nulo = valorCampo(linha, Operador).trimmed() == QLatin1String("NULO");
    edit->setReadOnly(nulo);
    edit->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The counterpart for the second value, which can be typed only while the operator is ENTRE.
void TF_FiltroGlobal2::DBEdit2Click(int linha)
{
    auto* edit = DBCtrlGrid1->findChild<QWidget*>(QStringLiteral("Linha%1").arg(linha))
                     ->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
    const bool entre = valorCampo(linha, Operador).trimmed() == QLatin1String("ENTRE");
    edit->setReadOnly(!entre);
    edit->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

namespace {
// Clicks, double clicks and focus on a value edit run the window's handler first.
class EntradaValor : public QObject {
public:
    EntradaValor(QObject* parent, std::function<void()> h) : QObject(parent), m_handler(std::move(h)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::FocusIn)
            ui::Application::guard(m_handler);
        // The event is passed on, so the edit handles the click or focus with the read-only state
        // and cursor just set.
        return false;
    }

private:
    std::function<void()> m_handler;
};

// The keypad's decimal key in a value of a field that holds numbers types the settings'
// decimal mark, as in every other numeric field; in a text field it keeps its character.
class TeclaDecimal : public QObject {
public:
    // The edit owns this filter. The predicate is asked again at each keypad decimal key, so
    // choosing another field in the row takes effect without rebuilding it.
    TeclaDecimal(QLineEdit* edit, std::function<bool()> numerico)
        : QObject(edit), m_edit(edit), m_numerico(std::move(numerico))
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !ui::IsKeypadDecimalKey(*static_cast<QKeyEvent*>(e)) || !m_numerico())
            return false;
        if (!m_edit->isReadOnly())
            m_edit->insert(QString(ui::DecimalMark()));
        // The key is consumed even in a read-only edit, where nothing is inserted.
        return true;
    }

private:
    QLineEdit* m_edit;
    std::function<bool()> m_numerico;
};
} // namespace

// Rebuilds the panels from the records. Each row's controls are filled before their signals are
// connected, so building a row writes nothing back to the query.
void TF_FiltroGlobal2::montaLinhas()
{
    // Deleted at once rather than later: the value handlers look panels up by name, and an old
    // "Linha0" still waiting for deletion could be found in place of the new one.
    for (QWidget* antiga : DBCtrlGrid1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete antiga;
    if (!Q_Criterio.Active())
        return;
    // The loop below moves through all records, so the current one is remembered and restored at
    // the end.
    const int atual = Q_Criterio.RecNo();
    int i = 0;
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next(), ++i) {
        auto* painel = new QFrame(DBCtrlGrid1);
        painel->setObjectName(QStringLiteral("Linha%1").arg(i));
        painel->setFixedSize(LarguraLinha, 29);
        auto* linha = new QHBoxLayout(painel);
        linha->setContentsMargins(MargemLinha, MargemLinha, MargemLinha, MargemLinha);
        linha->setSpacing(EspacoLinha);
        auto* conector = new QComboBox(painel);
        conector->setObjectName(QStringLiteral("DBComboBox3"));
        conector->addItems({"E", "OU"});
        conector->setCurrentIndex(conector->findText(Q_Criterio.FieldByName(Conector).AsString().trimmed()));
        auto* campo = new QComboBox(painel);
        campo->setObjectName(QStringLiteral("DBComboBox1"));
        campo->addItems(m_campos);
        // A stored field that is not in this list gives index -1: the box shows blank while the
        // record keeps its text.
        campo->setCurrentIndex(campo->findText(Q_Criterio.FieldByName(Campo).AsString().trimmed()));
        auto* operador = new QComboBox(painel);
        operador->setObjectName(QStringLiteral("DBComboBox2"));
        operador->addItems(Operadores);
        operador->setCurrentIndex(operador->findText(Q_Criterio.FieldByName(Operador).AsString().trimmed()));
        auto* valor1 = new QLineEdit(Q_Criterio.FieldByName(Valor1).AsString(), painel);
        valor1->setObjectName(QStringLiteral("DBEdit1"));
        valor1->setMaxLength(40);
        auto* valor2 = new QLineEdit(Q_Criterio.FieldByName(Valor2).AsString(), painel);
        valor2->setObjectName(QStringLiteral("DBEdit2"));
        valor2->setMaxLength(40);
        QWidget* controles[] = {conector, campo, operador, valor1, valor2};
        for (int c = 0; c < 5; ++c) {
            controles[c]->setFixedWidth(m_larguras[c]);
            linha->addWidget(controles[c]);
        }
        linha->addStretch();
        m_linhasLayout->insertWidget(i, painel);
        painel->show();

        // Each control writes its field of its panel's record.
        auto grava = [this, i](const QString& nome) {
            return [this, i, nome](const QString& t) { ui::Application::guard([&] { gravaCampo(i, nome, t); }); };
        };
        // The row index is captured by value. It stays right until the next insertion or deletion,
        // when the panel and its connections are replaced.
        connect(conector, &QComboBox::currentTextChanged, this, grava(Conector));
        connect(campo, &QComboBox::currentTextChanged, this, grava(Campo));
        connect(operador, &QComboBox::currentTextChanged, this, [this, i, valor1, valor2](const QString& t) {
            ui::Application::guard([&] {
                // The order counts: the operator is stored first, then the unused values are
                // cleared by it, and only then are the edits refreshed from the record. Going from
                // ENTRE to IGUAL thus empties the second edit on screen too.
                gravaCampo(i, Operador, t);
                DBComboBox2Change(i);
                // The values shown follow the record; showing them writes nothing back.
                const QSignalBlocker b1(valor1), b2(valor2);
                valor1->setText(Q_Criterio.FieldByName(Valor1).AsString());
                valor2->setText(Q_Criterio.FieldByName(Valor2).AsString());
            });
        });
        connect(valor1, &QLineEdit::textChanged, this, grava(Valor1));
        connect(valor2, &QLineEdit::textChanged, this, grava(Valor2));
        for (QLineEdit* valor : {valor1, valor2})
            new TeclaDecimal(valor, [this, i] { return m_camposNumericos.contains(valorCampo(i, Campo).trimmed()); });
        // A value of a date field shows its format while empty, as a date mask would.
        const auto formato = [this, valor1, valor2](const QString& nome) {
            const QString dica = m_camposData.contains(nome.trimmed()) ? FormatoDataDigitada() : QString();
            valor1->setPlaceholderText(dica);
            valor2->setPlaceholderText(dica);
        };
        // Called once by hand, since the box got its field before the signal was connected.
        formato(campo->currentText());
        connect(campo, &QComboBox::currentTextChanged, this, formato);
        valor1->installEventFilter(new EntradaValor(valor1, [this, i] { DBEdit1Click(i); }));
        valor2->installEventFilter(new EntradaValor(valor2, [this, i] { DBEdit2Click(i); }));
        // Entering a box makes its row the current record, which is the one the delete button
        // removes. The value edits get the same effect from valorCampo in their handlers.
        for (QWidget* w : std::initializer_list<QWidget*>{conector, campo, operador})
            w->installEventFilter(new EntradaValor(w, [this, i] { Q_Criterio.setRecNo(i + 1); }));
    }
    if (atual > 0)
        Q_Criterio.setRecNo(atual);
}

QString TF_FiltroGlobal2::novoParametro()
{
    // Named so that no parameter of the list's own text is taken, nor one given before.
    QString nome;
    // Needs m_proprios to be parsed already. If the list's own text uses FiltroValor1, the first
    // name handed out is FiltroValor2; the counter moves on at every try, so no name comes twice
    // within a run.
    do {
        nome = QStringLiteral("FiltroValor%1").arg(m_proximoValor++);
    } while (m_proprios.indexOf(nome) >= 0);
    return nome;
}

// Must run after the query has its final text. Saved values go back by position, at most as many
// as the list has parameters of its own: with one of its own and two from an earlier filter, three
// were saved and only the first returns. The new conditions' values follow by name and overwrite
// whatever the first pass put there.
void TF_FiltroGlobal2::restauraParametros(db::Query& query)
{
    // Only the values go back: the names are those of the text the query holds now.
    const int proprios = std::min(int(ParametersValues.size()), int(m_proprios.names.size()));
    for (int i = 0; i < proprios && i < query.paramCount(); ++i)
        query.paramAt(i).assignValue(ParametersValues[i]);
    for (const Bind& b : m_binds)
        if (db::Param* p = query.FindParam(b.nome))
            p->assignValue(b.valor);
}

// Adds one value to a condition: a fresh parameter name goes into parte and the converted value
// into m_binds, so what the user typed is never part of the SQL text. Returns false for text that
// is not a number in a number field; a refused date or number leaves by exception instead.
bool TF_FiltroGlobal2::bindValor(db::Query& MTable, const QString& campo, const QString& texto, QString& parte)
{
    const QString nome = novoParametro();
    db::Param valor(nome);
    const db::Field* field = MTable.FindField(campo);
    // A field the query does not know is treated as text.
    const db::FieldType tipo = field ? field->DataType() : db::FieldType::String;
    bool valido = true;
    if (tipo == db::FieldType::String) {
        valor.setAsString(texto);
    } else if (tipo == db::FieldType::DateTime) {
        // Bound as 00:00 of the typed day, so MAIOR IGUAL takes in that whole day.
        valor.setAsDateTime(QDateTime(LeDataDigitadaOuRecusa(texto), QTime(0, 0)));
    } else {
        // A number as a person types it; a thousands separator that could be the decimal one
        // is refused here, as a wrong date is, and text that is no number fails the trial.
        // A whole number is bound from its digits; any other number as a double, which must
        // keep every digit typed.
        const NumeroDigitado numero = LeNumero(texto);
        bool inteiro = false;
        // toLongLong also fails on a whole number beyond 64 bits. Such a number goes on as a
        // double, provided it keeps all its digits, and is refused otherwise. "12" is bound as the
        // integer 12, while a number with a fraction skips this conversion.
        const qlonglong comoInteiro = numero.fracionario ? 0 : numero.textoPrograma.toLongLong(&inteiro);
        const bool perdeDigitos = numero.lido() && !inteiro && !numero.cabeEmPontoFlutuante();
        if (numero.leitura == NumeroDigitado::MarcaDeMilhar || perdeDigitos) {
            ui::MessageDlg(MensagemNumeroRecusado(texto, campo), ui::MessageKind::Error, ui::mbOK);
            // The user has just been told what is wrong, so the silent abort leaves Filtro without
            // its general error message and before the caller's query is touched.
            throw ui::EAbort();
        } else if (!numero.lido()) {
            valido = false;
        } else if (inteiro) {
            valor.setAsInteger(comoInteiro);
        } else {
            valor.setAsFloat(numero.valor);
        }
    }
    // Appended even when the value is invalid, so that the text and the binds stay in step; Filtro
    // then stops before using either.
    m_binds.append({nome, valor});
    parte += QLatin1Char(':') + nome;
    return valido;
}

// Appends one line per criteria row to linhas and returns false if a row cannot be used. No
// parentheses are written, so SQL's own precedence applies: A OR B AND C means A OR (B AND C).
// With no rows nothing is appended, not even the WHERE.
bool TF_FiltroGlobal2::montaCondicoes(db::Query& MTable, QStringList& linhas)
{
    // The &= used below always makes its call, unlike &&, so the remaining values are still bound
    // after one has failed.
    bool valido = true;
    int i = 0;
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next(), ++i) {
        const QString operador = Q_Criterio.FieldByName(Operador).AsString().trimmed();
        const QString campo = Q_Criterio.FieldByName(Campo).AsString().trimmed();
        const QString sql = operadorSql(operador);
        if (sql.isEmpty())
            valido = false; // no operator chosen: the row cannot pass the trial
        const QString v1 = Q_Criterio.FieldByName(Valor1).AsString().trimmed();
        const QString v2 = Q_Criterio.FieldByName(Valor2).AsString().trimmed();
        QString parte;
        if (operador == QLatin1String("CONTENDO"))
            valido &= bindValor(MTable, campo, QLatin1Char('%') + v1 + QLatin1Char('%'), parte);
        else if (operador == QLatin1String("INICIADO"))
            valido &= bindValor(MTable, campo, v1 + QLatin1Char('%'), parte);
        else if (operador == QLatin1String("FINALIZADO"))
            valido &= bindValor(MTable, campo, QLatin1Char('%') + v1, parte);
        else if (operador == QLatin1String("DENTRO")) {
            // Each item gets its own parameter: 'A', B becomes (:FiltroValor1,:FiltroValor2) with
            // the values A and B. The split comes before the quotes are looked at, so a comma
            // always separates items.
            parte += QLatin1Char('(');
            const QStringList itens = v1.split(QLatin1Char(','));
            for (int k = 0; k < itens.size(); ++k) {
                QString item = itens[k].trimmed();
                // Quotes around an item are optional and are dropped, because a bound value needs
                // none. The size check keeps a lone quote from being taken as a pair.
                if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
                    item = item.mid(1, item.size() - 2);
                if (k > 0)
                    parte += QLatin1Char(',');
                valido &= bindValor(MTable, campo, item, parte);
            }
            parte += QLatin1Char(')');
        } else if (operador == QLatin1String("ENTRE")) {
            valido &= bindValor(MTable, campo, v1, parte);
            parte += QStringLiteral(" AND ");
            valido &= bindValor(MTable, campo, v2, parte);
        } else if (operador != QLatin1String("NULO") && !sql.isEmpty()) {
            // NULO gets no value, as IS NULL is already a complete condition.
            valido &= bindValor(MTable, campo, v1, parte);
        }
        QString conector;
        if (i > 0)
            conector = Q_Criterio.FieldByName(Conector).AsString().trimmed() == QLatin1String("OU")
                           ? QStringLiteral("OR")
                           : QStringLiteral("AND");
        // The marker line goes in ahead of WHERE so that the next run of Filtro can find these
        // conditions and cut them off before writing new ones.
        if (i == 0) {
            linhas.append(MarcadorWhere);
            linhas.append(QStringLiteral("WHERE "));
        }
        linhas.append(conector + QStringLiteral("  ") + NomeEntreAspas(campo) + QLatin1Char(' ') + sql
                      + QLatin1Char(' ') + parte);
    }
    return valido;
}

// Tries the text by opening it, so that the database itself judges field names, operators and
// value types. Any standard exception counts as a failed trial and goes no further.
bool TF_FiltroGlobal2::TestaCriterio(db::Query& query)
{
    // Without criteria montaCondicoes wrote no WHERE, so this condition has to bring its own. It
    // must be added before the parameters are restored, as they belong to the finished text.
    query.addSQL(Q_Criterio.IsEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    restauraParametros(query);
    bool abriu = false;
    try {
        query.Open();
        abriu = true;
    } catch (const std::exception&) {
        // The trial's answer is only whether the text opened.
    }
    query.Close();
    return abriu;
}

// Runs the dialog on the caller's query. OK becomes true only after the query has reopened with
// the new text; after a cancel, a refused value or a failed trial, the query keeps its text and
// parameters.
void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    m_campos = MTable.fieldNames();
    m_camposNumericos.clear();
    m_camposData.clear();
    // The row controls use these two sets: number fields get the keypad's decimal mark, date
    // fields the format hint. Other fields are in neither.
    for (const QString& nome : m_campos)
        if (ui::HoldsNumbers(MTable.FieldByName(nome)))
            m_camposNumericos.insert(nome);
        else if (MTable.FieldByName(nome).DataType() == db::FieldType::DateTime)
            m_camposData.insert(nome);
    CampoDefault = m_campos.value(0);
    ParametersValues.clear();
    // Copied now, because the query's text, and its parameters with it, is replaced further down.
    for (int i = 0; i < MTable.paramCount(); ++i)
        ParametersValues.append(MTable.paramAt(i));
    // Clears the saved and bound values on every way out, including cancel, the error return and
    // an exception.
    struct Esquece {
        TF_FiltroGlobal2* w;
        ~Esquece() { w->ParametersValues.clear(); w->m_binds.clear(); }
    } esquece{this};

    QStringList trabalho = MTable.SQL();
    QStringList cauda;

    // The caller may hand over no criteria at all.
    if (!Q_Criterio.Active())
        Q_Criterio.Open();
    // Makes the first row current, which montaLinhas then preserves, so the window opens on it.
    Q_Criterio.First();
    montaLinhas();
    OK = false;
    // Cleared before each showing; otherwise closing the window by its frame would repeat the
    // previous answer.
    m_resultado = 0;
    ui::FitToContents(this);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    ui::showModal(this);
    if (m_resultado != 1)
        return;

    const int where = UltimaLinhaCom(trabalho, MarcadorWhere);
    const int order = UltimaLinhaCom(trabalho, MarcadorOrderBy);
    if (order >= 0) {
        cauda = trabalho.mid(order);
        trabalho = trabalho.mid(0, order);
    }
    // The size check covers a WHERE marker that stood behind the ORDER BY one and has already gone
    // into cauda.
    if (where >= 0 && where < trabalho.size())
        trabalho = trabalho.mid(0, where);

    // The list's own parameters: those left once the old conditions are gone.
    m_proprios = db::SqlParameters::parse((trabalho + cauda).join(QLatin1Char('\n')));
    // Numbering can restart at 1, since the earlier filter's conditions are no longer in the
    // parsed text.
    m_proximoValor = 1;
    m_binds.clear();
    const bool valoresValidos = montaCondicoes(MTable, trabalho);

    QryTeste.Close();
    QryTeste.setSQL(trabalho);
    // An invalid value skips the trial altogether. The text tried has no ORDER BY tail, which is
    // joined on again only for the caller's query.
    if (!valoresValidos || !TestaCriterio(QryTeste)) {
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MessageKind::Error, ui::mbOK);
        return;
    }

    MTable.Close();
    MTable.setSQL(trabalho + cauda);
    // Comes between setting the text and opening, because the new text needs its parameter values
    // before it can run.
    restauraParametros(MTable);
    MTable.Open();
    OK = true;
}

} // namespace tarok::frame
