#pragma once

// Symbols of the shared engine library. On Linux every symbol is visible by default.
#if defined(_WIN32)
#if defined(ENGINE_BUILDING_LIBRARY)
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif
