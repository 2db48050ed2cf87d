#pragma once
// What the CNAB tests share: a slip with every field the layouts write, expected records
// written position by position, and return lines built field by field.
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

// Failing comparisons of texts print the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tarok::boleto::teste {

inline QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
inline QString zeros(int n) { return QString(n, QLatin1Char('0')); }
// The text followed by blanks up to n characters.
inline QString esq(const QString& t, int n) { return t + brancos(n - int(t.size())); }

// An expected record built from its fields in order; each field states where it starts, so a
// slip in the expectation itself shows at once.
class Esperado {
public:
    Esperado& em(int posicao, const QString& campo)
    {
        EXPECT_EQ(m_texto.size() + 1, posicao) << "expected field at " << posicao;
        m_texto += campo;
        return *this;
    }
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// A return line of n blanks with fields put at their positions.
class Linha {
public:
    explicit Linha(int n) : m_texto(brancos(n)) {}
    Linha& em(int posicao, const QString& campo)
    {
        m_texto.replace(posicao - 1, campo.size(), campo);
        return *this;
    }
    operator QString() const { return m_texto; }

private:
    QString m_texto;
};

// Every record of a file compared position by position, so a failure names the first column.
inline void compararRegistro(const QString& obtido, const QString& esperado)
{
    ASSERT_EQ(obtido.size(), esperado.size());
    for (qsizetype i = 0; i < obtido.size(); ++i)
        if (obtido[i] != esperado[i]) {
            ADD_FAILURE() << "first difference at position " << (i + 1) << "\n  got:      "
                          << qPrintable(obtido.mid(i, 20)) << "\n  expected: " << qPrintable(esperado.mid(i, 20));
            return;
        }
}

// A slip with every field the layouts write, of the given bank.
inline std::unique_ptr<TTitulo> tituloCompleto(const QString& banco)
{
    auto t = std::make_unique<TTitulo>();
    TCedente& c = *t->Cedente;
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.Nome = QStringLiteral("Frigorífico São João Ltda");
    c.CodigoCedente = QStringLiteral("123456");
    // The digit Caixa's rule (modulo 11) gives bank 104's code 123456; the others take any.
    c.DigitoCodigoCedente = banco == QLatin1String("104") ? QStringLiteral("0") : QStringLiteral("7");
    TContaBancaria& conta = *c.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("56789");
    // The digit bank 341's rule (modulo 10) gives agency 1234 and account 56789, which its
    // bar code carries; the other banks take any.
    conta.DigitoConta = banco == QLatin1String("341") ? QStringLiteral("7") : QStringLiteral("0");
    t->SeuNumero = QStringLiteral("PED-1001");
    t->NossoNumero = QStringLiteral("12345678");
    t->NumeroDocumento = QStringLiteral("NF1001");
    t->Carteira = QStringLiteral("109");
    t->EspecieDocumento = edDuplicataMercantil;
    t->DataVencimento = DataDe(2026, 3, 20);
    t->DataDocumento = DataDe(2026, 2, 18);
    t->ValorDocumento = Currency::fromCentavos(150075);
    t->ValorMoraJuros = Currency::fromCentavos(50);
    TPessoa& s = *t->Sacado;
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = QStringLiteral("12345678909");
    s.Nome = QStringLiteral("José Ação da Silva");
    s.Endereco->Rua = QStringLiteral("Rua das Flores");
    s.Endereco->Numero = QStringLiteral("123");
    s.Endereco->Complemento = QStringLiteral("Ap 4");
    s.Endereco->Bairro = QStringLiteral("Centro");
    s.Endereco->setCEP(QStringLiteral("80010"));
    s.Endereco->Cidade = QStringLiteral("Curitiba");
    s.Endereco->setEstado(QStringLiteral("PR"));
    return t;
}

// A collection of n copies of the slip; each copy after the first takes the nosso número
// after the one before (12345678, 12345679, ...), as a remittance holds each slip once.
inline std::unique_ptr<TCobranca> cobrancaCom(const TTitulo& modelo, int n = 1)
{
    auto c = std::make_unique<TCobranca>();
    c->DataArquivo = DataDe(2026, 3, 15) + 0.5;
    c->NumeroArquivo = 42;
    for (int i = 0; i < n; ++i) {
        c->Titulos().Add(modelo);
        if (i > 0)
            c->Titulos().GetItem(i)->NossoNumero = QString::number(modelo.NossoNumero.toLongLong() + i);
    }
    return c;
}

// A CNAB 400 return line with its sequence number at 395-400.
inline QString numerado400(const QString& linha, int numero)
{
    return Linha(400).em(1, linha).em(395, QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
}

// The refusal of a record holding the control character `codigo` at `posicao` of line `linha`.
inline QString mensagemControle(int linha, int codigo, int posicao)
{
    return QStringLiteral("Linha %1: o caractere de controle \\u%2 na posição %3 não é de um registro CNAB, que não tem "
                          "nenhum: os campos depois dele seriam lidos deslocados")
        .arg(linha).arg(codigo, 4, 16, QLatin1Char('0')).arg(posicao);
}

// The message of the error a step raises, or "(nenhum erro)" when it raises none.
inline QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroCobranca& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace tarok::boleto::teste
