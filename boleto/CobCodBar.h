#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

namespace tarok::boleto {

// The largest face value, in cents, of the ten digits a bar code holds: 99.999.999,99.
inline constexpr std::int64_t kMaiorValorCodigoBarras = 9999999999;

// The bar code of one slip: its 44 digits, typeable line and interleaved 2 of 5 image.
class TCobCodBar {
public:
    TCobCodBar() = default;
    explicit TCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    // Five fields joined by single blanks: "00191.23454 67890.123457 67890.123457 1 10000000010000".
    QString LinhaDigitavel() const;
    // "0" narrow and "1" wide elements, bar first, with start and stop; "Erro" for a non-digit code.
    QString CodificarBarras() const;
    // 50 pixels high, 1 pixel a narrow and 3 a wide element.
    QImage Imagem() const;
};

} // namespace tarok::boleto
