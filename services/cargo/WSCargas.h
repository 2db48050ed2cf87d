#pragma once

// Registers the cargo port ICargas and all its value types, enumerations and
// arrays with the SOAP run time. Runs once; later calls do nothing. The
// library's load calls it in its unit order.
void registerWSCargas();

// Counts the registration guard down at unload; nothing is undone.
void unregisterWSCargas();
