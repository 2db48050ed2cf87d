// The dialect step on arbitrary text: it translates or throws DatabaseError, never crashes
// or hangs.
#include "platform/db/DatabaseError.h"
#include "tarokdb/StandIn.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        (void)tarokdb::translate(text);
    } catch (const tarok::db::DatabaseError&) {
    }
    return 0;
}
