#pragma once

// The clients of the other outside services register in two groups around
// the transport-management service's clients: the telemetry, traceability
// and postal-code clients before them, the NF-e data, stored-invoice,
// route-planning, risk-monitoring, freight-payment and insurance clients
// after them. Each group runs once; later calls do nothing.
void registerOtherServicesFirst();
void registerOtherServicesLast();

// Count the registration guards down at unload; nothing is undone.
void unregisterOtherServices();
