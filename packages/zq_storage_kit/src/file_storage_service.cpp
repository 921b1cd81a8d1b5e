#include "zq_storage_kit/src/file_storage_service.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_storage_kit/src/private_files.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

namespace zq_storage_kit {

FileStorageService::FileStorageService(QString baseDir) : baseDir_(std::move(baseDir)) {}

QString FileStorageService::defaultBaseDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool FileStorageService::init(QString storeName) {
    QString error;
    const auto settings = CipherSettings::fromEnvironment(&error);
    if (!settings) {
        qWarning().noquote() << "FileStorageService:" << error;
        storageDir_ = std::move(storeName);
        cipher_.reset();
        return false;
    }
    return init(std::move(storeName), *settings);
}

bool FileStorageService::init(QString storeName, CipherSettings cipher) {
    storageDir_ = std::move(storeName);
    cipher_.emplace(cipher);
    return true;
}

QCoro::Task<bool> FileStorageService::ready() {
    co_return cipher_.has_value();
}

QString FileStorageService::storageDirectory() const {
    const QString dir = QDir(baseDir_).filePath(storageDir_);
    if (const auto error = makePrivateFolder(dir.toStdU16String()))
        qWarning().noquote() << "FileStorageService: cannot make" << dir
                             << QString::fromStdString(error.message());
    return dir;
}

QString FileStorageService::fileNameOf(const QString& key) {
    return QString::fromLatin1(key.toUtf8().toBase64());
}

QString FileStorageService::fileFor(const QString& key) const {
    return QDir(storageDirectory()).filePath(fileNameOf(key));
}

std::optional<QByteArray> FileStorageService::readPlain(const QString& key, bool* missing) const {
    *missing = false;
    if (!cipher_) return std::nullopt;
    QFile file(fileFor(key));
    if (!file.exists()) {
        *missing = true;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return cipher_->decrypt(file.readAll());
}

std::optional<QString> FileStorageService::readText(const QString& key) const {
    bool missing = false;
    const auto plain = readPlain(key, &missing);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
}

bool FileStorageService::writeText(const QString& key, const QString& text) const {
    if (!cipher_) return false;
    const QString path = fileFor(key);
    const auto bytes = cipher_->encrypt(text.toUtf8());
    if (!bytes) return false;
    const auto error =
        writePrivateFile(path.toStdU16String(), std::string_view(bytes->constData(), bytes->size()));
    if (error)
        qWarning().noquote() << "FileStorageService:" << path << QString::fromStdString(error.message());
    return !error;
}

namespace {

// Writes the text that encode makes; false, with a warning, when it cannot be encoded or written.
template <class Encode>
bool fileStorageWrite(const FileStorageService& store, const QString& key, Encode encode) {
    try {
        const bool ok = store.writeText(key, QString::fromStdString(encode()));
        if (!ok) qWarning().noquote() << "FileStorageService: cannot write" << key;
        return ok;
    } catch (const std::exception& e) {
        qWarning().noquote() << "FileStorageService: cannot encode" << key << e.what();
        return false;
    }
}

}  // namespace

QCoro::Task<bool> FileStorageService::save(QString key, Json value) {
    co_await ready();
    co_return fileStorageWrite(*this, key, [&] { return value.dump(); });
}

QCoro::Task<bool> FileStorageService::saveList(QString key, std::vector<Json> items) {
    co_await ready();
    co_return fileStorageWrite(*this, key, [&] {
        Json texts = Json::array();
        for (const auto& item : items) texts.push_back(item.dump());
        return texts.dump();
    });
}

QCoro::Task<bool> FileStorageService::remove(QString key) {
    co_await ready();
    const QString file = fileFor(key);
    co_return !QFile::exists(file) || QFile::remove(file);
}

bool FileStorageService::visitObject(const QString& key,
                                     const std::function<void(const Json&)>& visit) const {
    const auto text = readText(key);
    if (!text) return false;
    try {
        const Json json = zq_json_kit::parseJsonText(text->toStdString());
        if (!json.is_object()) return false;
        visit(json);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FileStorageService::visitList(const QString& key, const std::function<void(const Json&)>& visit) const {
    bool missing = false;
    const auto plain = readPlain(key, &missing);
    if (missing) return false;
    try {
        if (!plain) throw std::runtime_error("file does not decrypt");
        const Json list = zq_json_kit::parseJsonText(QString::fromUtf8(*plain).toStdString());
        if (!list.is_array()) throw std::runtime_error("not a JSON array");
        for (const auto& element : list) {
            const Json item =
                element.is_string() ? zq_json_kit::parseJsonText(element.get<std::string>()) : element;
            if (!item.is_object()) throw std::runtime_error("element is not a JSON object");
            visit(item);
        }
        return true;
    } catch (const std::exception& e) {
        qDebug().noquote() << "FileStorageService: cannot read list" << key << e.what();
        return false;
    }
}

}  // namespace zq_storage_kit
