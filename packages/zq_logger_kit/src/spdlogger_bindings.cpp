/*
 * Loads the native logger library at run time and forwards calls to the C functions found in it.
 * Every wrapper asks symbol() for its function, and the first such request opens the library. The
 * wrappers keep the resulting pointers in function-local statics, so a missing function is also
 * remembered as missing for the rest of the process. The library handle is kept for good, which
 * keeps those pointers valid.
 */
#include "zq_logger_kit/src/spdlogger_bindings.h"

#include <QDebug>
#include <QFileInfo>

#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zq_logger_kit {

namespace {

#if defined(_WIN32)
void* openLibrary() {
    return reinterpret_cast<void*>(LoadLibraryW(L"spdlogger.dll"));
}
void* lookUp(void* lib, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), name));
}
#else
void* openLibrary() {
    // By name first (run path of the program, LD_LIBRARY_PATH), then beside the module that holds
    // this code: the app library sits in the data folder next to the logger library.
    if (void* lib = dlopen("libspdlogger.so", RTLD_NOW | RTLD_LOCAL)) return lib;
    // dladdr maps the address of this function to the file of the module containing it, which
    // gives the folder to search.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&openLibrary), &info) && info.dli_fname) {
        const QByteArray beside =
            QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toLocal8Bit() +
            "/libspdlogger.so";
        if (void* lib = dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL)) return lib;
    }
    return nullptr;
}
void* lookUp(void* lib, const char* name) {
    return dlsym(lib, name);
}
#endif

std::mutex& tableMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

SpdloggerBindings& SpdloggerBindings::instance() {
    static SpdloggerBindings table;
    return table;
}

// The mutex guards both fields during the first opening. opened_ is set before the attempt, so a
// failed load is neither retried nor reported again.
void* SpdloggerBindings::symbol(const char* name) {
    std::lock_guard lock(tableMutex());
    if (!opened_) {
        opened_ = true;
        library_ = openLibrary();
        if (!library_) qDebug().noquote() << "spdlogger library not found; local log files are off";
    }
    return library_ ? lookUp(library_, name) : nullptr;
}

bool SpdloggerBindings::isLoaded() {
    // The looked-up address is not used; the call is made to force the opening.
    symbol("spdlog_flush");
    return library_ != nullptr;
}

int SpdloggerBindings::initDailyFile(const QByteArray& basePath, int a, int b, int c, int d) {
    static auto fn =
        reinterpret_cast<int (*)(const char*, int, int, int, int)>(symbol("spdlog_init_daily_file"));
    // -1 stands for a function that could not be found; otherwise the library's own result is
    // passed on.
    return fn ? fn(basePath.constData(), a, b, c, d) : -1;
}

void SpdloggerBindings::setLevel(int level) {
    static auto fn = reinterpret_cast<void (*)(int)>(symbol("spdlog_set_level"));
    if (fn) fn(level);
}

void SpdloggerBindings::setPattern(const QByteArray& pattern) {
    static auto fn = reinterpret_cast<void (*)(const char*)>(symbol("spdlog_set_pattern"));
    if (fn) fn(pattern.constData());
}

void SpdloggerBindings::log(SpdlogLevel level, const QByteArray& message) {
    using Fn = void (*)(const char*);
    // The order must match SpdlogLevel, whose value is the index: warn is 3 and picks the fourth
    // entry. All five are looked up at the first record, whatever its level.
    static Fn fns[] = {
        reinterpret_cast<Fn>(symbol("spdlog_trace")), reinterpret_cast<Fn>(symbol("spdlog_debug")),
        reinterpret_cast<Fn>(symbol("spdlog_info")),  reinterpret_cast<Fn>(symbol("spdlog_warn")),
        reinterpret_cast<Fn>(symbol("spdlog_error")),
    };
    const auto index = static_cast<std::size_t>(level);
    if (index < std::size(fns) && fns[index]) fns[index](message.constData());
}

void SpdloggerBindings::flush() {
    static auto fn = reinterpret_cast<void (*)()>(symbol("spdlog_flush"));
    if (fn) fn();
}

}  // namespace zq_logger_kit
