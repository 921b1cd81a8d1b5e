/*
 * Converts values, method calls and reply envelopes to bytes and back. Writer appends to a
 * caller's buffer: a tag byte, then the payload, with lists and maps recursing through value.
 * Reader mirrors it over a byte range and checks lengths before using them. The public methods
 * build on these two, and each decoder also demands that no bytes are left over.
 */
#include "engine/standard_method_codec.h"

#include <bit>
#include <type_traits>

#include "engine/method_result.h"

namespace engine {

namespace {

// These numbers are the wire format: both ends must agree on them, so changing one breaks
// communication with a peer built with the old value.
enum Tag : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kDouble = 5,
    kString = 6,
    kByteList = 7,
    kInt32List = 8,
    kInt64List = 9,
    kFloatList = 10,
    kDoubleList = 11,
    kList = 12,
    kMap = 13,
};

// The first byte of a reply. A reply without any bytes is the third case, not implemented.
constexpr uint8_t kSuccessEnvelope = 0;
constexpr uint8_t kErrorEnvelope = 1;
// Deep enough for any real message, shallow enough that hostile bytes cannot
// exhaust the stack.
constexpr int kMaxDepth = 256;

// Holds only a reference to the output, so the vector must outlive the writer.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

    void byte(uint8_t b) { out_.push_back(b); }
    void size(uint64_t n) {
        // Seven bits per byte, lowest group first, with the top bit set while more follow. For 300
        // the first byte is 0xAC (the low seven bits, 44, plus 0x80), then 300 >> 7 leaves 2,
        // giving AC 02. Values below 128 take one byte.
        while (n >= 0x80) {
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
    }
    template <typename T>
    void fixed(T value) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t,
                                     std::conditional_t<sizeof(T) == 4, uint32_t, uint8_t>>;
        // Going through an unsigned type of the same width lets floats and signed integers share
        // the shifts. The lowest byte goes first whatever the host's byte order: an int32_t 258
        // becomes 02 01 00 00.
        const auto bits = std::bit_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void text(const std::string& s) {
        // The length counts bytes and no terminator is written, so zero bytes inside the string
        // survive.
        size(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    template <typename T>
    void array(const std::vector<T>& items) {
        // Counts items, not bytes; the reader multiplies by the item size implicitly.
        size(items.size());
        for (const auto& item : items) fixed(item);
    }

    void value(const EncodableValue& v) {
        // Chooses the write overload from the alternative held. The cast exposes the underlying
        // variant to std::visit.
        std::visit([this](const auto& x) { write(x); }, static_cast<const detail::EncodableVariant&>(v));
    }

private:
    // Null and the two booleans consist of their tag alone; the other types have a payload.
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(int32_t n) { byte(kInt32), fixed(n); }
    void write(int64_t n) { byte(kInt64), fixed(n); }
    void write(double d) { byte(kDouble), fixed(d); }
    void write(const std::string& s) { byte(kString), text(s); }
    void write(const std::vector<uint8_t>& v) { byte(kByteList), array(v); }
    void write(const std::vector<int32_t>& v) { byte(kInt32List), array(v); }
    void write(const std::vector<int64_t>& v) { byte(kInt64List), array(v); }
    void write(const std::vector<float>& v) { byte(kFloatList), array(v); }
    void write(const std::vector<double>& v) { byte(kDoubleList), array(v); }
    void write(const EncodableList& list) {
        byte(kList);
        size(list.size());
        for (const auto& item : list) value(item);
    }
    void write(const EncodableMap& map) {
        byte(kMap);
        size(map.size());
        // Keys are written like other values, tag included, so a key may be of any encodable type.
        for (const auto& [key, item] : map) {
            value(key);
            value(item);
        }
    }

    std::vector<uint8_t>& out_;
};

// Every read checks the bytes left; after the first failure all reads fail.
class Reader {
public:
    // Keeps pointers into the caller's buffer, which must stay valid while reading.
    Reader(const uint8_t* data, size_t size) : data_(data), end_(data + size) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return data_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - data_); }

    bool byte(uint8_t& b) {
        if (!ok_ || atEnd()) return fail();
        b = *data_++;
        return true;
    }
    bool size(uint64_t& n) {
        n = 0;
        // Ten rounds at most, with shifts 0 to 63, which is enough for 64 bits. If the tenth byte
        // still announces another, the read fails. AC 02 gives 44 + (2 << 7) = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!byte(b)) return false;
            n |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail();
    }
    template <typename T>
    bool fixed(T& value) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t,
                                     std::conditional_t<sizeof(T) == 4, uint32_t, uint8_t>>;
        if (!ok_ || left() < sizeof(T)) return fail();
        U bits = 0;
        // Widened before shifting: a uint8_t would promote to int, which cannot take the shifts of
        // up to 56 that an 8-byte value needs.
        for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(data_[i]) << (8 * i));
        data_ += sizeof(T);
        value = std::bit_cast<T>(bits);
        return true;
    }
    bool text(std::string& s) {
        uint64_t n = 0;
        // Compared as 64-bit numbers before the cast to size_t, so a huge length is rejected
        // rather than cut short.
        if (!size(n) || n > left()) return fail();
        s.assign(reinterpret_cast<const char*>(data_), static_cast<size_t>(n));
        data_ += n;
        return true;
    }
    template <typename T>
    bool array(std::vector<T>& items) {
        uint64_t n = 0;
        // Dividing avoids the overflow that n * sizeof(T) could have. With 17 bytes left, at most
        // two doubles are accepted. The check comes before resize, so a few bytes cannot demand a
        // huge allocation.
        if (!size(n) || n > left() / sizeof(T)) return fail();
        items.resize(static_cast<size_t>(n));
        for (auto& item : items) fixed(item);
        return ok_;
    }

    bool value(EncodableValue& v, int depth = 0) {
        uint8_t tag = 0;
        // The outermost value has depth 0 and each list or map adds one, so values at depth 256
        // are still read and those at 257 fail. This bounds the recursion.
        if (depth > kMaxDepth || !byte(tag)) return fail();
        switch (tag) {
            case kNull:
                v = EncodableValue();
                return true;
            case kTrue:
                v = true;
                return true;
            case kFalse:
                v = false;
                return true;
            case kInt32:
                return read<int32_t>(v);
            case kInt64:
                return read<int64_t>(v);
            case kDouble:
                return read<double>(v);
            case kString: {
                std::string s;
                if (!text(s)) return false;
                v = std::move(s);
                return true;
            }
            case kByteList:
                return readArray<uint8_t>(v);
            case kInt32List:
                return readArray<int32_t>(v);
            case kInt64List:
                return readArray<int64_t>(v);
            case kFloatList:
                return readArray<float>(v);
            case kDoubleList:
                return readArray<double>(v);
            case kList: {
                uint64_t n = 0;
                // each element takes at least one byte
                if (!size(n) || n > left()) return fail();
                EncodableList list(static_cast<size_t>(n));
                for (auto& item : list)
                    if (!value(item, depth + 1)) return false;
                // Assigned only when the whole list has been read; a failure inside it leaves v as
                // it was.
                v = std::move(list);
                return true;
            }
            case kMap: {
                uint64_t n = 0;
                // An entry is a key and an item of at least one byte each, so five bytes left
                // allow two entries at most.
                if (!size(n) || n > left() / 2) return fail();
                EncodableMap map;
                for (uint64_t i = 0; i < n; ++i) {
                    EncodableValue key, item;
                    if (!value(key, depth + 1) || !value(item, depth + 1)) return false;
                    // A repeated key is not an error: the last item wins, and the map ends up with
                    // fewer entries than n.
                    map.insert_or_assign(std::move(key), std::move(item));
                }
                v = std::move(map);
                return true;
            }
            default:
                // The length of an unknown type cannot be told, so there is no way to skip it and
                // go on.
                return fail();
        }
    }

private:
    bool fail() {
        // The failure sticks, so callers can chain several reads and test the outcome once.
        ok_ = false;
        return false;
    }
    template <typename T>
    bool read(EncodableValue& v) {
        T x{};
        if (!fixed(x)) return false;
        v = x;
        return true;
    }
    template <typename T>
    bool readArray(EncodableValue& v) {
        std::vector<T> items;
        if (!array(items)) return false;
        v = std::move(items);
        return true;
    }

    const uint8_t* data_;
    const uint8_t* end_;
    bool ok_ = true;
};

}  // namespace

const StandardMethodCodec& StandardMethodCodec::GetInstance() {
    static const StandardMethodCodec instance;
    return instance;
}

std::vector<uint8_t> StandardMethodCodec::EncodeMessage(const EncodableValue& value) const {
    std::vector<uint8_t> out;
    Writer(out).value(value);
    return out;
}

std::optional<EncodableValue> StandardMethodCodec::DecodeMessage(const uint8_t* data, size_t size) const {
    Reader reader(data, size);
    EncodableValue value;
    // Trailing bytes make the whole message invalid, even if the value before them was read.
    if (!reader.value(value) || !reader.atEnd()) return std::nullopt;
    return value;
}

std::vector<uint8_t> StandardMethodCodec::EncodeMethodCall(const MethodCall& call) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    // The name goes without a tag, as its type is fixed; the arguments are a tagged value.
    // DecodeMethodCall reads them in the same order.
    writer.text(call.method_name());
    writer.value(*call.arguments());
    return out;
}

std::unique_ptr<MethodCall> StandardMethodCodec::DecodeMethodCall(const uint8_t* data, size_t size) const {
    Reader reader(data, size);
    std::string name;
    EncodableValue arguments;
    // The chain stops at the first failure, and a null return is how the channels recognize a
    // malformed call.
    if (!reader.text(name) || !reader.value(arguments) || !reader.atEnd()) return nullptr;
    return std::make_unique<MethodCall>(std::move(name), std::move(arguments));
}

std::vector<uint8_t> StandardMethodCodec::EncodeSuccessEnvelope(const EncodableValue& result) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    writer.byte(kSuccessEnvelope);
    writer.value(result);
    return out;
}

std::vector<uint8_t> StandardMethodCodec::EncodeErrorEnvelope(const std::string& code,
                                                              const std::string& message,
                                                              const EncodableValue& details) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    writer.byte(kErrorEnvelope);
    // Code and message are untagged strings; only the details carry a tag, since they may be of
    // any type.
    writer.text(code);
    writer.text(message);
    writer.value(details);
    return out;
}

bool StandardMethodCodec::DecodeAndProcessResponseEnvelope(const uint8_t* data, size_t size,
                                                           MethodResult* result) const {
    // Must come before the reader: an empty reply is valid and means that nobody handled the call.
    if (size == 0) {
        if (result) result->NotImplemented();
        return true;
    }
    Reader reader(data, size);
    uint8_t kind = 0;
    // Cannot fail, as there is at least one byte here.
    reader.byte(kind);
    if (kind == kSuccessEnvelope) {
        EncodableValue value;
        // The result is told only after the complete envelope has been read, so it never sees a
        // partial value.
        if (reader.value(value) && reader.atEnd()) {
            if (result) result->Success(value);
            return true;
        }
    } else if (kind == kErrorEnvelope) {
        std::string code, message;
        EncodableValue details;
        if (reader.text(code) && reader.text(message) && reader.value(details) && reader.atEnd()) {
            if (result) result->Error(code, message, details);
            return true;
        }
    }
    // Reached for an unknown kind, a truncated envelope or trailing bytes. The result still gets
    // an answer, so a caller waiting on it is not left hanging; the return value is false even
    // when result is null.
    if (result) result->Error("invalid_reply", "The reply could not be decoded.");
    return false;
}

}  // namespace engine
