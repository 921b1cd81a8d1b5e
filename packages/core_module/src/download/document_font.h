#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace core_module {

// The font a PDF document is written with, registered with the application's fonts.
struct DocumentFont {
    QString family;  // empty when no font could be read: then the default font
    QString source;  // the file it came from, or "downloaded"

    bool operator==(const DocumentFont&) const = default;
};

// DynamicFontManager::kFallbackFont in the program's data folder.
QString documentFontAssetPath();

// The downloaded font's bytes when they are a font (none when absent or damaged), else the shipped
// font at assetPath. Each content is registered once, whatever document asks for it.
DocumentFont loadDocumentFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath);

}  // namespace core_module
