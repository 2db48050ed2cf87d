#include "boleto/TituloJson.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace tarok::boleto {

namespace {

[[noreturn]] void erroValor(const QString& chave, const QString& esperado)
{
    throw ErroCobranca(QStringLiteral("Valor inválido para %1: esperado %2").arg(chave, esperado));
}

// LerArrayJson keeps every number as this mark followed by the number as written: the JSON
// reader would hold it as a double ("14000000000012345" reads 14000000000012344).
const QString kNumero = QStringLiteral(u"\u0000n:");

// The largest whole number a double holds with every digit.
constexpr qint64 kInteiroExato = qint64(1) << 53;

// A number's text: as written where LerArrayJson kept it, else the whole number the value
// holds where a double holds it exactly.
std::optional<QString> numero(const QJsonValue& v)
{
    if (v.isString()) {
        const QString t = v.toString();
        if (t.startsWith(kNumero))
            return t.mid(kNumero.size());
        return std::nullopt;
    }
    const QVariant n = v.toVariant();
    if (n.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qint64 i = n.toLongLong();
    if (i < -kInteiroExato || i > kInteiroExato)
        return std::nullopt;
    return QString::number(i);
}

bool ehNumero(const QJsonValue& v) { return v.isDouble() || (v.isString() && v.toString().startsWith(kNumero)); }

QString texto(const QJsonValue& v, const QString& chave)
{
    if (const std::optional<QString> n = numero(v))
        return *n;
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        erroValor(chave, QStringLiteral("um texto (um número que não é inteiro ou passa de 15 dígitos vai entre aspas)"));
    if (v.isNull())
        return {};
    erroValor(chave, QStringLiteral("um texto"));
}

int inteiro(const QJsonValue& v, const QString& chave)
{
    if (ehNumero(v)) {
        const std::optional<QString> escrito = numero(v);
        bool ok = false;
        if (escrito)
            if (const int n = escrito->toInt(&ok); ok)
                return n;
        // A whole number outside the field's range is an error, never a silent 0.
        const double d = escrito ? escrito->toDouble(&ok) : v.toDouble();
        if ((escrito && !ok) || d != std::trunc(d) || d < double(std::numeric_limits<int>::min())
            || d > double(std::numeric_limits<int>::max()))
            erroValor(chave, QStringLiteral("um número inteiro"));
        return int(d);
    }
    bool ok = false;
    const int n = v.isString() ? v.toString().toInt(&ok) : 0;
    if (!ok)
        erroValor(chave, QStringLiteral("um número inteiro"));
    return n;
}

bool booleano(const QJsonValue& v, const QString& chave)
{
    if (!v.isBool())
        erroValor(chave, QStringLiteral("true ou false"));
    return v.toBool();
}

TDateTime data(const QJsonValue& v, const QString& chave)
{
    if (v.isNull() || (v.isString() && v.toString().isEmpty()))
        return 0;
    const QDate d = QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        erroValor(chave, QStringLiteral("uma data \"aaaa-mm-dd\""));
    return DataDe(d);
}

enum class Leitura { Valida, Invalida, Excede };

// The amount's ten-thousandths, as far as a signed 64-bit count holds them.
Leitura lerValor(const QString& t, Currency& valor)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(-?)0*(\\d+?)(?:[.,](\\d{0,4}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return Leitura::Invalida;
    constexpr std::int64_t maior = std::numeric_limits<std::int64_t>::max();
    const QStringView inteiros = m.capturedView(2);
    if (inteiros.size() > 15)
        return Leitura::Excede;
    const std::int64_t i = inteiros.toLongLong();
    const std::int64_t d = m.capturedView(3).toString().leftJustified(4, QLatin1Char('0')).toLongLong();
    if (i > (maior - d) / 10000)
        return Leitura::Excede;
    const std::int64_t raw = i * 10000 + d;
    valor = Currency::fromRaw(m.capturedView(1).isEmpty() ? raw : -raw);
    return Leitura::Valida;
}

// A number as written, without its exponent and without zeros that end its decimals: the
// plain decimal an amount is read from ("1.50e2" is "150").
QString decimalSimples(const QString& n)
{
    qsizetype e = n.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0)
        e = n.size();
    // Beyond 64 either way the amount exceeds the largest one or has more than four decimals.
    int expoente = 0;
    if (e < n.size()) {
        QStringView x = QStringView(n).sliced(e + 1);
        const bool menos = x.startsWith(u'-');
        if (menos || x.startsWith(u'+'))
            x = x.sliced(1);
        while (x.size() > 1 && x.front() == u'0')
            x = x.sliced(1);
        bool ok = false;
        const int valor = x.size() > 3 ? 999 : x.toInt(&ok);
        if (!ok && x.size() <= 3)
            return n;
        expoente = std::min(valor, 64) * (menos ? -1 : 1);
    }
    const qsizetype ponto = n.indexOf(QLatin1Char('.'));
    const bool negativo = n.startsWith(QLatin1Char('-'));
    const qsizetype de = negativo ? 1 : 0;
    const qsizetype fimInteiros = ponto >= 0 && ponto < e ? ponto : e;
    QString digitos = n.mid(de, fimInteiros - de) + (fimInteiros < e ? n.mid(fimInteiros + 1, e - fimInteiros - 1) : QString());
    qsizetype casa = (fimInteiros - de) + expoente; // digits before the point
    if (casa <= 0) {
        digitos.prepend(QString(-casa, QLatin1Char('0')));
        casa = 0;
    } else if (casa > digitos.size()) {
        digitos.append(QString(casa - digitos.size(), QLatin1Char('0')));
    }
    QString decimais = digitos.mid(casa);
    while (decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    const QString inteiros = casa > 0 ? digitos.left(casa) : QStringLiteral("0");
    return (negativo ? QStringLiteral("-") : QString()) + inteiros
        + (decimais.isEmpty() ? QString() : QLatin1Char('.') + decimais);
}

Currency valor(const QJsonValue& v, const QString& chave)
{
    QString t;
    QString escrito; // as the message quotes it
    if (ehNumero(v)) {
        const std::optional<QString> n = numero(v);
        escrito = n ? *n : QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        t = n ? decimalSimples(*n) : QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    } else if (v.isString()) {
        t = escrito = v.toString();
    }
    Currency c;
    switch (ehNumero(v) || v.isString() ? lerValor(t, c) : Leitura::Invalida) {
    case Leitura::Valida:
        return c;
    case Leitura::Excede:
        throw ErroCobranca(QStringLiteral("Valor inválido para %1: %2 excede o maior valor, 922337203685477.5807")
                               .arg(chave, escrito));
    case Leitura::Invalida:
        break;
    }
    erroValor(chave, QStringLiteral("um valor com até quatro decimais"));
}

// A short text of the model that refuses a value names it by its key.
template <typename Definir>
void curto(const QString& chave, Definir definir)
{
    try {
        definir();
    } catch (const ErroTextoCurto& e) {
        throw ErroTextoCurto(chave, e.valor(), e.largura());
    }
}

template <typename E>
E enumeracao(const QJsonValue& v, const QString& chave)
{
    const QMetaEnum me = QMetaEnum::fromType<E>();
    if (ehNumero(v)) {
        const int n = inteiro(v, chave);
        if (me.valueToKey(n))
            return E(n);
    } else if (v.isString()) {
        bool ok = false;
        const int n = me.keyToValue(v.toString().toLatin1().constData(), &ok);
        if (ok)
            return E(n);
    }
    erroValor(chave, QStringLiteral("um valor de %1").arg(QLatin1String(me.name())));
}

// A property table: name to setter; the key path names the property in messages.
template <typename T>
using Setter = std::function<void(const QJsonValue&, T&, const QString& chave)>;
template <typename T>
using Tabela = std::map<QString, Setter<T>>;

template <typename T>
void aplicar(const Tabela<T>& tabela, const QJsonValue& v, T& alvo, const QString& prefixo)
{
    if (!v.isObject())
        erroValor(prefixo.isEmpty() ? QStringLiteral("título") : prefixo, QStringLiteral("um objeto"));
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString chave = prefixo.isEmpty() ? it.key() : prefixo + QLatin1Char('.') + it.key();
        const auto s = tabela.find(it.key());
        if (s == tabela.end())
            throw ErroCobranca(QStringLiteral("Propriedade desconhecida: %1").arg(chave));
        s->second(it.value(), alvo, chave);
    }
}

#define TEXTO(T, P) {QStringLiteral(#P), [](const QJsonValue& v, T& o, const QString& k) { o.P = texto(v, k); }}
#define INTEIRO(T, P) {QStringLiteral(#P), [](const QJsonValue& v, T& o, const QString& k) { o.P = inteiro(v, k); }}
#define DATA(P) {QStringLiteral(#P), [](const QJsonValue& v, TTitulo& o, const QString& k) { o.P = data(v, k); }}
#define VALOR(P) {QStringLiteral(#P), [](const QJsonValue& v, TTitulo& o, const QString& k) { o.P = valor(v, k); }}
#define ENUM(T, P, E) {QStringLiteral(#P), [](const QJsonValue& v, T& o, const QString& k) { o.P = enumeracao<E>(v, k); }}

const Tabela<TBanco>& tabelaBanco()
{
    static const Tabela<TBanco> t = {
        {QStringLiteral("Codigo"), [](const QJsonValue& v, TBanco& o, const QString& k) { o.setCodigo(texto(v, k)); }},
    };
    return t;
}

const Tabela<TEndereco>& tabelaEndereco()
{
    static const Tabela<TEndereco> t = {
        TEXTO(TEndereco, Rua), TEXTO(TEndereco, Numero), TEXTO(TEndereco, Complemento),
        TEXTO(TEndereco, Bairro), TEXTO(TEndereco, Cidade),
        {QStringLiteral("Estado"), [](const QJsonValue& v, TEndereco& o, const QString& k) { curto(k, [&] { o.setEstado(texto(v, k)); }); }},
        {QStringLiteral("CEP"), [](const QJsonValue& v, TEndereco& o, const QString& k) { curto(k, [&] { o.setCEP(texto(v, k)); }); }},
        TEXTO(TEndereco, EMail),
    };
    return t;
}

const Tabela<TContaBancaria>& tabelaConta()
{
    using C = TContaBancaria;
    static const Tabela<C> t = {
        {QStringLiteral("Banco"), [](const QJsonValue& v, C& o, const QString& k) { aplicar(tabelaBanco(), v, o.Banco, k); }},
        TEXTO(C, CodigoAgencia), TEXTO(C, DigitoAgencia), TEXTO(C, PostoAgencia), TEXTO(C, NumeroConta),
        TEXTO(C, DigitoConta), TEXTO(C, BancoCorrespondente), TEXTO(C, CodigoAgenciaCorrespondente),
        TEXTO(C, DigitoAgenciaCorrespondente), TEXTO(C, NumeroContaCorrespondente),
        TEXTO(C, DigitoContaCorrespondente), TEXTO(C, CIP), TEXTO(C, NomeCliente), TEXTO(C, TipoConta),
        TEXTO(C, UsoBanco), TEXTO(C, TipoContrato), TEXTO(C, NumeroContrato), TEXTO(C, DigitoContrato),
        INTEIRO(C, ImprimirDigitoBoleto), INTEIRO(C, NossoNumeroRegraPadrao), TEXTO(C, BoletoResponsabilidade),
    };
    return t;
}

template <typename P>
Tabela<P> tabelaPessoaBase()
{
    return {
        ENUM(P, TipoInscricao, TTipoInscricao), TEXTO(P, NumeroCPFCGC), TEXTO(P, Nome), TEXTO(P, EnderecoCedente),
        TEXTO(P, RazaoSocial),
        {QStringLiteral("Endereco"), [](const QJsonValue& v, P& o, const QString& k) { o.Endereco.Alterar([&](TEndereco& e) { aplicar(tabelaEndereco(), v, e, k); }); }},
        {QStringLiteral("ContaBancaria"), [](const QJsonValue& v, P& o, const QString& k) { o.ContaBancaria.Alterar([&](TContaBancaria& c) { aplicar(tabelaConta(), v, c, k); }); }},
    };
}

const Tabela<TPessoa>& tabelaPessoa()
{
    static const Tabela<TPessoa> t = tabelaPessoaBase<TPessoa>();
    return t;
}

const Tabela<TCedente>& tabelaCedente()
{
    static const Tabela<TCedente> t = [] {
        using C = TCedente;
        Tabela<C> t = tabelaPessoaBase<C>();
        t.insert({TEXTO(C, CodigoConvenio), TEXTO(C, IdentificacaoEmpresa), TEXTO(C, CodigoEmpresaBanco),
                  TEXTO(C, CodigoCedente), TEXTO(C, DigitoCodigoCedente), TEXTO(C, LinhaDigitavelRecibPagador),
                  {QStringLiteral("Cedente7posicoes"),
                   [](const QJsonValue& v, C& o, const QString& k) { o.Cedente7posicoes = booleano(v, k); }}});
        return t;
    }();
    return t;
}

const Tabela<TTitulo>& tabelaTitulo()
{
    using T = TTitulo;
    static const Tabela<T> t = {
        ENUM(T, TipoOcorrencia, TTipoOcorrencia), TEXTO(T, OcorrenciaOriginal), TEXTO(T, MotivoRejeicaoComando),
        TEXTO(T, LocalPagamento),
        {QStringLiteral("Cedente"), [](const QJsonValue& v, T& o, const QString& k) { aplicar(tabelaCedente(), v, *o.Cedente, k); }},
        {QStringLiteral("Sacado"), [](const QJsonValue& v, T& o, const QString& k) { aplicar(tabelaPessoa(), v, *o.Sacado, k); }},
        {QStringLiteral("SacadoAvalista"), [](const QJsonValue& v, T& o, const QString& k) { aplicar(tabelaPessoa(), v, *o.SacadoAvalista, k); }},
        TEXTO(T, SeuNumero), TEXTO(T, NossoNumero), TEXTO(T, NumeroDocumento), TEXTO(T, Carteira),
        ENUM(T, AceiteDocumento, TAceiteDocumento), ENUM(T, ImprimeComprovanteEntrega, TImprimeComprovanteEntrega),
        ENUM(T, ImprimeFichaRegistro, TImprimeFichaRegistro), ENUM(T, EspecieDocumento, TEspecieDocumento),
        DATA(DataProcessamento), DATA(DataDocumento), DATA(DataVencimento), DATA(DataOcorrencia), DATA(DataCredito),
        DATA(DataAbatimento), DATA(DataDesconto), DATA(DataMoraJuros), DATA(DataProtesto), DATA(DataBaixa),
        VALOR(ValorDocumento), VALOR(ValorDespesaCobranca), VALOR(ValorAbatimento), VALOR(ValorDesconto),
        VALOR(ValorMoraJuros), VALOR(ValorIOF), VALOR(ValorOutrasDespesas), VALOR(ValorOutrosCreditos),
        {QStringLiteral("Instrucoes"), [](const QJsonValue& v, T& o, const QString& k) {
             if (!v.isArray())
                 erroValor(k, QStringLiteral("uma lista de linhas"));
             QStringList linhas;
             for (const QJsonValue& l : v.toArray())
                 linhas << texto(l, k);
             o.Instrucoes = linhas;
         }},
        ENUM(T, EmissaoBoleto, TEmissaoBoleto), VALOR(DescontoAbatimento), VALOR(ValorCobrado), TEXTO(T, Parcela),
        INTEIRO(T, TipoIdentificadorBoleto), INTEIRO(T, CobrancaRegistrada), TEXTO(T, DataJuliana),
        TEXTO(T, ChaveASBACE), INTEIRO(T, GeraObsevacaoPadraoVariaveis),
    };
    return t;
}

} // namespace

namespace {

// The text with every number turned into a string of kNumero and the number's characters.
// The text is valid JSON already: outside strings, a "-" or a digit starts a number.
QByteArray numerosComoEscritos(const QByteArray& json)
{
    QByteArray r;
    r.reserve(json.size() + json.size() / 4);
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n;) {
        const char c = json[i];
        if (c == '"') {
            qsizetype j = i + 1;
            while (j < n && json[j] != '"')
                j += json[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, n);
            r.append(json.constData() + i, j - i);
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype j = i + 1;
            while (j < n && ((json[j] >= '0' && json[j] <= '9') || json[j] == '.' || json[j] == 'e' || json[j] == 'E'
                             || json[j] == '+' || json[j] == '-'))
                ++j;
            r += "\"\\u0000n:";
            r.append(json.constData() + i, j - i);
            r += '"';
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

} // namespace

Currency CurrencyDeTexto(const QString& t)
{
    Currency c;
    switch (lerValor(t, c)) {
    case Leitura::Valida:
        return c;
    case Leitura::Excede:
        throw ErroCobranca(QStringLiteral("O valor \"%1\" excede o maior valor, 922337203685477.5807").arg(t));
    case Leitura::Invalida:
        break;
    }
    throw ErroCobranca(QStringLiteral("Valor inválido: \"%1\"").arg(t));
}

std::optional<QString> NumeroJson(const QJsonValue& valor)
{
    return numero(valor);
}

void LerTituloJson(const QJsonObject& objeto, TTitulo& titulo)
{
    // The nosso número first: a value that does not fit names its slip.
    if (const QJsonValue n = objeto.value(QStringLiteral("NossoNumero")); !n.isUndefined())
        titulo.NossoNumero = texto(n, QStringLiteral("NossoNumero"));
    try {
        aplicar(tabelaTitulo(), objeto, titulo, QString());
    } catch (const ErroTextoCurto& e) {
        RecusarLargura(e.campo(), titulo, e.valor(), e.largura());
    }
}

QJsonArray LerArrayJson(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw ErroCobranca(QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString()));
    if (!doc.isArray())
        throw ErroCobranca(QStringLiteral("O JSON deve ser uma lista de títulos"));
    const QJsonDocument escritos = QJsonDocument::fromJson(numerosComoEscritos(texto));
    return escritos.isArray() ? escritos.array() : doc.array();
}

} // namespace tarok::boleto
