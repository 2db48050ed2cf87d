#include "boleto/cnab/LayoutRetorno.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabLayout.h"
#include <algorithm>

namespace tarok::boleto::cnab {

namespace {

bool ehHeader240Cortado(QStringView linha)
{
    if (linha.size() < 8 || linha.size() > kRegistro240)
        return false;
    const QStringView banco = linha.first(3);
    return std::all_of(banco.begin(), banco.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
        && linha.sliced(3, 4) == u"0000" && linha[7] == u'0';
}

// Below 0x20, DEL, and the control characters 0x80 to 0x9F, which a Windows-1252 file holds
// only as the bytes the code page leaves undefined.
bool ehControle(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

TLayoutArquivo LayoutDoHeader(QStringView primeira)
{
    if (primeira.size() == kRegistro400)
        return laCNAB400;
    if (primeira.size() == kRegistro240 || ehHeader240Cortado(primeira))
        return laCNAB240;
    return laOutro;
}

QString MotivoNaoRetorno240(QStringView header, qsizetype numeroLinha)
{
    if (header.size() < 143)
        return QStringLiteral("o header de arquivo na linha %1 tem %2 caracteres, e não chega à posição 143, que traz 2 "
                              "num retorno")
            .arg(numeroLinha).arg(header.size());
    return QStringLiteral("o header de arquivo na linha %1 traz \"%2\" na posição 143, e um retorno traz 2")
        .arg(numeroLinha).arg(header[142]);
}

void RegistroDepoisDoTrailer(qsizetype numeroLinha, qsizetype linhaTrailer)
{
    throw ErroCobranca(QStringLiteral("Linha %1: o trailer de arquivo da linha %2 termina o arquivo, e depois dele só pode "
                                      "haver linhas em branco")
                           .arg(numeroLinha).arg(linhaTrailer));
}

QString MotivoNaoRetorno400(qsizetype numeroLinha)
{
    return QStringLiteral("o header de arquivo na linha %1 não começa com 02RETORNO01COBRANCA").arg(numeroLinha);
}

QString MotivoSemLayout(QStringView header, qsizetype numeroLinha)
{
    if (EmBranco(header))
        return QStringLiteral("nenhuma linha do arquivo traz um registro, todas estão em branco");
    return QStringLiteral("o header de arquivo na linha %1 tem %2 caracteres, e um registro tem 240 ou 400")
        .arg(numeroLinha).arg(header.size());
}

qsizetype IndiceDoHeader(const LinhasArquivo& retorno)
{
    QString buffer;
    for (qsizetype i = 0; i < retorno.size(); ++i)
        if (!EmBranco(retorno.linha(i, buffer)))
            return i;
    return 0;
}

void ConferirFimDeArquivo(QStringView linha, qsizetype numeroLinha)
{
    const auto primeiro = std::find_if(linha.begin(), linha.end(), [](QChar c) { return !c.isSpace(); });
    if (primeiro == linha.end() || primeiro->unicode() != 0x1A)
        return;
    throw ErroCobranca(QStringLiteral("Linha %1: o Ctrl-Z (0x1A) na posição %2 marca o fim do arquivo, e depois dele só "
                                      "pode haver linhas em branco")
                           .arg(numeroLinha)
                           .arg(primeiro - linha.begin() + 1));
}

void ConferirCaracteres(QStringView linha, qsizetype numeroLinha)
{
    // The lines of a file are looked at as they are decoded (LinhasArquivo::linha), and come
    // here only where one may be there; lines given as texts come here whole.
    const char16_t* const c = linha.utf16();
    const qsizetype posicao = std::find_if(c, c + linha.size(), ehControle) - c;
    if (posicao == linha.size())
        return;
    ConferirFimDeArquivo(linha, numeroLinha);
    throw ErroCobranca(QStringLiteral("Linha %1: o caractere de controle \\u%2 na posição %3 não é de um registro CNAB, "
                                      "que não tem nenhum: os campos depois dele seriam lidos deslocados")
                           .arg(numeroLinha)
                           .arg(unsigned(c[posicao]), 4, 16, QLatin1Char('0'))
                           .arg(posicao + 1));
}

void ConferirNaoLonga(QStringView linha, qsizetype tamanho, qsizetype numeroLinha)
{
    if (linha.size() > tamanho)
        throw ErroCobranca(QStringLiteral("Linha %1: o registro tem %2 caracteres e não %3: os campos depois do que "
                                          "sobra seriam lidos deslocados")
                               .arg(numeroLinha).arg(linha.size()).arg(tamanho));
}

QStringView Completa240(QStringView linha, QString& buffer, qsizetype numeroLinha)
{
    ConferirNaoLonga(linha, kRegistro240, numeroLinha);
    if (linha.size() == kRegistro240)
        return linha;
    // Cutting the trailing blanks leaves a line that ends in another character: one that ends
    // in a blank lost characters elsewhere, and padding it would shift every field after them.
    if (!linha.isEmpty() && linha.back() == u' ')
        throw ErroCobranca(QStringLiteral("Linha %1: o registro tem %2 caracteres e não %3, e termina em branco: não "
                                          "perdeu só os brancos do fim, e os campos seriam lidos deslocados")
                               .arg(numeroLinha).arg(linha.size()).arg(kRegistro240));
    // A line LinhasArquivo decoded into the buffer is padded where it lies; one held as a text
    // of its own is copied into the buffer's room, which lines of a file keep reusing.
    if (linha.constData() == buffer.constData()) {
        buffer.truncate(linha.size());
    } else {
        buffer.resize(0);
        buffer.append(linha);
    }
    buffer.resize(kRegistro240, QLatin1Char(' '));
    return buffer;
}

} // namespace tarok::boleto::cnab
