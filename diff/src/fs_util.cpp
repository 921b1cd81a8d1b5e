#include "diff/src/fs_util.h"

#include <algorithm>
#include <cerrno>
#include <iomanip>
#include <sstream>

#include "diff/src/fatal_error.h"
#include "diff/src/platform.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

bool IsNotFound(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

bool IsRejectedName(const std::error_code& ec) {
    return ec == std::errc::filename_too_long || ec == std::errc::invalid_argument ||
           ec == std::errc::illegal_byte_sequence;
}

// Upper case for the scripts that file names of a data folder may hold; a fixed
// table rather than the C locale's, which differs between machines.
char16_t Upcase(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 0x20;
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    if (c == 0xFF) return 0x178;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char16_t(1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// The UTF-16 units of a name, as Windows holds it. Off Windows the bytes are taken as
// UTF-8; a byte that is not part of a valid sequence stands for itself.
std::u16string Utf16Units(const fs::path& name) {
#ifdef _WIN32
    const std::wstring& wide = name.native();
    return std::u16string(wide.begin(), wide.end());
#else
    const std::string& bytes = name.native();
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                   : lead >= 0xE0                ? 3
                                   : lead >= 0xC2                ? 2
                                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            units.push_back(lead);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
#endif
}

}  // namespace

fs::file_status QueryStatus(const fs::path& path, std::error_code& ec) {
    fs::file_status status = fs::status(path, ec);
    if (ec && IsNotFound(ec)) {
        ec.clear();
        status = fs::file_status(fs::file_type::not_found);
    }
    return status;
}

bool PathExists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = QueryStatus(path, ec);
    if (ec) {
        if (IsRejectedName(ec)) return false;
        throw FatalError("Cannot test path " + ToNarrow(path) + ": " + ec.message());
    }
    return fs::exists(status);
}

std::string QuotedPath(const fs::path& path) {
    std::ostringstream out;
    out << std::quoted(ToNarrow(path));
    return out.str();
}

bool NameOrderLess(const fs::path& a, const fs::path& b) {
    std::u16string left = Utf16Units(a), right = Utf16Units(b);
    std::transform(left.begin(), left.end(), left.begin(), Upcase);
    std::transform(right.begin(), right.end(), right.begin(), Upcase);
    if (left != right) return left < right;
    return a.native() < b.native();
}

}  // namespace diff
