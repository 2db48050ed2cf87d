#pragma once
// Types whose identity must match across dlopen (the host catches them by type).
#define TAROK_PUBLIC __attribute__((visibility("default")))
