#include "boleto/Cobranca.h"
#include "boleto/BlocosIguais.h"
#include "boleto/BancoRegistro.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include "platform/locale/RegionalSettings.h"

namespace tarok::boleto {

QString TextoCurto(const char* campo, const QString& texto, int n)
{
    if (texto.size() <= n)
        return texto;
    for (qsizetype i = n; i < texto.size(); ++i)
        if (texto[i] != u' ')
            throw ErroTextoCurto(QLatin1String(campo), texto, n);
    return texto.left(n);
}

QString DigitosCEP(const QString& cep)
{
    const QString t = cep.trimmed();
    if (t.size() != 9 || t[5] != u'-')
        return cep;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != 5 && (t[i] < u'0' || t[i] > u'9'))
            return cep;
    return t.left(5) + t.mid(6);
}

// --- TBanco

void TBanco::setCodigo(const QString& codigo)
{
    QString normalizado = FormatarTexto(codigo, 3, false, QLatin1Char('0'));
    if (normalizado == QLatin1String("000"))
        normalizado.clear();
    if (normalizado != m_codigo)
        m_codigo = normalizado;
}

QString TBanco::Digito() const
{
    return m_codigo.isEmpty() ? QString() : Modulo11(m_codigo, 9, false);
}

QString TBanco::Nome() const
{
    return NomeBancoPorCodigo(m_codigo);
}

namespace {

// What the copy operations of an account and a person leave as they were: when the target
// already holds the same, the copy is the whole source, and the slips may share it.
bool mesmoNaoCopiado(const TContaBancaria& a, const TContaBancaria& b)
{
    return a.BancoCorrespondente == b.BancoCorrespondente
        && a.CodigoAgenciaCorrespondente == b.CodigoAgenciaCorrespondente
        && a.DigitoAgenciaCorrespondente == b.DigitoAgenciaCorrespondente
        && a.NumeroContaCorrespondente == b.NumeroContaCorrespondente
        && a.DigitoContaCorrespondente == b.DigitoContaCorrespondente && a.CIP == b.CIP
        && a.BoletoResponsabilidade == b.BoletoResponsabilidade
        && a.ImprimirDigitoBoleto == b.ImprimirDigitoBoleto
        && a.NossoNumeroRegraPadrao == b.NossoNumeroRegraPadrao;
}

// One account block holds one value: most persons share theirs (a payer's is the one empty
// account), and their fields need no comparing.
bool mesmaConta(const TPessoa& a, const TPessoa& b)
{
    return a.ContaBancaria.Compartilha(b.ContaBancaria) || mesmoNaoCopiado(*a.ContaBancaria, *b.ContaBancaria);
}

bool mesmoNaoCopiado(const TPessoa& a, const TPessoa& b)
{
    return mesmaConta(a, b);
}

bool mesmoNaoCopiado(const TCedente& a, const TCedente& b)
{
    return mesmaConta(a, b) && a.IdentificacaoEmpresa == b.IdentificacaoEmpresa
        && a.CodigoEmpresaBanco == b.CodigoEmpresaBanco;
}

// Assign between shared members: the source's block itself when Assign would leave nothing
// of the target's own, a copy into the target's own block otherwise.
template <typename P>
void atribuirCompartilhado(Compartilhado<P>& destino, const Compartilhado<P>& origem)
{
    if (destino.Compartilha(origem))
        return;
    if (mesmoNaoCopiado(std::as_const(destino), *origem))
        destino.Copiar(origem);
    else
        destino.Alterar([&](P& p) { p.Assign(*origem); });
}

// A fresh slip's person, built as a copy of the source's, made what atribuirCompartilhado
// makes of a new one: shared when the source holds nothing Assign leaves out, else a new
// value with the source's copied members. A person already found to pass is not compared
// again: a remembered block cannot change, as a write detaches from it.
template <typename P>
void copiarPessoa(Compartilhado<P>& destino, const Compartilhado<P>& origem, Compartilhado<P>& conferida)
{
    if (origem.Compartilha(conferida))
        return;
    static const P novo;
    if (mesmoNaoCopiado(novo, *origem)) {
        // A person with the one empty account passes at the cost of the memo's own check
        // (a payer of a return): remembering it would only cost two reference counts a slip.
        if (destino.Compartilha(origem) && !origem->ContaBancaria.Compartilha(novo.ContaBancaria)) // shareable
            conferida.Copiar(origem);
        return;
    }
    destino.Alterar([&](P& p) {
        p = novo;
        p.Assign(*origem);
    });
}

} // namespace

// --- TContaBancaria, TPessoa, TCedente

void TContaBancaria::Assign(const TContaBancaria& outra)
{
    Banco.Assign(outra.Banco);
    CodigoAgencia = outra.CodigoAgencia;
    DigitoAgencia = outra.DigitoAgencia;
    PostoAgencia = outra.PostoAgencia;
    NumeroConta = outra.NumeroConta;
    DigitoConta = outra.DigitoConta;
    NomeCliente = outra.NomeCliente;
    TipoConta = outra.TipoConta;
    UsoBanco = outra.UsoBanco;
    TipoContrato = outra.TipoContrato;
    NumeroContrato = outra.NumeroContrato;
    DigitoContrato = outra.DigitoContrato;
}

void TPessoa::Assign(const TPessoa& outra)
{
    TipoInscricao = outra.TipoInscricao;
    NumeroCPFCGC = outra.NumeroCPFCGC;
    Nome = outra.Nome;
    EnderecoCedente = outra.EnderecoCedente;
    RazaoSocial = outra.RazaoSocial;
    Endereco.Copiar(outra.Endereco); // an address is copied whole
    atribuirCompartilhado(ContaBancaria, outra.ContaBancaria);
}

void TCedente::Assign(const TCedente& outro)
{
    TPessoa::Assign(outro);
    CodigoConvenio = outro.CodigoConvenio;
    CodigoCedente = outro.CodigoCedente;
    DigitoCodigoCedente = outro.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = outro.LinhaDigitavelRecibPagador;
    Cedente7posicoes = outro.Cedente7posicoes;
}

// --- TTitulo

TTitulo::TTitulo(QObject* owner) : QObject(owner) {}

TTitulo::TTitulo(const TTitulo& o, PessoasConferidas& conferidas)
    : TipoOcorrencia(o.TipoOcorrencia)
    , OcorrenciaOriginal(o.OcorrenciaOriginal)
    , MotivoRejeicaoComando(o.MotivoRejeicaoComando)
    , LocalPagamento(o.LocalPagamento)
    , Cedente(o.Cedente)
    , Sacado(o.Sacado)
    , SacadoAvalista(o.SacadoAvalista)
    , SeuNumero(o.SeuNumero)
    , NossoNumero(o.NossoNumero)
    , NumeroDocumento(o.NumeroDocumento)
    , Carteira(o.Carteira)
    , AceiteDocumento(o.AceiteDocumento)
    , ImprimeComprovanteEntrega(o.ImprimeComprovanteEntrega)
    , ImprimeFichaRegistro(o.ImprimeFichaRegistro)
    , EspecieDocumento(o.EspecieDocumento)
    , DataProcessamento(o.DataProcessamento)
    , DataDocumento(o.DataDocumento)
    , DataVencimento(o.DataVencimento)
    , DataOcorrencia(o.DataOcorrencia)
    , DataCredito(o.DataCredito)
    , DataAbatimento(o.DataAbatimento)
    , DataDesconto(o.DataDesconto)
    , DataMoraJuros(o.DataMoraJuros)
    , DataProtesto(o.DataProtesto)
    , DataBaixa(o.DataBaixa)
    , ValorDocumento(o.ValorDocumento)
    , ValorDespesaCobranca(o.ValorDespesaCobranca)
    , ValorAbatimento(o.ValorAbatimento)
    , ValorDesconto(o.ValorDesconto)
    , ValorMoraJuros(o.ValorMoraJuros)
    , ValorIOF(o.ValorIOF)
    , ValorOutrasDespesas(o.ValorOutrasDespesas)
    , ValorOutrosCreditos(o.ValorOutrosCreditos)
    , Instrucoes(o.Instrucoes)
    , EmissaoBoleto(o.EmissaoBoleto)
    , DescontoAbatimento(o.DescontoAbatimento)
    , ValorCobrado(o.ValorCobrado)
    , Parcela(o.Parcela)
    , TipoIdentificadorBoleto(o.TipoIdentificadorBoleto)
    , CobrancaRegistrada(o.CobrancaRegistrada)
    , GeraObsevacaoPadraoVariaveis(o.GeraObsevacaoPadraoVariaveis)
{
    copiarPessoa(Cedente, o.Cedente, conferidas.Cedente);
    copiarPessoa(Sacado, o.Sacado, conferidas.Sacado);
    copiarPessoa(SacadoAvalista, o.SacadoAvalista, conferidas.SacadoAvalista);
}
TTitulo::~TTitulo() = default;

namespace {
// Under AddressSanitizer every slip has its own allocation, so that a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocosTitulos = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBlocosTitulos = false;
#else
constexpr bool kBlocosTitulos = true;
#endif
#else
constexpr bool kBlocosTitulos = true;
#endif

BlocosIguais& blocosTitulos()
{
    static auto* blocos = new BlocosIguais(sizeof(TTitulo)); // never freed: slips may outlive statics
    return *blocos;
}
} // namespace

void* TTitulo::operator new(std::size_t tamanho)
{
    // A derived class's objects are of another size: the general allocator takes them.
    if (!kBlocosTitulos || tamanho != sizeof(TTitulo))
        return ::operator new(tamanho);
    return blocosTitulos().Alocar();
}

void TTitulo::operator delete(void* bloco, std::size_t tamanho) noexcept
{
    if (!bloco)
        return;
    if (!kBlocosTitulos || tamanho != sizeof(TTitulo))
        ::operator delete(bloco);
    else
        blocosTitulos().Liberar(bloco);
}

QString TTitulo::CalcularDigitoNossoNumero() const
{
    return DigitoNossoNumeroPorBanco(*this);
}

QString TTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const
{
    const QLocale locale = regional::RegionalLocale();
    double soma = 0;
    for (const QString* v : {&Valor1, &Valor2, &Valor3}) {
        bool ok = false;
        const double n = locale.toDouble(v->trimmed(), &ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(*v));
        soma += n;
    }
    return locale.toString(soma, 'g', 15).remove(locale.groupSeparator());
}

void TTitulo::Assign(const TTitulo& o)
{
    OcorrenciaOriginal = o.OcorrenciaOriginal;
    TipoOcorrencia = o.TipoOcorrencia;
    MotivoRejeicaoComando = o.MotivoRejeicaoComando;
    atribuirCompartilhado(Cedente, o.Cedente);
    atribuirCompartilhado(Sacado, o.Sacado);
    atribuirCompartilhado(SacadoAvalista, o.SacadoAvalista);
    LocalPagamento = o.LocalPagamento;
    SeuNumero = o.SeuNumero;
    NossoNumero = o.NossoNumero;
    NumeroDocumento = o.NumeroDocumento;
    Carteira = o.Carteira;
    AceiteDocumento = o.AceiteDocumento;
    ImprimeComprovanteEntrega = o.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = o.ImprimeFichaRegistro;
    EspecieDocumento = o.EspecieDocumento;
    DataProcessamento = o.DataProcessamento;
    DataDocumento = o.DataDocumento;
    DataVencimento = o.DataVencimento;
    DataOcorrencia = o.DataOcorrencia;
    DataCredito = o.DataCredito;
    DataAbatimento = o.DataAbatimento;
    DataDesconto = o.DataDesconto;
    DataMoraJuros = o.DataMoraJuros;
    DataProtesto = o.DataProtesto;
    DataBaixa = o.DataBaixa;
    ValorDocumento = o.ValorDocumento;
    ValorDespesaCobranca = o.ValorDespesaCobranca;
    ValorAbatimento = o.ValorAbatimento;
    ValorDesconto = o.ValorDesconto;
    ValorMoraJuros = o.ValorMoraJuros;
    ValorIOF = o.ValorIOF;
    ValorOutrasDespesas = o.ValorOutrasDespesas;
    ValorOutrosCreditos = o.ValorOutrosCreditos;
    Instrucoes = o.Instrucoes;
    EmissaoBoleto = o.EmissaoBoleto;
    DescontoAbatimento = o.DescontoAbatimento;
    ValorCobrado = o.ValorCobrado;
    Parcela = o.Parcela;
    TipoIdentificadorBoleto = o.TipoIdentificadorBoleto;
    CobrancaRegistrada = o.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = o.GeraObsevacaoPadraoVariaveis;
}

// --- TTituloList

void TTituloList::checarIndice(int index, int limite, const char* operacao) const
{
    if (index < 0 || index > limite)
        throw ErroLista(QStringLiteral("TTituloList::%1: índice de lista fora dos limites (%2)")
                            .arg(QLatin1String(operacao)).arg(index));
}

int TTituloList::Add(const TTitulo& titulo)
{
    auto copia = std::make_unique<TTitulo>();
    copia->Assign(titulo);
    m_itens.push_back(std::move(copia));
    return Count() - 1;
}

void TTituloList::Insert(int index, TTitulo* titulo)
{
    // A reader appends its slips by the hundred thousand, made without owner.
    if (index < 0 || index > Count()) [[unlikely]]
        checarIndice(index, Count(), "Insert");
    if (titulo->parent())
        titulo->setParent(nullptr); // the list is its only owner from now on
    m_itens.insert(m_itens.begin() + index, std::unique_ptr<TTitulo>(titulo));
}

void TTituloList::SetItem(int index, TTitulo* titulo)
{
    checarIndice(index, Count() - 1, "SetItem");
    if (m_itens[size_t(index)].get() == titulo)
        return;
    titulo->setParent(nullptr);
    m_itens[size_t(index)].reset(titulo);
}

int TTituloList::IndexOf(const TTitulo* titulo) const
{
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].get() == titulo)
            return int(i);
    return -1;
}

int TTituloList::Remove(TTitulo* titulo)
{
    const int i = IndexOf(titulo);
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
    return i;
}

int TTituloList::FindInstanceOf(const QMetaObject* classe, bool exact, int startAt) const
{
    for (int i = std::max(startAt, 0); i < Count(); ++i) {
        const QMetaObject* mo = m_itens[size_t(i)]->metaObject();
        if (exact ? mo == classe : mo->inherits(classe))
            return i;
    }
    return -1;
}

// --- TCobranca

TCobranca::TCobranca(QObject* owner) : QObject(owner), m_titulos(std::make_unique<TTituloList>()) {}
TCobranca::~TCobranca() = default;

void TCobranca::setTitulos(std::unique_ptr<TTituloList> lista)
{
    m_titulos = std::move(lista);
}

} // namespace tarok::boleto
