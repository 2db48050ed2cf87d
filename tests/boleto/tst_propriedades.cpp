// Many random valid slips per bank: the bar code and the typeable line must tell the same
// bank, amount, factor and free field, and every check digit must hold.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include <QDate>
#include <gtest/gtest.h>
#include <random>

using namespace tarok::boleto;

namespace {

class Gerador {
public:
    explicit Gerador(unsigned semente) : m_rng(semente) {}
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    QString digitos(int minimo, int maximo)
    {
        QString s;
        const int n = entre(minimo, maximo);
        for (int i = 0; i < n; ++i)
            s += QLatin1Char(char('0' + entre(0, 9)));
        return s;
    }

private:
    std::mt19937 m_rng;
};

// Mod 11 of the 43 digits without the general digit, weights 2 to 9 from the right;
// 0, 10 and 11 become 1.
char digitoGeral(const QString& codigo)
{
    const QString semDv = codigo.left(4) + codigo.mid(5);
    int soma = 0, peso = 2;
    for (qsizetype i = semDv.size() - 1; i >= 0; --i) {
        soma += semDv[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d >= 10 ? '1' : char('0' + d);
}

// A typeable-line field holds when its digits, check digit included, weigh to a multiple of 10.
bool campoConfere(const QString& campo)
{
    int soma = 0, peso = 1;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        const int p = campo[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return soma % 10 == 0;
}

TEST(Propriedades, CodigoELinhaConcordam)
{
    Gerador g(20240615);
    const QDate inicio(1997, 10, 8);
    for (ClasseBanco* classe : ClassesBanco()) {
        const QString banco = classe->codigo();
        int aceitos = 0;
        for (int i = 0; i < 300; ++i) {
            TTitulo t;
            TContaBancaria& c = *t.Cedente->ContaBancaria;
            c.Banco.setCodigo(banco);
            c.CodigoAgencia = g.digitos(1, 5);
            c.DigitoAgencia = g.digitos(1, 1);
            c.PostoAgencia = g.digitos(1, 2);
            c.NumeroConta = g.digitos(1, 8);
            // Bank 341's bar code computes the account digit, and refuses another one typed.
            const QString digitoConta = g.digitos(1, 2);
            c.DigitoConta = banco == QLatin1String("341") ? QString() : digitoConta;
            c.TipoContrato = g.digitos(1, 2);
            c.NumeroContrato = g.digitos(1, 7);
            c.DigitoContrato = g.digitos(1, 1);
            c.CodigoAgenciaCorrespondente = g.digitos(1, 2);
            const char* const correspondentes[] = {"", "320", "422", "229", "707", "637", "001"};
            c.BancoCorrespondente = QLatin1String(correspondentes[g.entre(0, 6)]);
            t.Cedente->CodigoCedente = g.digitos(0, 9);
            // Bank 104's bar code carries the beneficiary digit its rule gives, and refuses
            // another one typed.
            const QString digitoCedente = g.digitos(1, 1);
            t.Cedente->DigitoCodigoCedente = banco == QLatin1String("104") ? QString() : digitoCedente;
            t.Cedente->CodigoConvenio = g.digitos(4, 8);
            t.Cedente->CodigoEmpresaBanco = g.digitos(1, 8);
            t.Cedente->Cedente7posicoes = g.entre(0, 1) == 1;
            t.Carteira = g.digitos(1, 3);
            t.NossoNumero = g.digitos(0, 17);
            t.Parcela = g.digitos(1, 3);
            t.DataJuliana = g.digitos(4, 4);
            t.CobrancaRegistrada = g.entre(0, 2);
            const QDate vencimento = inicio.addDays(g.entre(0, 25000));
            t.DataVencimento = DataDe(vencimento);
            const std::int64_t centavos = std::int64_t(g.entre(0, 99999)) * g.entre(1, 99999) + g.entre(0, 99);
            t.ValorDocumento = Currency::fromCentavos(centavos);

            const std::string ctx = banco.toStdString() + " #" + std::to_string(i);
            QString campoLivre;
            try {
                campoLivre = CampoLivrePorBanco(t);
            } catch (const ErroCobranca& e) {
                // A field with more digits than the bank holds is no valid slip, nor an
                // unregistered 399 nosso número of three digits or fewer.
                ASSERT_TRUE(e.mensagem().contains(QStringLiteral("não comporta o valor"))
                            || e.mensagem().contains(QStringLiteral("precisa de mais de 3 caracteres")))
                    << ctx << " " << e.what();
                EXPECT_THROW((void)t.CodigoBarra(), ErroCobranca) << ctx;
                continue;
            }
            ++aceitos;
            const TCobCodBar cb = t.CodigoBarra();
            const QString& codigo = cb.Codigo;
            ASSERT_EQ(codigo.size(), 44) << ctx;
            EXPECT_EQ(codigo.left(3), banco) << ctx;
            EXPECT_EQ(codigo[3], QLatin1Char('9')) << ctx;
            EXPECT_EQ(codigo[4].toLatin1(), digitoGeral(codigo)) << ctx;
            EXPECT_EQ(codigo.mid(9, 10).toLongLong(), centavos) << ctx;
            EXPECT_EQ(codigo.mid(19), campoLivre) << ctx;
            const qint64 dias = inicio.daysTo(vencimento) + 1;
            const qint64 fator = dias < 10000 ? dias : (dias - 10000) % 9000 + 1000;
            EXPECT_EQ(codigo.mid(5, 4).toLongLong(), fator) << ctx;

            const QString linha = cb.LinhaDigitavel();
            ASSERT_EQ(linha.size(), 54) << ctx;
            const QStringList campos = linha.split(QLatin1Char(' '));
            ASSERT_EQ(campos.size(), 5) << ctx;
            const QString c1 = QString(campos[0]).remove(QLatin1Char('.'));
            const QString c2 = QString(campos[1]).remove(QLatin1Char('.'));
            const QString c3 = QString(campos[2]).remove(QLatin1Char('.'));
            EXPECT_TRUE(campoConfere(c1) && campoConfere(c2) && campoConfere(c3)) << ctx << " " << linha.toStdString();
            // Bank and currency, free field and general digit, factor and amount: the same as the code.
            const QString remontado = c1.left(4) + campos[3] + campos[4] + c1.mid(4, 5) + c2.left(10) + c3.left(10);
            EXPECT_EQ(remontado, codigo) << ctx;
        }
        EXPECT_GE(aceitos, 20) << banco.toStdString();
    }
}

// Every input longer than any field, led by zeros: each bank keeps its fields' widths, so
// the free field still has 25 digits and the code and line their lengths.
TEST(Propriedades, EntradasLongasCabemNosCampos)
{
    const QString longo = QString(39, QLatin1Char('0')) + QLatin1Char('7');
    for (ClasseBanco* classe : ClassesBanco()) {
        const QString banco = classe->codigo();
        TTitulo t;
        TContaBancaria& c = *t.Cedente->ContaBancaria;
        c.Banco.setCodigo(banco);
        for (QString* campo : {&c.CodigoAgencia, &c.DigitoAgencia, &c.PostoAgencia, &c.NumeroConta, &c.DigitoConta,
                               &c.TipoContrato, &c.NumeroContrato, &c.DigitoContrato,
                               &c.CodigoAgenciaCorrespondente, &t.Cedente->CodigoCedente,
                               &t.Cedente->DigitoCodigoCedente, &t.Cedente->CodigoConvenio,
                               &t.Cedente->CodigoEmpresaBanco, &t.Carteira, &t.NossoNumero, &t.Parcela,
                               &t.DataJuliana})
            *campo = longo;
        t.DataVencimento = DataDe(2024, 3, 15);
        t.ValorDocumento = Currency::fromCentavos(123456);
        // Bank 021 joins account and digit before it takes 11 characters: a digit led by
        // zeros would put them inside the account. Unregistered 399 drops the last three
        // characters of the nosso número: something must remain.
        if (banco == QLatin1String("021"))
            c.DigitoConta = QStringLiteral("7");
        // Bank 341 computes the account digit, which a slip types only as the rule gives it.
        if (banco == QLatin1String("341"))
            c.DigitoConta.clear();
        // Bank 104's beneficiary digit is the one its rule gives the code 000007: 8.
        if (banco == QLatin1String("104"))
            t.Cedente->DigitoCodigoCedente = QString(39, QLatin1Char('0')) + QLatin1Char('8');
        for (int registrada : {1, 0}) {
            t.CobrancaRegistrada = registrada;
            if (banco == QLatin1String("399"))
                t.NossoNumero = registrada ? longo : QString(36, QLatin1Char('0')) + QStringLiteral("7357");
            const std::string ctx = banco.toStdString() + " registrada " + std::to_string(registrada);
            const QString campoLivre = CampoLivrePorBanco(t);
            ASSERT_EQ(campoLivre.size(), 25) << ctx << " " << campoLivre.toStdString();
            const TCobCodBar cb = t.CodigoBarra();
            EXPECT_EQ(cb.Codigo.mid(19), campoLivre) << ctx;
            EXPECT_EQ(cb.LinhaDigitavel().size(), 54) << ctx;
            EXPECT_FALSE(t.CalcularDigitoNossoNumero().isEmpty()) << ctx;
        }
    }
}

} // namespace
