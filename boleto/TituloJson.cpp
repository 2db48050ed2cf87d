#include "boleto/TituloJson.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <QMetaEnum>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <map>

namespace tarok::boleto {

namespace {

// The key of a value, from the object the reading started at ("Cedente.Endereco.CEP"):
// kept as the chain of members it lies under and written out only for a message.
struct Caminho {
    const Caminho* pai = nullptr;
    ValorJson membro; // absent at the slip itself

    QString texto() const
    {
        if (!membro.existe())
            return {};
        const QString acima = pai ? pai->texto() : QString();
        return acima.isEmpty() ? membro.chave() : acima + QLatin1Char('.') + membro.chave();
    }
    // As a message names it: the slip itself is "título".
    QString nome() const { return membro.existe() ? texto() : QStringLiteral("título"); }
};

[[noreturn]] void erroValor(const Caminho& chave, const QString& esperado)
{
    throw ErroCobranca(QStringLiteral("Valor inválido para %1: esperado %2").arg(chave.nome(), esperado));
}

QString texto(const ValorJson& v, const Caminho& chave)
{
    // A number is the text it was written as, never a double's nearest neighbour.
    if (v.ehTexto() || v.ehNumero())
        return v.texto();
    if (v.ehNulo())
        return {};
    erroValor(chave, QStringLiteral("um texto"));
}

int inteiro(const ValorJson& v, const Caminho& chave)
{
    bool ok = false;
    if (v.ehNumero()) {
        const QString escrito = v.texto();
        if (const int n = escrito.toInt(&ok); ok)
            return n;
        // A whole number outside the field's range is an error, never a silent 0.
        const double d = escrito.toDouble(&ok);
        if (!ok || d != std::trunc(d) || d < double(std::numeric_limits<int>::min())
            || d > double(std::numeric_limits<int>::max()))
            erroValor(chave, QStringLiteral("um número inteiro"));
        return int(d);
    }
    const int n = v.ehTexto() ? v.texto().toInt(&ok) : 0;
    if (!ok)
        erroValor(chave, QStringLiteral("um número inteiro"));
    return n;
}

bool booleano(const ValorJson& v, const Caminho& chave)
{
    if (!v.ehBooleano())
        erroValor(chave, QStringLiteral("true ou false"));
    return v.booleano();
}

TDateTime data(const ValorJson& v, const Caminho& chave)
{
    if (v.ehNulo() || (v.ehTexto() && v.escrito().empty()))
        return 0;
    const QDate d = v.ehTexto() ? QDate::fromString(v.texto(), QStringLiteral("yyyy-MM-dd")) : QDate();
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

Currency valor(const ValorJson& v, const Caminho& chave)
{
    // A number is read from its text as written, not from a double's.
    const QString escrito = v.texto(); // as the message quotes it
    Currency c;
    switch (v.ehNumero() || v.ehTexto() ? lerValor(v.ehNumero() ? decimalSimples(escrito) : escrito, c)
                                        : Leitura::Invalida) {
    case Leitura::Valida:
        return c;
    case Leitura::Excede:
        throw ErroCobranca(QStringLiteral("Valor inválido para %1: %2 excede o maior valor, 922337203685477.5807")
                               .arg(chave.texto(), escrito));
    case Leitura::Invalida:
        break;
    }
    erroValor(chave, QStringLiteral("um valor com até quatro decimais"));
}

// A short text of the model that refuses a value names it by its key.
template <typename Definir>
void curto(const Caminho& chave, Definir definir)
{
    try {
        definir();
    } catch (const ErroTextoCurto& e) {
        throw ErroTextoCurto(chave.texto(), e.valor(), e.largura());
    }
}

template <typename E>
E enumeracao(const ValorJson& v, const Caminho& chave)
{
    const QMetaEnum me = QMetaEnum::fromType<E>();
    if (v.ehNumero()) {
        const int n = inteiro(v, chave);
        if (me.valueToKey(n))
            return E(n);
    } else if (v.ehTexto()) {
        bool ok = false;
        const int n = me.keyToValue(v.texto().toUtf8().constData(), &ok);
        if (ok)
            return E(n);
    }
    erroValor(chave, QStringLiteral("um valor de %1").arg(QLatin1String(me.name())));
}

// A postal code the slip reader takes: its eight digits, or five, a hyphen and three, or
// nothing. Any other would print as another address and reach a remittance's numeric field.
struct CepInvalido {
    QString chave;
    QString valor;
};

QString cep(const ValorJson& v, const Caminho& chave)
{
    const QString escrito = texto(v, chave);
    const QString t = escrito.trimmed();
    const auto digitos = [&](qsizetype de, qsizetype ate) {
        for (qsizetype i = de; i < ate; ++i)
            if (t[i] < u'0' || t[i] > u'9')
                return false;
        return true;
    };
    if (t.isEmpty() || (t.size() == 8 && digitos(0, 8)))
        return t;
    if (t.size() == 9 && t[5] == u'-' && digitos(0, 5) && digitos(6, 9))
        return t.left(5) + t.mid(6);
    throw CepInvalido{chave.texto(), escrito};
}

// A property table: name to setter; the key path names the property in messages.
template <typename T>
using Setter = void (*)(const ValorJson&, T&, const Caminho& chave);
template <typename T>
using Tabela = std::map<std::string_view, Setter<T>, std::less<>>;

template <typename T>
void aplicar(const Tabela<T>& tabela, const ValorJson& v, T& alvo, const Caminho& caminho)
{
    if (!v.ehObjeto())
        erroValor(caminho, QStringLiteral("um objeto"));
    for (const ValorJson membro : v) {
        const Caminho chave{&caminho, membro};
        const std::string_view nome = membro.chaveEscrita();
        auto s = tabela.find(nome);
        if (nome.find('\\') != std::string_view::npos)
            s = tabela.find(std::string_view(membro.chave().toUtf8()));
        if (s == tabela.end())
            throw ErroCobranca(QStringLiteral("Propriedade desconhecida: %1").arg(chave.texto()));
        s->second(membro, alvo, chave);
    }
}

#define TEXTO(T, P) {#P, [](const ValorJson& v, T& o, const Caminho& k) { o.P = texto(v, k); }}
#define INTEIRO(T, P) {#P, [](const ValorJson& v, T& o, const Caminho& k) { o.P = inteiro(v, k); }}
#define DATA(P) {#P, [](const ValorJson& v, TTitulo& o, const Caminho& k) { o.P = data(v, k); }}
#define VALOR(P) {#P, [](const ValorJson& v, TTitulo& o, const Caminho& k) { o.P = valor(v, k); }}
#define ENUM(T, P, E) {#P, [](const ValorJson& v, T& o, const Caminho& k) { o.P = enumeracao<E>(v, k); }}

const Tabela<TBanco>& tabelaBanco()
{
    static const Tabela<TBanco> t = {
        {"Codigo", [](const ValorJson& v, TBanco& o, const Caminho& k) { o.setCodigo(texto(v, k)); }},
    };
    return t;
}

const Tabela<TEndereco>& tabelaEndereco()
{
    static const Tabela<TEndereco> t = {
        TEXTO(TEndereco, Rua), TEXTO(TEndereco, Numero), TEXTO(TEndereco, Complemento),
        TEXTO(TEndereco, Bairro), TEXTO(TEndereco, Cidade),
        {"Estado", [](const ValorJson& v, TEndereco& o, const Caminho& k) { curto(k, [&] { o.setEstado(texto(v, k)); }); }},
        {"CEP", [](const ValorJson& v, TEndereco& o, const Caminho& k) { o.setCEP(cep(v, k)); }},
        TEXTO(TEndereco, EMail),
    };
    return t;
}

const Tabela<TContaBancaria>& tabelaConta()
{
    using C = TContaBancaria;
    static const Tabela<C> t = {
        {"Banco", [](const ValorJson& v, C& o, const Caminho& k) { aplicar(tabelaBanco(), v, o.Banco, k); }},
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
        {"Endereco", [](const ValorJson& v, P& o, const Caminho& k) { o.Endereco.Alterar([&](TEndereco& e) { aplicar(tabelaEndereco(), v, e, k); }); }},
        {"ContaBancaria", [](const ValorJson& v, P& o, const Caminho& k) { o.ContaBancaria.Alterar([&](TContaBancaria& c) { aplicar(tabelaConta(), v, c, k); }); }},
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
                  {"Cedente7posicoes",
                   [](const ValorJson& v, C& o, const Caminho& k) { o.Cedente7posicoes = booleano(v, k); }}});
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
        {"Cedente", [](const ValorJson& v, T& o, const Caminho& k) { aplicar(tabelaCedente(), v, *o.Cedente, k); }},
        {"Sacado", [](const ValorJson& v, T& o, const Caminho& k) { aplicar(tabelaPessoa(), v, *o.Sacado, k); }},
        {"SacadoAvalista", [](const ValorJson& v, T& o, const Caminho& k) { aplicar(tabelaPessoa(), v, *o.SacadoAvalista, k); }},
        TEXTO(T, SeuNumero), TEXTO(T, NossoNumero), TEXTO(T, NumeroDocumento), TEXTO(T, Carteira),
        ENUM(T, AceiteDocumento, TAceiteDocumento), ENUM(T, ImprimeComprovanteEntrega, TImprimeComprovanteEntrega),
        ENUM(T, ImprimeFichaRegistro, TImprimeFichaRegistro), ENUM(T, EspecieDocumento, TEspecieDocumento),
        DATA(DataProcessamento), DATA(DataDocumento), DATA(DataVencimento), DATA(DataOcorrencia), DATA(DataCredito),
        DATA(DataAbatimento), DATA(DataDesconto), DATA(DataMoraJuros), DATA(DataProtesto), DATA(DataBaixa),
        VALOR(ValorDocumento), VALOR(ValorDespesaCobranca), VALOR(ValorAbatimento), VALOR(ValorDesconto),
        VALOR(ValorMoraJuros), VALOR(ValorIOF), VALOR(ValorOutrasDespesas), VALOR(ValorOutrosCreditos),
        {"Instrucoes", [](const ValorJson& v, T& o, const Caminho& k) {
             if (!v.ehLista())
                 erroValor(k, QStringLiteral("uma lista de linhas"));
             QStringList linhas;
             linhas.reserve(v.tamanho());
             for (const ValorJson l : v)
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

void LerTituloJson(const ValorJson& objeto, TTitulo& titulo)
{
    // The nosso número first: a value refused elsewhere names its slip.
    if (const ValorJson n = objeto.membro("NossoNumero"); n.existe())
        titulo.NossoNumero = texto(n, Caminho{nullptr, n});
    try {
        aplicar(tabelaTitulo(), objeto, titulo, Caminho{});
    } catch (const ErroTextoCurto& e) {
        RecusarLargura(e.campo(), titulo, e.valor(), e.largura());
    } catch (const CepInvalido& e) {
        throw ErroCobranca(QStringLiteral("O %1 não é um CEP: \"%2\" (um CEP tem oito dígitos, ou cinco, um hífen e "
                                          "três, ou fica vazio)")
                               .arg(CampoDoTitulo(e.chave, titulo), e.valor));
    }
}

DocumentoJson LerArrayJson(QByteArray texto)
{
    DocumentoJson doc(std::move(texto));
    if (!doc.raiz().ehLista())
        throw ErroCobranca(QStringLiteral("O JSON deve ser uma lista de títulos"));
    return doc;
}

} // namespace tarok::boleto
