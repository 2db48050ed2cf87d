/*
 * Gathers the library's global routines: short database calls, each on a local Query, and helpers
 * for text and QVariant values. Values reach the SQL as bound parameters, names given by callers
 * pass checkedIdentifier first, and only BuscaValor's Condicao is inserted as it stands. The
 * current company is not kept here; the database package TAROK.PKG_TAROK supplies it for both
 * GetEmpresaAtual and GetLogotipoEmpresa. GravaClausulaIn, LimpaClausulaIn and
 * LeParametrosSessaoBDE change rows, and GetSequencial uses up a sequence number.
 */
#include "frame/U_TAROK.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace tarok::frame {

using tarok::db::DataSetState;
using tarok::db::Query;

QString NomeFormAtivo;
bool FormCriado = false;
bool EntryGridCriado = false;

// Indexed from zero: month m, from 1 to 12, is NomesMeses[m - 1].
const char* const NomesMeses[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const TiposMovimento[3] = {"Expedição", "Receção", "Devolução"};

// Upper case in the letters a to z only; accented letters keep their case.
static QString upperAsciiLetters(QString text)
{
    // QString::toUpper would change accented letters too; here "São João" becomes "SãO JOãO".
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Accepts one to three parts joined by dots, each starting with an ASCII letter or underscore, and
// returns the name unchanged. "TAROK.CONFIG_TAROK" passes; "1A", "A.B.C.D" and an empty text
// throw. The argument what only words the message.
QString checkedIdentifier(const QString& name, const char* what)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    if (!pattern.match(name).hasMatch())
        throw std::invalid_argument(QStringLiteral("Nome de %1 inválido: \"%2\"")
                                        .arg(QLatin1String(what), name).toStdString());
    return name;
}

QString GetNomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code stands for all companies and is answered without a query.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.addSQL(QStringLiteral("select RAZAO_SOCIAL NOME from TAROK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.Open();
    return upperAsciiLetters(q.FieldByName(QStringLiteral("NOME")).AsString());
}

// Older database tools stored pictures behind an 8-byte header: a 16-bit count of 1,
// a 16-bit type 0x0100 and a 32-bit length of the rest.
static QByteArray withoutGraphicHeader(const QByteArray& bytes)
{
    // The test is on the bytes 01 00 00 01, the two 16-bit values in little-endian order; the
    // length is skipped unread. A plain bitmap starts with "BM" and so passes through whole.
    if (bytes.size() >= 8 && uchar(bytes[0]) == 0x01 && uchar(bytes[1]) == 0x00 && uchar(bytes[2]) == 0x00
        && uchar(bytes[3]) == 0x01)
        return bytes.mid(8);
    return bytes;
}

std::unique_ptr<QImage> GetLogotipoEmpresa()
{
    try {
        Query q;
        q.addSQL(QStringLiteral("SELECT LOGOTIPO FROM TAROK_FIS.EMPRESA"));
        q.addSQL(QStringLiteral(" WHERE CODIGO_EMPRESA = TAROK.PKG_TAROK.GET_EMPRESA"));
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        // A picture that cannot be decoded gives null just like a missing row or a null column, so
        // callers need a single test.
        if (!image->loadFromData(withoutGraphicHeader(q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes()), "BMP"))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        return nullptr; // a missing logo never stops the caller
    }
}

QString GetUsuarioBanco()
{
    Query q;
    // USER is a reserved word in Oracle, so it can serve as an alias only in quotes.
    q.addSQL(QStringLiteral("select user \"USER\" from dual"));
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

// Returns Campo from the first row whose CampoChave equals Chave, or an invalid QVariant when
// there is none. The key is bound as text whatever its type, which leaves any conversion to the
// database.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Chave)
{
    Query q;
    q.addSQL(QStringLiteral("SELECT ") + checkedIdentifier(Campo, "coluna") + QStringLiteral(" FROM ")
             + checkedIdentifier(Tabela, "tabela") + QStringLiteral(" WHERE ")
             + checkedIdentifier(CampoChave, "coluna") + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside Condicao from bypassing the key: "A OR B" becomes key = :1
    // AND (A OR B).
    if (!Condicao.isEmpty())
        q.addSQL(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("1")).setAsString(VarToStr(Chave));
    q.Open();
    if (q.IsEmpty())
        return QVariant();
    return q.fieldAt(0).Value();
}

QVariant GetConfiguracao(const QString& Coluna)
{
    Query q;
    // There is no WHERE clause, so the value comes from the first row returned.
    q.addSQL(QStringLiteral("SELECT ") + checkedIdentifier(Coluna, "coluna") + QStringLiteral(" FROM TAROK.CONFIG_TAROK"));
    q.Open();
    if (q.IsEmpty())
        return QVariant();
    return q.FieldByName(Coluna).Value();
}

QVariant GetEmpresaAtual()
{
    Query q;
    q.addSQL(QStringLiteral("select TAROK.PKG_TAROK.Get_Empresa EMPRESA from dual"));
    q.Open();
    return QVariant(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

double GetSequencial(const QString& Sequencia)
{
    // Checked outside the try, so a malformed name throws std::invalid_argument, while a failure
    // of the query is reported as a DatabaseError with the text above, whatever its cause.
    const QString nome = checkedIdentifier(Trim(Sequencia), "sequence");
    const QString naoExiste = QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!");
    try {
        Query q;
        // NEXTVAL uses the number up; a rollback does not give it back.
        q.addSQL(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const std::exception&) {
        throw tarok::db::DatabaseError(naoExiste);
    }
}

QDateTime GetDataServidor()
{
    Query q;
    q.addSQL(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

// Tells whether the current row holds changes. Blobs rely on their Modified flag in every state.
// Other fields are compared with their old values in Edit, while in Insert one non-null field is
// enough, even if the user did not type it. In the remaining states only a blob can give true.
bool RegistroAlterado(const Query* dataSet)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return false;
    Query* q = const_cast<Query*>(dataSet); // field access is not const; nothing is changed
    const DataSetState state = q->State();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const tarok::db::Field& field = q->fieldAt(i);
        if (field.IsBlob()) {
            if (field.Modified())
                return true;
        } else if (state == DataSetState::Edit) {
            // Compared as text, so a value changed and then typed back counts as unchanged.
            if (VarToStr(field.Value()) != VarToStr(field.OldValue()))
                return true;
        } else if (state == DataSetState::Insert) {
            if (!field.IsNull())
                return true;
        }
    }
    return false;
}

// GravaClausulaIn only adds rows, so values stored earlier under the same key stay until this is
// called.
void LimpaClausulaIn(int Chave)
{
    Query q;
    q.addSQL(QStringLiteral("DELETE TAROK.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.ParamByName(QStringLiteral("Chave")).setAsInteger(Chave);
    q.ExecSQL();
}

// The work-table column a value goes to, by the value's own type.
static const char* clausulaInColumn(const QVariant& valor)
{
    // Each text also closes the parenthesis opened by the INSERT in GravaClausulaIn: a QString
    // gives "( CHAVE , CARACTER ) VALUES ( ...".
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return "NUMERO ) ";
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return "DATA )";
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return "CARACTER ) ";
    default:
        return nullptr; // null, Boolean, signed 8-bit, unsigned 16/32-bit, 64-bit and the rest
    }
}

void GravaClausulaIn(int Chave, const QVariant& Valor)
{
    // A QVariant can be null and still carry a type, so a null of type QString would pass the
    // switch if isNull were not tested first.
    const char* column = Valor.isNull() ? nullptr : clausulaInColumn(Valor);
    if (!column)
        throw std::invalid_argument("Tipo de dado inválido!");
    Query q;
    q.addSQL(QStringLiteral("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , "));
    q.addSQL(QString::fromUtf8(column));
    q.addSQL(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.ParamByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    q.ParamByName(QStringLiteral("DADOS")).setAsString(VarToStr(Valor));
    q.ExecSQL();
}

// Lines as the platform's string list splits them: CR, LF or CR LF end a line.
static QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // Steps over the LF of a CR LF pair so it does not end a second, empty line. In
            // "a\r\nb" the CR is at 1, i moves to 2 and the next line starts at 3.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Keeps a last line that has no line end; "a\n" gives one line, not an empty second one.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// Each line is trimmed and followed by one space, so an empty line still leaves its space:
// "a\n\nb" becomes "a  b" with two.
QString JuntaLinhas(const QString& Texto)
{
    QString joined;
    for (const QString& line : splitLines(Texto))
        joined += Trim(line) + QLatin1Char(' ');
    return Trim(joined);
}

int EntidadeAtiva(double IdEntidade)
{
    Query q;
    q.addSQL(QStringLiteral(" select ativa "));
    q.addSQL(QStringLiteral("   from tarok_ven.entidade "));
    q.addSQL(QStringLiteral("  where id_entidade = :id_entidade "));
    q.ParamByName(QStringLiteral("id_entidade")).setAsFloat(IdEntidade);
    q.Open();
    return q.FieldByName(QStringLiteral("ativa")).AsInteger();
}

// Hands the stored parameters over once: the rows are read in n_value order as name=value lines
// and then deleted. A name "*BDE*X" with the value 5 becomes "X=5".
void LeParametrosSessaoBDE(QString& Texto)
{
    static const QString marca = QStringLiteral("*BDE*");
    Query q;
    q.setSQLText(QStringLiteral("select * from tarok.tarok_session where name like '*BDE*%' order by n_value"));
    q.Open();
    QString lines;
    for (q.First(); !q.Eof(); q.Next()) {
        QString name = q.FieldByName(QStringLiteral("name")).AsString();
        name.remove(marca, Qt::CaseSensitive);
        lines += name + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value")).AsString() + QStringLiteral("\r\n");
    }
    // Assigned only after the whole read, so an exception during the loop leaves both Texto and
    // the stored rows as they were.
    Texto = lines;
    q.Close();
    q.setSQLText(QStringLiteral("delete tarok.tarok_session where name like '*BDE*%'"));
    q.ExecSQL();
}

// The platform's Variant-to-Boolean conversion.
static bool variantToBoolean(const QVariant& v)
{
    auto refuse = [](const char* type) {
        throw std::invalid_argument(
            QStringLiteral("Could not convert variant of type (%1) into type (Boolean)").arg(QLatin1String(type)).toStdString());
    };
    // An invalid QVariant also reports isNull, so testing null first would name both cases "Null".
    if (!v.isValid())
        refuse("Empty");
    if (v.isNull())
        refuse("Null");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString text = Trim(v.toString());
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        QString number = text;
        number.replace(LibraryFormatSettings().DecimalSeparator, QLatin1Char('.'));
        bool ok = false;
        const double d = number.toDouble(&ok);
        if (!ok)
            refuse("String");
        return d != 0;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            refuse(v.typeName());
        return d != 0;
    }
    }
}

// Both alternatives are evaluated before the call, unlike with the ?: operator, so neither may
// depend on Condicao to be valid. A condition that cannot be converted throws.
QVariant IIf(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso)
{
    return variantToBoolean(Condicao) ? SeVerdadeiro : SeFalso;
}

} // namespace tarok::frame
