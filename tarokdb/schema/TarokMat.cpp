#include "tarokdb/Schema.h"

namespace tarokdb {

// Its tables come with later features; the file exists from the start so that every
// session attaches the same set of schemas.
extern const SchemaDefinition kSchemaTarokMat;
const SchemaDefinition kSchemaTarokMat{"TAROK_MAT", ""};

} // namespace tarokdb
