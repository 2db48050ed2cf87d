#pragma once
// The lines of a remittance written one after another into one block of memory that the
// lines share.
#include <QString>
#include <QStringView>

namespace tarok::boleto::cnab {

// Each line it gives is a text of its own to whoever holds it (changing one detaches it from
// the block, as any shared text does), yet a file of a hundred thousand lines costs one
// allocation and one release instead of one of each a line. The block lasts until its last
// line is gone.
class BlocoLinhas {
public:
    // Room for linhas lines of caracteres characters in all.
    BlocoLinhas(qsizetype linhas, qsizetype caracteres);
    BlocoLinhas(const BlocoLinhas&) = delete;
    BlocoLinhas& operator=(const BlocoLinhas&) = delete;

    // The text copied into the block, with the null that ends every QString's characters.
    // Raises std::logic_error past the room asked for.
    QString linha(QStringView texto);

private:
    QString::DataPointer m_bloco;
    char16_t* m_livre = nullptr;
    qsizetype m_restante = 0;
};

} // namespace tarok::boleto::cnab
