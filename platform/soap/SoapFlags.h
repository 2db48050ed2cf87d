#pragma once
#include <QString>

namespace soap {

// Flag word of an element, an operation result or a parameter.
enum ElementFlag : unsigned {
    NoFlags = 0,
    Optional = 1,      // o: has a specified flag, sent only when set
    Unbounded = 2,     // u: array written inline, one element per item
    Nillable = 4,      // n: nil allowed; a nil element reads as no value
    Unqualified = 8,   // q: element name has no namespace
    Attribute = 16,
    Text = 32,
    Any = 64,
    Reference = 128,   // r: stands for a global element of the same name
    Qualified = 256,
};

// The flag words the type tables use, by their letters.
namespace F {
inline constexpr unsigned o = Optional;
inline constexpr unsigned n = Nillable;
inline constexpr unsigned on = Optional | Nillable;
inline constexpr unsigned q = Unqualified;
inline constexpr unsigned oq = Optional | Unqualified;
inline constexpr unsigned ounq = Optional | Unbounded | Nillable | Unqualified;
inline constexpr unsigned r = Reference;
} // namespace F

// The letters of a flag word, blank separated ("o n"); "-" for none.
QString flagLetters(unsigned flags);

} // namespace soap
