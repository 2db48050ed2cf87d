// The 44-digit bar code, its typeable line, bar pattern and image.
#include "boleto/BancoRegistro.h"
#include "boleto/CobCodBar.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// Makes bank 001 answer a fixed free field for one test.
class CampoLivreFixo {
public:
    // Finds the class registered for 001 and swaps its free-field function, which every slip of
    // that bank then reaches. The pointer is used without a check, so 001 must be registered
    // before an instance is built.
    explicit CampoLivreFixo(QString campo) : m_classe(EncontrarClasseBanco(QStringLiteral("001")))
    {
        // The text is stored before the function is swapped, so the lambda has its answer from its
        // first call.
        valor() = std::move(campo);
        m_anterior = m_classe->GetCampoLivreCodigoBarra;
        m_classe->GetCampoLivreCodigoBarra = [](const TTitulo&) { return valor(); };
    }
    // Puts the saved function back at the end of the scope, even when an assertion or exception
    // leaves the test early. Otherwise later tests of bank 001 would get the fixed field.
    ~CampoLivreFixo() { m_classe->GetCampoLivreCodigoBarra = m_anterior; }

private:
    // The replacement lambda captures nothing, so the text has to live in static storage. All
    // instances share that one text, so two of them must not be alive together; the loops below
    // build one per turn.
    static QString& valor()
    {
        static QString v;
        return v;
    }
    ClasseBanco* m_classe;
    ClasseBanco::SlipFn m_anterior;
};

// Sets what the first 19 digits depend on: bank, due date and amount. The remaining 25 digits come
// from the bank's free-field function.
void preparar(TTitulo& t, const char* banco, TDateTime vencimento, Currency valor)
{
    t.Cedente->ContaBancaria->Banco.setCodigo(QString::fromLatin1(banco));
    t.DataVencimento = vencimento;
    t.ValorDocumento = valor;
}

TEST(CodigoBarra, ExemploBanco001)
{
    CampoLivreFixo fixo(QStringLiteral("1234567890123456789012345"));
    TTitulo t;
    preparar(t, "001", DataDe(2000, 7, 3), Currency::fromCentavos(10000));
    const TCobCodBar c = t.CodigoBarra();
    // The code is 0019, check digit 1, factor 1000, ten digits of cents and the free field. With
    // weights 2 to 9 from the right the other 43 digits sum to 606, which leaves 1 modulo 11; 11 -
    // 1 = 10 is no single digit, so 1 is used.
    EXPECT_EQ(c.Codigo, QStringLiteral("00191100000000100001234567890123456789012345"));
    // The typeable line reorders the code: 0019 plus the first five free-field digits, then ten
    // and ten more, each group closed by its own modulo 10 digit. For 001912345 the doubled and
    // single digits sum to 26, giving 4. The general digit, factor and amount come last.
    EXPECT_EQ(c.LinhaDigitavel(), QStringLiteral("00191.23454 67890.123457 67890.123457 1 10000000010000"));
}

// Positions 6-9 of the code across the end of the first factor cycle.
TEST(CodigoBarra, FatorVencimentoENovoCiclo)
{
    CampoLivreFixo fixo(QString(25, QLatin1Char('0')));
    // Day 1 is 1997-10-08. Four digits run out at 9999, and the next day restarts at 1000, not
    // 0000, which stays free to mean that there is no due date.
    const std::pair<TDateTime, const char*> casos[] = {
        {DataDe(1997, 10, 8), "0001"},
        {DataDe(2000, 7, 3), "1000"},
        {DataDe(2025, 2, 21), "9999"},
        {DataDe(2025, 2, 22), "1000"},
        {DataDe(2025, 2, 23), "1001"},
        {DataDe(2049, 10, 13), "9999"}, // 2025-02-22 plus 8999 days
        {DataDe(2049, 10, 14), "1000"},
        {0, "0000"},                     // no due date
    };
    for (auto [data, fator] : casos) {
        TTitulo t;
        preparar(t, "001", data, Currency::fromCentavos(1));
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QLatin1String(fator)) << QDateDe(data).toString().toStdString();
    }
}

TEST(CodigoBarra, ValorEmCentavos)
{
    CampoLivreFixo fixo(QString(25, QLatin1Char('0')));
    // Raw amounts count ten-thousandths, so 100 raw units are one cent. Ties go to the even cent:
    // 150 is 1.5 cents and becomes 2, 250 is 2.5 and also becomes 2, while 251 is past the tie and
    // becomes 3.
    const std::pair<std::int64_t, const char*> casos[] = {
        {0, "0000000000"},
        {12345600, "0000123456"},          // 1 234,56
        {50, "0000000000"},                // half a cent goes to the even cent
        {150, "0000000002"},
        {250, "0000000002"},
        {251, "0000000003"},
        {999999999900, "9999999999"},      // 99 999 999,99
    };
    for (auto [raw, campo] : casos) {
        TTitulo t;
        preparar(t, "001", DataDe(2000, 7, 3), Currency::fromRaw(raw));
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QLatin1String(campo)) << raw;
    }
}

TEST(CodigoBarra, ValoresQueNaoCabemFalham)
{
    CampoLivreFixo fixo(QString(25, QLatin1Char('0')));
    struct Caso {
        TDateTime vencimento;
        std::int64_t raw;
        const char* mensagem;
    } casos[] = {
        {DataDe(2000, 7, 3), -100, "O valor do documento não pode ser negativo no código de barras"},
        {DataDe(2000, 7, 3), 10000000000 * 100, "O valor do documento excede 99.999.999,99 e não cabe no código de barras"},
        {DataDe(1997, 10, 7), 100, "A data de vencimento 07/10/1997 é anterior a 08/10/1997 e não pode ser representada no código de barras"},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        preparar(t, "001", c.vencimento, Currency::fromRaw(c.raw));
        try {
            (void)t.CodigoBarra();
            ADD_FAILURE() << "no error for " << c.mensagem;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(CodigoBarra, CampoLivreQueNaoTem25DigitosFalha)
{
    // One digit short, one digit over, and the right length with a letter at the end, so checking
    // the length alone would not pass.
    for (const char* campo : {"123456789012345678901234", "12345678901234567890123456", "123456789012345678901234X"}) {
        CampoLivreFixo fixo(QString::fromLatin1(campo));
        TTitulo t;
        preparar(t, "001", DataDe(2000, 7, 3), Currency::fromCentavos(100));
        EXPECT_THROW((void)t.CodigoBarra(), ErroCobranca) << campo;
    }
}

// A free field longer than the bar code's buffers is refused whole, quoted in full.
TEST(CodigoBarra, CampoLivreLongoCitadoInteiro)
{
    // Two different runs of digits make a text cut at any point differ from the expected message.
    const QString longo = QString(30, QLatin1Char('1')) + QString(70, QLatin1Char('2'));
    CampoLivreFixo fixo(longo);
    TTitulo t;
    preparar(t, "001", DataDe(2000, 7, 3), Currency::fromCentavos(100));
    try {
        (void)t.CodigoBarra();
        ADD_FAILURE() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O campo livre do banco 001 deve ter 25 dígitos: \"") + longo + "\"");
    }
}

TEST(CodigoBarra, DigitoGeralNuncaEZero)
{
    // 0019 1000 0000010000 weigh 98; the last free-field digit weighs 2.
    struct Caso {
        const char* campo;
        const char* codigo;
    } casos[] = {
        {"0000000000000000000000000", "00191100000000100000000000000000000000000000"}, // remainder 10
        {"0000000000000000000000001", "00191100000000100000000000000000000000000001"}, // remainder 1
        {"0000000000000000000000006", "00191100000000100000000000000000000000000006"}, // remainder 0
        {"0000000000000000000000004", "00194100000000100000000000000000000000000004"}, // remainder 7
    };
    for (const Caso& c : casos) {
        CampoLivreFixo fixo(QString::fromLatin1(c.campo));
        TTitulo t;
        preparar(t, "001", DataDe(2000, 7, 3), Currency::fromCentavos(10000));
        EXPECT_EQ(t.CodigoBarra().Codigo, QLatin1String(c.codigo)) << c.campo;
    }
}

TEST(CodigoBarra, ChaveASBACE)
{
    TTitulo t;
    t.ChaveASBACE = QStringLiteral("antiga");
    preparar(t, "021", DataDe(2000, 7, 3), Currency::fromCentavos(100));
    const QString codigo = t.CodigoBarra().Codigo;
    // Building the code also writes to the slip. For bank 021 the old key is replaced by the free
    // field, the 25 digits from index 19 on.
    EXPECT_EQ(t.ChaveASBACE, codigo.mid(19));

    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("341"));
    (void)t.CodigoBarra();
    // A bank that has no such key clears the one left by the bank before, so a slip that changes
    // bank does not carry it along.
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());

    t.ChaveASBACE = QStringLiteral("antiga");
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("999"));
    EXPECT_THROW((void)t.CodigoBarra(), ErroCobranca);
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("antiga")); // a failed dispatch leaves it
}

TEST(CodigoBarra, PadraoDeBarras)
{
    // Each pattern is start 0000, ten elements per digit pair, and stop 100, where 1 is a wide
    // element and 0 a narrow one. The first digit of a pair gives the bars and the second the
    // spaces, so an odd count of digits needs the leading zero.
    const std::pair<const char*, const char*> casos[] = {
        {"", "0000100"},
        {"1", "00000100101001100"},   // a leading zero: 00110 and 10001 interleaved
        {"01", "00000100101001100"},
        {"12", "00001001000011100"},  // bars 10001, spaces 01001
        {"1A", "Erro"},
        {"9 ", "Erro"},
    };
    for (auto [codigo, padrao] : casos)
        EXPECT_EQ(TCobCodBar(QString::fromLatin1(codigo)).CodificarBarras(), QLatin1String(padrao)) << codigo;
}

TEST(CodigoBarra, Imagem)
{
    const TCobCodBar c(QStringLiteral("00191100000000100001234567890123456789012345"));
    const QImage img = c.Imagem();
    // The 44 digits make 22 pairs, each with four wide elements of 3 pixels and six narrow ones of
    // 1, so 18 pixels. 22 x 18 = 396, plus 4 for the start and 5 for the stop, is 405.
    ASSERT_EQ(img.width(), 405);
    ASSERT_EQ(img.height(), 50);
    // Start "0000": bar, space, bar, space, one pixel each; then the first pair's elements.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 49), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(2, 25), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(3, 25), QColor(Qt::white));
    // Stop "100": a wide bar, a narrow space, a narrow bar at the right edge.
    EXPECT_EQ(img.pixelColor(400, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(402, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(403, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(404, 10), QColor(Qt::black));

    // A code that cannot be encoded yields an image of no width instead of an exception.
    EXPECT_EQ(TCobCodBar(QStringLiteral("12X")).Imagem().width(), 0);
}

} // namespace
