#pragma once

namespace tarok::frame {

// Every unit's initialization, once, in the order of the library's unit table: run by the
// library's entry at load (and by tests that start the library without loading it).
void initializeUnits();

} // namespace tarok::frame
