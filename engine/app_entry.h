#pragma once

#include <string>
#include <vector>

class QWidget;

namespace engine {

class BinaryMessenger;

// What the engine hands the app library's entry: its arguments (in command-line
// order), the app side's messenger and the data folder it was loaded from.
struct AppEntryContext {
    std::vector<std::string> arguments;
    BinaryMessenger* messenger = nullptr;
    std::string data_folder;  // UTF-8 path
};

// The app library exports `extern "C" QWidget* PavuAppMain(const engine::AppEntryContext*)`.
// It returns the root view (the engine takes ownership) or null when it cannot start.
using AppEntryFunction = QWidget* (*)(const AppEntryContext* context);
inline constexpr const char* kAppEntrySymbol = "PavuAppMain";

// File name of the app library inside a data folder, and of its asset folder.
#if defined(_WIN32)
inline constexpr const char* kAppLibraryName = "app.dll";
#else
inline constexpr const char* kAppLibraryName = "libapp.so";
#endif
inline constexpr const char* kAssetsFolderName = "assets";

}  // namespace engine
