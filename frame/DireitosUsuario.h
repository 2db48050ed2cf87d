#pragma once

namespace tarok::frame {

// The user's three rights flags, true where the right is taken away (the function gave 1).
struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the flags from the database with a query of its own; a failure propagates.
DireitosUsuario LeDireitosUsuario();

} // namespace tarok::frame
