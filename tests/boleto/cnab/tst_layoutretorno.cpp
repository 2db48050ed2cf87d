// What a return line must be to be read as a record: no control character anywhere in it,
// and, shorter than a CNAB 240 record, a line that lost nothing but its trailing blanks.
#include "boleto/cnab/LayoutRetorno.h"
#include "tests/boleto/cnab/CnabTeste.h"

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::teste;

namespace {

// The line is looked at in blocks: a control character is found in every place of a block,
// at the ends of a line of any length and in its last, overlapping block.
TEST(LayoutRetorno, AControlCharacterIsFoundWhereverItStands)
{
    for (const int tamanho : {1, 15, 16, 17, 31, 32, 33, 143, 221, 240, 400}) {
        for (int posicao = 1; posicao <= tamanho; ++posicao) {
            // Below the blank; DEL; and the C1 controls, which a Windows-1252 file holds only as
            // the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
            for (const char16_t codigo : {char16_t(0x00), char16_t(0x09), char16_t(0x1F), char16_t(0x7F), char16_t(0x80),
                                          char16_t(0x81), char16_t(0x9D), char16_t(0x9F)}) {
                QString linha(tamanho, QLatin1Char('A'));
                linha[posicao - 1] = QChar(codigo);
                ASSERT_EQ(mensagemDe([&] { ConferirCaracteres(linha, 7); }), mensagemControle(7, codigo, posicao))
                    << tamanho << " " << posicao;
            }
        }
    }
    // The first character that is none, the last before DEL, the first after the C1 controls,
    // the highest a code page or an encoding gives, and a blank in every place of a block: no
    // refusal.
    for (const int tamanho : {0, 1, 16, 33, 240, 400})
        for (const char16_t c : {u' ', u'~', char16_t(0xA0), char16_t(0xFF), char16_t(0x20AC), char16_t(0x8000), char16_t(0xFFFD)})
            EXPECT_EQ(mensagemDe([&] { ConferirCaracteres(QString(tamanho, QChar(c)), 1); }), QStringLiteral("(nenhum erro)"))
                << tamanho << " " << unsigned(c);
}

TEST(LayoutRetorno, AShortLineIsPaddedOnlyWhenItEndsInAnotherCharacter)
{
    QString buffer;
    EXPECT_EQ(Completa240(QStringLiteral("104X"), buffer, 3).toString(), QStringLiteral("104X") + brancos(236));
    const QString inteira = QStringLiteral("104") + brancos(237);
    EXPECT_EQ(Completa240(inteira, buffer, 3).constData(), inteira.constData()); // a whole line is left as it is
    EXPECT_EQ(mensagemDe([&] { Completa240(QStringLiteral("104 "), buffer, 3); }),
              QStringLiteral("Linha 3: o registro tem 4 caracteres e não 240, e termina em branco: não perdeu só os "
                             "brancos do fim, e os campos seriam lidos deslocados"));
    EXPECT_EQ(mensagemDe([&] { Completa240(inteira.left(239), buffer, 9); }),
              QStringLiteral("Linha 9: o registro tem 239 caracteres e não 240, e termina em branco: não perdeu só os "
                             "brancos do fim, e os campos seriam lidos deslocados"));
}

} // namespace
