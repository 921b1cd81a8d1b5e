#pragma once

#include "engine/plugin_registrar.h"

#if defined(_WIN32)
#if defined(SYSMETER_PLUGIN_BUILDING_LIBRARY)
#define SYSMETER_PLUGIN_EXPORT __declspec(dllexport)
#else
#define SYSMETER_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define SYSMETER_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// The library's only entry: installs the "system_monitor" channel on the registrar's messenger and
// leaves the plug-in in the registrar's keeping. The runner calls it once, with the registrar named
// "SysmeterPluginCApi".
extern "C" SYSMETER_PLUGIN_EXPORT void SysmeterPluginCApiRegisterWithRegistrar(
    EnginePluginRegistrarRef registrar);
