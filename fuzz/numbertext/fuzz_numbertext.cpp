// Number and line texts from anywhere: parsing never crashes, formatting takes any format,
// and a justified line keeps its words and reaches its width.
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include <cstdint>
#include <cstdlib>

using namespace tarok::frame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int width = data[0] % 80;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    double value = 0;
    if (TryStrToFloat(text, value)) {
        // What parses must come back from its fixed form.
        double again = 0;
        if (std::abs(value) < 1e15 && !TryStrToFloat(FloatToStrFixed(value, 0), again))
            std::abort();
    }
    int integer = 0;
    (void)TryStrToInt(text, integer);
    (void)FormatFloat(text, value);
    (void)FormatFloat(text, -1234567.891);

    const QString line = JustificaLinha(text, width);
    if (text.size() >= width) {
        if (line != text.left(width))
            std::abort();
    } else if (text.contains(u' ')) {
        if (line.size() != width || QString(line).remove(u' ') != QString(text).remove(u' '))
            std::abort();
    } else if (line != text) {
        std::abort();
    }
    return 0;
}
