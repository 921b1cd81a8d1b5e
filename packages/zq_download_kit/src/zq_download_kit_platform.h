#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class BinaryMessenger;
}

namespace zq_download_kit {

// One progress event of the download kit's native side, in the order of its fields.
using DownloadKitProgress =
    std::function<void(std::optional<QString> error, std::optional<int64_t> currentOffset,
                       std::optional<int64_t> totalLength, std::optional<QString> speed)>;

// The download kit's native downloads, reached through a process-wide implementation.
class ZqDownloadKitPlatform {
public:
    virtual ~ZqDownloadKitPlatform() = default;
    // Starts listening to the download's progress; a previous download's listening ends first.
    virtual QCoro::Task<void> download(QString url, QString fileName, DownloadKitProgress progress) = 0;

    // By default a MethodChannelZqDownloadKit on the engine's app messenger.
    static ZqDownloadKitPlatform& instance();
    static void setInstance(std::shared_ptr<ZqDownloadKitPlatform> platform);
};

// Over the event channel "zq_download_kit.progress": "listen" with the download's address and
// file name starts the events, "cancel" ends them.
class MethodChannelZqDownloadKit : public ZqDownloadKitPlatform {
public:
    static constexpr const char* kProgressChannel = "zq_download_kit.progress";

    explicit MethodChannelZqDownloadKit(engine::BinaryMessenger* messenger);
    ~MethodChannelZqDownloadKit() override;

    QCoro::Task<void> download(QString url, QString fileName, DownloadKitProgress progress) override;
    bool isListening() const { return listening_; }

private:
    void onEvent(const uint8_t* data, size_t size);
    QCoro::Task<void> cancel();
    void stopListening();

    engine::BinaryMessenger* messenger_;
    bool listening_ = false;
    DownloadKitProgress progress_;
};

}  // namespace zq_download_kit
