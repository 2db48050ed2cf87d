#include "boleto/TituloJson.h"
#include "boleto/CobCodBar.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include "boleto/Inscricao.h"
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
    JsonValue membro; // absent at the slip itself

    QString texto() const
    {
        if (!membro.exists())
            return {};
        const QString acima = pai ? pai->texto() : QString();
        return acima.isEmpty() ? membro.key() : acima + QLatin1Char('.') + membro.key();
    }
    // As a message names it: the slip itself is "título".
    QString nome() const { return membro.exists() ? texto() : QStringLiteral("título"); }
};

[[noreturn]] void erroValor(const Caminho& chave, const QString& esperado)
{
    throw ErroCobranca(QStringLiteral("Valor inválido para %1: esperado %2").arg(chave.nome(), esperado));
}

QString texto(const JsonValue& v, const Caminho& chave)
{
    // A number is the text it was written as, never a double's nearest neighbour.
    if (v.isString() || v.isNumber())
        return v.text();
    if (v.isNull())
        return {};
    erroValor(chave, QStringLiteral("um texto"));
}

int inteiro(const JsonValue& v, const Caminho& chave)
{
    bool ok = false;
    if (v.isNumber()) {
        const QString escrito = v.text();
        if (const int n = escrito.toInt(&ok); ok)
            return n;
        // A whole number outside the field's range is an error, never a silent 0.
        const double d = escrito.toDouble(&ok);
        if (!ok || d != std::trunc(d) || d < double(std::numeric_limits<int>::min())
            || d > double(std::numeric_limits<int>::max()))
            erroValor(chave, QStringLiteral("um número inteiro"));
        return int(d);
    }
    const int n = v.isString() ? v.text().toInt(&ok) : 0;
    if (!ok)
        erroValor(chave, QStringLiteral("um número inteiro"));
    return n;
}

bool booleano(const JsonValue& v, const Caminho& chave)
{
    if (!v.isBool())
        erroValor(chave, QStringLiteral("true ou false"));
    return v.toBool();
}

TDateTime data(const JsonValue& v, const Caminho& chave)
{
    if (v.isNull() || (v.isString() && v.written().empty()))
        return 0;
    const QDate d = v.isString() ? QDate::fromString(v.text(), QStringLiteral("yyyy-MM-dd")) : QDate();
    if (d.isValid())
        return DataDe(d);
    // Written as a date is asked, but no day of the calendar: said so, not "write it as a date".
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (v.isString() && forma.match(v.text()).hasMatch())
        throw ErroCobranca(QStringLiteral("Valor inválido para %1: a data \"%2\" não existe").arg(chave.nome(), v.text()));
    erroValor(chave, QStringLiteral("uma data \"aaaa-mm-dd\""));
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

// A text with one mark followed by exactly three digits: "1.234" is a thousand two hundred and
// thirty-four to a Brazilian and 1.234 to a program. Neither is taken.
struct ValorAmbiguo {
    QString chave;
    QString valor;
};

void recusarAmbiguo(const QString& t, const Caminho& chave)
{
    static const QRegularExpression re(QStringLiteral("^\\s*-?\\d+[.,]\\d{3}\\s*$"));
    if (re.match(t).hasMatch())
        throw ValorAmbiguo{chave.texto(), t};
}

// An amount of a slip that none of its outputs could carry as meant.
struct ValorRecusado {
    enum class Motivo { Negativo, ForaDoCodigoDeBarras, AcimaDoMaior };
    Motivo motivo;
    QString chave;
    QString valor;
};

// No amount of a slip goes beyond what its bar code holds, ten digits of cents: interest,
// a discount or a rebate beyond it would print on a slip whose face value is below it, and
// the face value itself could be registered and never issued (`acima` says which).
Currency valor(const JsonValue& v, const Caminho& chave,
               ValorRecusado::Motivo acima = ValorRecusado::Motivo::AcimaDoMaior)
{
    // A number is read from its text as written, not from a double's.
    const QString escrito = v.text(); // as the message quotes it
    if (v.isString())
        recusarAmbiguo(escrito, chave);
    Currency c;
    switch (v.isNumber() || v.isString() ? lerValor(v.isNumber() ? decimalSimples(escrito) : escrito, c)
                                        : Leitura::Invalida) {
    case Leitura::Valida:
        // No amount of a slip is below zero: the page would print "Cobrar juros de R$ -1,00"
        // where the remittance refuses the field.
        if (c < Currency())
            throw ValorRecusado{ValorRecusado::Motivo::Negativo, chave.texto(), escrito};
        if (c.centavos() > kMaiorValorCodigoBarras)
            throw ValorRecusado{acima, chave.texto(), escrito};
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
E enumeracao(const JsonValue& v, const Caminho& chave)
{
    const QMetaEnum me = QMetaEnum::fromType<E>();
    if (v.isNumber()) {
        const int n = inteiro(v, chave);
        if (me.valueToKey(n))
            return E(n);
    } else if (v.isString()) {
        bool ok = false;
        const int n = me.keyToValue(v.text().toUtf8().constData(), &ok);
        if (ok)
            return E(n);
    }
    // The value as written and every name the enumeration has: a typo is found at a glance.
    QStringList nomes;
    for (int i = 0; i < me.keyCount(); ++i)
        nomes << QLatin1String(me.key(i));
    const QString dado = v.isString() ? QStringLiteral("\"%1\"").arg(v.text()) : v.isNumber() ? v.text() : QStringLiteral("outro tipo");
    throw ErroCobranca(QStringLiteral("Valor inválido para %1: %2; esperado um valor de %3 (%4, ou o seu número)")
                           .arg(chave.nome(), dado, QLatin1String(me.name()), nomes.join(QStringLiteral(", "))));
}

// A postal code the slip reader takes: its eight digits, or five, a hyphen and three, or
// nothing. Any other would print as another address and reach a remittance's numeric field.
struct CepInvalido {
    QString chave;
    QString valor;
};

QString cep(const JsonValue& v, const Caminho& chave)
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

// A bank code is digits: "34l" is named as written, not as the upper-cased code it would become.
struct CodigoBancoInvalido {
    QString chave;
    QString valor;
};

QString codigoBanco(const JsonValue& v, const Caminho& chave)
{
    const QString escrito = texto(v, chave);
    for (const QChar c : Aparado(escrito))
        if (c < u'0' || c > u'9')
            throw CodigoBancoInvalido{chave.texto(), escrito};
    return escrito;
}

// A property table: name to setter; the key path names the property in messages.
template <typename T>
using Setter = void (*)(const JsonValue&, T&, const Caminho& chave);
template <typename T>
using Tabela = std::map<std::string_view, Setter<T>, std::less<>>;

template <typename T>
void aplicar(const Tabela<T>& tabela, const JsonValue& v, T& alvo, const Caminho& caminho)
{
    if (!v.isObject())
        erroValor(caminho, QStringLiteral("um objeto"));
    for (const JsonValue membro : v) {
        const Caminho chave{&caminho, membro};
        const std::string_view nome = membro.writtenKey();
        auto s = tabela.find(nome);
        if (nome.find('\\') != std::string_view::npos)
            s = tabela.find(std::string_view(membro.key().toUtf8()));
        if (s == tabela.end())
            throw ErroCobranca(QStringLiteral("Propriedade desconhecida: %1").arg(chave.texto()));
        s->second(membro, alvo, chave);
    }
}

#define TEXTO(T, P) {#P, [](const JsonValue& v, T& o, const Caminho& k) { o.P = texto(v, k); }}
#define INTEIRO(T, P) {#P, [](const JsonValue& v, T& o, const Caminho& k) { o.P = inteiro(v, k); }}
#define DATA(P) {#P, [](const JsonValue& v, TTitulo& o, const Caminho& k) { o.P = data(v, k); }}
#define VALOR(P) {#P, [](const JsonValue& v, TTitulo& o, const Caminho& k) { o.P = valor(v, k); }}
#define ENUM(T, P, E) {#P, [](const JsonValue& v, T& o, const Caminho& k) { o.P = enumeracao<E>(v, k); }}

const Tabela<TBanco>& tabelaBanco()
{
    static const Tabela<TBanco> t = {
        {"Codigo", [](const JsonValue& v, TBanco& o, const Caminho& k) { o.setCodigo(codigoBanco(v, k)); }},
    };
    return t;
}

const Tabela<TEndereco>& tabelaEndereco()
{
    static const Tabela<TEndereco> t = {
        TEXTO(TEndereco, Rua), TEXTO(TEndereco, Numero), TEXTO(TEndereco, Complemento),
        TEXTO(TEndereco, Bairro), TEXTO(TEndereco, Cidade),
        {"Estado", [](const JsonValue& v, TEndereco& o, const Caminho& k) { curto(k, [&] { o.setEstado(texto(v, k)); }); }},
        {"CEP", [](const JsonValue& v, TEndereco& o, const Caminho& k) { o.setCEP(cep(v, k)); }},
        TEXTO(TEndereco, EMail),
    };
    return t;
}

const Tabela<TContaBancaria>& tabelaConta()
{
    using C = TContaBancaria;
    static const Tabela<C> t = {
        {"Banco", [](const JsonValue& v, C& o, const Caminho& k) { aplicar(tabelaBanco(), v, o.Banco, k); }},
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
        {"Endereco", [](const JsonValue& v, P& o, const Caminho& k) { o.Endereco.Alterar([&](TEndereco& e) { aplicar(tabelaEndereco(), v, e, k); }); }},
        {"ContaBancaria", [](const JsonValue& v, P& o, const Caminho& k) { o.ContaBancaria.Alterar([&](TContaBancaria& c) { aplicar(tabelaConta(), v, c, k); }); }},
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
                   [](const JsonValue& v, C& o, const Caminho& k) { o.Cedente7posicoes = booleano(v, k); }}});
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
        {"Cedente", [](const JsonValue& v, T& o, const Caminho& k) { aplicar(tabelaCedente(), v, *o.Cedente, k); }},
        {"Sacado", [](const JsonValue& v, T& o, const Caminho& k) { aplicar(tabelaPessoa(), v, *o.Sacado, k); }},
        {"SacadoAvalista", [](const JsonValue& v, T& o, const Caminho& k) { aplicar(tabelaPessoa(), v, *o.SacadoAvalista, k); }},
        TEXTO(T, SeuNumero), TEXTO(T, NossoNumero), TEXTO(T, NumeroDocumento), TEXTO(T, Carteira),
        ENUM(T, AceiteDocumento, TAceiteDocumento), ENUM(T, ImprimeComprovanteEntrega, TImprimeComprovanteEntrega),
        ENUM(T, ImprimeFichaRegistro, TImprimeFichaRegistro), ENUM(T, EspecieDocumento, TEspecieDocumento),
        DATA(DataProcessamento), DATA(DataDocumento), DATA(DataVencimento), DATA(DataOcorrencia), DATA(DataCredito),
        DATA(DataAbatimento), DATA(DataDesconto), DATA(DataMoraJuros), DATA(DataProtesto), DATA(DataBaixa),
        {"ValorDocumento", [](const JsonValue& v, T& o, const Caminho& k) {
             o.ValorDocumento = valor(v, k, ValorRecusado::Motivo::ForaDoCodigoDeBarras);
         }},
        VALOR(ValorDespesaCobranca), VALOR(ValorAbatimento), VALOR(ValorDesconto),
        VALOR(ValorMoraJuros), VALOR(ValorIOF), VALOR(ValorOutrasDespesas), VALOR(ValorOutrosCreditos),
        {"Instrucoes", [](const JsonValue& v, T& o, const Caminho& k) {
             if (!v.isArray())
                 erroValor(k, QStringLiteral("uma lista de linhas"));
             QStringList linhas;
             linhas.reserve(v.size());
             for (const JsonValue l : v)
                 linhas << texto(l, k);
             o.Instrucoes = linhas;
         }},
        ENUM(T, EmissaoBoleto, TEmissaoBoleto), VALOR(DescontoAbatimento), VALOR(ValorCobrado), TEXTO(T, Parcela),
        INTEIRO(T, TipoIdentificadorBoleto), INTEIRO(T, CobrancaRegistrada), TEXTO(T, DataJuliana),
        TEXTO(T, ChaveASBACE), INTEIRO(T, GeraObsevacaoPadraoVariaveis),
    };
    return t;
}

// A CPF or CNPJ is one, its check digits right, or the slip is refused before it prints or
// reaches a remittance; what the check found (zero-filled, its letters capitals) is what the
// slip keeps.
void conferirInscricao(const char* chave, TPessoa& pessoa, const TTitulo& titulo)
{
    if (pessoa.NumeroCPFCGC.isEmpty())
        return;
    const InscricaoLida lida = ConferirInscricao(pessoa.TipoInscricao, pessoa.NumeroCPFCGC);
    if (lida.numero) {
        pessoa.NumeroCPFCGC = *lida.numero;
        return;
    }
    const bool cpf = pessoa.TipoInscricao == tiPessoaFisica;
    const QString nome = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString porque = lida.motivo == InscricaoRecusada::DigitoRepetido
        ? QStringLiteral("um só algarismo repetido não é um %1 que a Receita emita").arg(nome)
        : cpf ? QStringLiteral("um CPF tem até 11 dígitos, fora pontos e hífen, e os dois últimos são os dígitos "
                               "verificadores")
              : QStringLiteral("um CNPJ tem até 14 algarismos ou letras, fora pontos, barra e hífen, e os dois últimos "
                               "são os dígitos verificadores, só algarismos");
    throw ErroCobranca(QStringLiteral("O %1 não é um %2: \"%3\" (%4)")
                           .arg(CampoDoTitulo(QLatin1String(chave), titulo), nome, pessoa.NumeroCPFCGC, porque));
}

void conferirInscricoes(TTitulo& titulo)
{
    conferirInscricao("Sacado.NumeroCPFCGC", *titulo.Sacado, titulo);
    conferirInscricao("Cedente.NumeroCPFCGC", *titulo.Cedente, titulo);
    conferirInscricao("SacadoAvalista.NumeroCPFCGC", *titulo.SacadoAvalista, titulo);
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

void LerTituloJson(const JsonValue& objeto, TTitulo& titulo)
{
    // The nosso número first: a value refused elsewhere names its slip.
    if (const JsonValue n = objeto.member("NossoNumero"); n.exists())
        titulo.NossoNumero = texto(n, Caminho{nullptr, n});
    try {
        aplicar(tabelaTitulo(), objeto, titulo, Caminho{});
    } catch (const ErroTextoCurto& e) {
        RecusarLargura(e.campo(), titulo, e.valor(), e.largura());
    } catch (const CepInvalido& e) {
        throw ErroCobranca(QStringLiteral("O %1 não é um CEP: \"%2\" (um CEP tem oito dígitos, ou cinco, um hífen e "
                                          "três, ou fica vazio)")
                               .arg(CampoDoTitulo(e.chave, titulo), e.valor));
    } catch (const CodigoBancoInvalido& e) {
        throw ErroCobranca(QStringLiteral("O %1 não é um código de banco: \"%2\" (um código de banco tem só algarismos, "
                                          "como 341)")
                               .arg(CampoDoTitulo(e.chave, titulo), e.valor));
    } catch (const ValorRecusado& e) {
        const QString campo = CampoDoTitulo(e.chave, titulo);
        if (e.motivo == ValorRecusado::Motivo::Negativo)
            throw ErroCobranca(QStringLiteral("O %1 não aceita o valor negativo \"%2\" (um valor do título é zero ou "
                                              "positivo)")
                                   .arg(campo, e.valor));
        if (e.motivo == ValorRecusado::Motivo::ForaDoCodigoDeBarras)
            throw ErroCobranca(QStringLiteral("O %1 não cabe no código de barras: \"%2\" excede 99.999.999,99, o maior "
                                              "valor que ele leva")
                                   .arg(campo, e.valor));
        throw ErroCobranca(QStringLiteral("O %1 excede o maior valor de um título: \"%2\" passa de 99.999.999,99, o "
                                          "maior valor que o código de barras leva")
                               .arg(campo, e.valor));
    } catch (const ValorAmbiguo& e) {
        const QString t = e.valor.trimmed();
        const qsizetype marca = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
        // Thousands are written after a first group of one to three digits that begins with no
        // 0: "0.125" or "1234.567" can be read as decimals only, and the hint offers no other.
        static const QRegularExpression milhar(QStringLiteral("^-?[1-9]\\d{0,2}$"));
        const QString comoMilhar = milhar.match(t.left(marca)).hasMatch()
            ? QStringLiteral("%1 para milhares ou ").arg(t.left(marca) + t.mid(marca + 1))
            : QString();
        throw ErroCobranca(QStringLiteral("O %1 tem um valor ambíguo: \"%2\" (uma marca seguida de três algarismos "
                                          "separa milhares ou decimais; escreva %3%4 para decimais)")
                               .arg(CampoDoTitulo(e.chave, titulo), e.valor, comoMilhar, t + QLatin1Char('0')));
    }
    conferirInscricoes(titulo);
}

JsonDocument LerArrayJson(QByteArray texto)
{
    JsonDocument doc(std::move(texto));
    if (!doc.root().isArray())
        throw ErroCobranca(QStringLiteral("O JSON deve ser uma lista de títulos"));
    return doc;
}

} // namespace tarok::boleto
