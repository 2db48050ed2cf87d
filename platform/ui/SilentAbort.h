#pragma once
#include "platform/db/Export.h"
#include <exception>

namespace tarok::ui {

// The silent abort: ends a step after its message was shown; no error window reports it.
class TAROK_PUBLIC SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace tarok::ui
