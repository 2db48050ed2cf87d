#pragma once
#include <cstdint>
#include <compare>

namespace tarok::boleto {

// Money with four decimal places, held as a count of ten-thousandths.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t decimosMilesimos) { return Currency(decimosMilesimos); }
    static constexpr Currency fromCentavos(std::int64_t centavos) { return Currency(centavos * 100); }
    constexpr std::int64_t raw() const { return m_raw; }

    // Whole cents, a half cent going to the even cent.
    constexpr std::int64_t centavos() const
    {
        std::int64_t q = m_raw / 100;
        std::int64_t r = m_raw % 100;
        if (r < 0) { r += 100; --q; }
        if (r > 50 || (r == 50 && (q % 2 != 0)))
            ++q;
        return q;
    }

    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

} // namespace tarok::boleto
