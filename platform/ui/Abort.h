#pragma once
#include "platform/db/Export.h"
#include <exception>

namespace tarok::ui {

// The silent abort: a validation has already told the user; nobody reports it again.
// Default visibility so that the host can catch it by type across dlopen.
class TAROK_PUBLIC EAbort : public std::exception {
public:
    const char* what() const noexcept override;
};

[[noreturn]] void Abort();

} // namespace tarok::ui
