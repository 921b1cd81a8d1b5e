#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace zq_download_kit {
struct TaskStatusUpdate;
}

namespace core_module {

class Download;

// The PDF documents' font, downloaded once into the application-support folder and checked
// against its MD5 digest before every use; without a good file the documents take kFallbackFont.
class DynamicFontManager {
public:
    static constexpr const char* kFontFile = "Alibaba-PuHuiTi-Regular.ttf";
    static constexpr const char* kFontMd5 = "def5ae30aebbe0a6932bac33b0a4574f";
    static constexpr const char* kFallbackFont = "assets/fonts/Inter-Regular.ttf";

    static DynamicFontManager& instance();
    explicit DynamicFontManager(Download& download, QString expectedMd5 = QString::fromLatin1(kFontMd5));

    // Makes sure the font file is there or on its way; returns without waiting for a download.
    void loadFont(const QString& url);
    // The font's bytes when the file is there and its digest is right. A damaged file is deleted
    // and fetched again from its address.
    std::optional<QByteArray> fontData();

private:
    QCoro::Task<void> startDownload(QString url);
    std::function<void(const zq_download_kit::TaskStatusUpdate&)> statusHandler();

    Download& download_;
    std::map<QString, QString> loaded_;   // file name -> path of a file believed good
    std::map<QString, QString> digests_;  // file name -> expected MD5
    std::map<QString, QString> sources_;  // file name -> URL
};

}  // namespace core_module
