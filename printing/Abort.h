#pragma once
#include "platform/db/Export.h"
#include <exception>

namespace tarok::printing {

// The silent abort: the validation has told the user already; the host reports nothing.
// Default visibility so the host recognises the type across dlopen.
class TAROK_PUBLIC EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace tarok::printing
