/*
 * Cuts lines one after another from a single allocated block, where m_livre marks the next free
 * character and m_restante counts what is left.
 */
#include "boleto/cnab/BlocoLinhas.h"
#include "platform/memory/LargeBuffer.h"
#include <cstring>
#include <stdexcept>

namespace tarok::boleto::cnab {

// Each line takes one character more for its null: 2 lines of 480 characters in all reserve 482.
BlocoLinhas::BlocoLinhas(qsizetype linhas, qsizetype caracteres) : m_restante(caracteres + linhas)
{
    auto [cabeca, dados] = QTypedArrayData<char16_t>::allocate(m_restante);
    m_bloco = QString::DataPointer(cabeca, dados, 0);
    m_livre = dados;
    memory::AdviseLargeSequentialWrite(reinterpret_cast<char*>(dados), m_restante * qsizetype(sizeof(char16_t)));
}

QString BlocoLinhas::linha(QStringView texto)
{
    const qsizetype n = texto.size();
    // A line of 240 characters needs 241 free.
    if (n + 1 > m_restante)
        throw std::logic_error("cnab::BlocoLinhas::linha: the block has no room for the line");
    char16_t* inicio = m_livre;
    std::memcpy(inicio, texto.utf16(), size_t(n) * sizeof(char16_t));
    inicio[n] = 0;
    m_livre += n + 1;
    m_restante -= n + 1;
    // The line holds a reference of its own: the block goes with the last one left.
    m_bloco.d_ptr()->ref();
    return QString(QString::DataPointer(m_bloco.d_ptr(), inicio, n));
}

} // namespace tarok::boleto::cnab
