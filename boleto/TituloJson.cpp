#include "boleto/TituloJson.h"
#include "boleto/CobrancaErro.h"
#include <QJsonDocument>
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

QString texto(const QJsonValue& v, const QString& chave)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isNull())
        return {};
    erroValor(chave, QStringLiteral("um texto"));
}

int inteiro(const QJsonValue& v, const QString& chave)
{
    if (v.isDouble()) {
        // A whole number outside the field's range is an error, never a silent 0.
        const double d = v.toDouble();
        if (d != std::trunc(d) || d < double(std::numeric_limits<int>::min())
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

Currency valor(const QJsonValue& v, const QString& chave)
{
    try {
        if (v.isDouble())
            return CurrencyDeTexto(QString::number(v.toDouble(), 'f', 4));
        if (v.isString())
            return CurrencyDeTexto(v.toString());
    } catch (const ErroCobranca&) {
    }
    erroValor(chave, QStringLiteral("um valor com até quatro decimais"));
}

template <typename E>
E enumeracao(const QJsonValue& v, const QString& chave)
{
    const QMetaEnum me = QMetaEnum::fromType<E>();
    if (v.isDouble()) {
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
        {QStringLiteral("Estado"), [](const QJsonValue& v, TEndereco& o, const QString& k) { o.setEstado(texto(v, k)); }},
        {QStringLiteral("CEP"), [](const QJsonValue& v, TEndereco& o, const QString& k) { o.setCEP(texto(v, k)); }},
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

Currency CurrencyDeTexto(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(-?)(\\d{1,14})(?:[.,](\\d{0,4}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        throw ErroCobranca(QStringLiteral("Valor inválido: \"%1\"").arg(t));
    const std::int64_t inteiros = m.captured(2).toLongLong();
    const QString dec = m.captured(3).leftJustified(4, QLatin1Char('0'));
    const std::int64_t raw = inteiros * 10000 + dec.toLongLong();
    return Currency::fromRaw(m.captured(1).isEmpty() ? raw : -raw);
}

void LerTituloJson(const QJsonObject& objeto, TTitulo& titulo)
{
    aplicar(tabelaTitulo(), objeto, titulo, QString());
}

QJsonArray LerArrayJson(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw ErroCobranca(QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString()));
    if (!doc.isArray())
        throw ErroCobranca(QStringLiteral("O JSON deve ser uma lista de títulos"));
    return doc.array();
}

} // namespace tarok::boleto
