#pragma once

// The device's receipt sub-number: one counter in the key-value store that every order taking a
// sub-number on this device advances (sales and points redemptions alike), never reset.

#include <QCoro/QCoroTask>

#include <cstdint>
#include <string>

class QDateTime;

namespace pos_module {

class PosStorageProvider {
public:
    static constexpr const char* kSerialNumberKey = "serial_number_key";

    // The counter; 1 when none is stored (or no store is registered).
    static QCoro::Task<int64_t> serialNumber();
    // Reads the counter again and stores it plus one.
    static QCoro::Task<> increaseSerialNumber();
    // Takes the counter and advances it: "yyyyMMdd" of `today` and the counter padded with "0" to 5
    // digits (a longer counter keeps all its digits).
    static QCoro::Task<std::string> nextSubNumberSuffix(QDateTime today);
    // The local store's number; empty when the store or its number is not known.
    static QCoro::Task<std::string> currentStoreNumber(int64_t storeId);

    // The store number's last 3 characters, "-" and the suffix; the suffix alone without a number.
    static std::string subNumber(const std::string& storeNumber, const std::string& suffix);
    // The next sub-number of the store: its number and a fresh suffix; the counter advances.
    static QCoro::Task<std::string> nextSubNumber(int64_t storeId, QDateTime today);
};

}  // namespace pos_module
