// A database file as an offline package brings it: opened and checked before it may replace the
// store's own.
#include "fuzz/fuzz_input.h"
#include "zq_database_kit/src/database/database.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file =
        std::filesystem::temp_directory_path() / ("pavu-fuzz-open-" + std::to_string(getpid()) + ".db");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pavu_fuzz::tolerating([&] {
        const auto db = zq_database_kit::Database::open(file);
        (void)db->rawQuery("PRAGMA quick_check");
        (void)db->rawQuery("SELECT name FROM sqlite_master");
        db->close();
    });
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ec);
    return 0;
}
