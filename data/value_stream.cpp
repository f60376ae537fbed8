// Tagged value encoding shared by data files, level files and server replies. The reader trusts
// no length: every count is checked against what remains before anything is allocated.
#include "data/value_stream.h"

#include <bit>
#include <cstring>
#include <limits>

#include "data/codepage.h"

namespace grubnik::data {
namespace {

// Turns numbers, strings, flags and dates into a tag byte with a little-endian body, and back. The
// writer appends to one byte vector and gives integers the narrowest tag that holds them. The
// reader moves a position through its data, and all bytes it hands out pass through Take, which
// marks the reader as failed when too few remain. Later reads then give zero, false or empty text,
// so a caller can read a whole record and check Ok once. Values must be read in the order they
// were written; raw bytes carry no tag or length.
template <typename T>
void AppendLittleEndian(Bytes& out, T value) {
    // Bytes are copied in memory order, so a big-endian build must stop here instead of writing
    // them reversed.
    static_assert(std::endian::native == std::endian::little);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void AppendText(Bytes& out, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    out.insert(out.end(), bytes, bytes + text.size());
}

template <typename T>
bool Fits(std::int32_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// The largest length that one length byte can hold.
constexpr std::size_t ShortStringMax = 255;

}  // namespace

// 127 takes the tag and one byte, 200 the tag and two, 40000 the tag and four. The casts matter:
// the type passed on decides how many bytes are written.
void ValueWriter::WriteInt(std::int32_t value) {
    if (Fits<std::int8_t>(value)) {
        out_.push_back(tag::Int8);
        AppendLittleEndian(out_, static_cast<std::int8_t>(value));
    } else if (Fits<std::int16_t>(value)) {
        out_.push_back(tag::Int16);
        AppendLittleEndian(out_, static_cast<std::int16_t>(value));
    } else {
        out_.push_back(tag::Int32);
        AppendLittleEndian(out_, value);
    }
}

void ValueWriter::WriteBool(bool value) {
    out_.push_back(value ? tag::True : tag::False);
}

void ValueWriter::WriteString(std::string_view cp1252) {
    // Tested before the length, so even a short name with an umlaut takes this form. The length
    // counts UTF-8 bytes: "Jörg" is stored with 5, not 4.
    if (!IsAscii(cp1252)) {
        const std::string utf8 = Cp1252ToUtf8(cp1252);
        out_.push_back(tag::Utf8String);
        AppendLittleEndian(out_, static_cast<std::uint32_t>(utf8.size()));
        AppendText(out_, utf8);
    } else if (cp1252.size() <= ShortStringMax) {
        out_.push_back(tag::ShortString);
        out_.push_back(static_cast<std::uint8_t>(cp1252.size()));
        AppendText(out_, cp1252);
    } else {
        out_.push_back(tag::LongString);
        AppendLittleEndian(out_, static_cast<std::uint32_t>(cp1252.size()));
        AppendText(out_, cp1252);
    }
}

void ValueWriter::WriteDate(double days) {
    out_.push_back(tag::Date);
    AppendLittleEndian(out_, days);
}

void ValueWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

bool ValueReader::Fail() {
    ok_ = false;
    return false;
}

std::span<const std::uint8_t> ValueReader::Take(std::size_t count) {
    // pos_ never passes the end, so the subtraction cannot wrap, while pos_ + count could. A
    // failed Take leaves pos_ where it was.
    if (!ok_ || count > data_.size() - pos_) {
        Fail();
        return {};
    }
    const auto taken = data_.subspan(pos_, count);
    pos_ += count;
    return taken;
}

std::uint8_t ValueReader::TakeTag() {
    const auto taken = Take(1);
    return taken.empty() ? 0 : taken[0];
}

template <typename T>
T ValueReader::TakeNumber() {
    static_assert(std::endian::native == std::endian::little);
    T value{};
    const auto taken = Take(sizeof(T));
    // Copied because the bytes may lie at an unaligned address. On failure the value stays zero.
    if (!taken.empty()) std::memcpy(&value, taken.data(), sizeof(T));
    return value;
}

std::string ValueReader::TakeText(std::size_t count) {
    const auto taken = Take(count);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
}

// Expects the tag to be consumed already, so that ReadDate can look at it first. The 64-bit tag
// fails here, which is why the cast in ReadInt loses nothing.
std::int64_t ValueReader::IntegerBody(std::uint8_t tagByte) {
    switch (tagByte) {
        case tag::Int8:
            return TakeNumber<std::int8_t>();
        case tag::Int16:
            return TakeNumber<std::int16_t>();
        case tag::Int32:
            return TakeNumber<std::int32_t>();
        default:
            Fail();
            return 0;
    }
}

std::int32_t ValueReader::ReadInt() {
    if (!ok_) return 0;
    return static_cast<std::int32_t>(IntegerBody(TakeTag()));
}

bool ValueReader::ReadBool() {
    if (!ok_) return false;
    return TakeTag() == tag::True;
}

std::string ValueReader::ReadString() {
    if (!ok_) return {};
    switch (TakeTag()) {
        case tag::ShortString:
            // If the length itself cannot be read it counts as 0, and the text comes back empty
            // with the reader failed.
            return TakeText(TakeNumber<std::uint8_t>());
        case tag::LongString:
            return TakeText(TakeNumber<std::uint32_t>());
        case tag::Utf8String:
            return Utf8ToCp1252(TakeText(TakeNumber<std::uint32_t>()));
        case tag::Utf16String: {
            // Counted in code units; the check in Take bounds the doubled count as well.
            const std::uint64_t units = TakeNumber<std::uint32_t>();
            // Doubled in 64 bits, because a 32-bit product would wrap for large counts: 0x80000001
            // units would become 2 bytes.
            return Utf16LeToCp1252(TakeText(static_cast<std::size_t>(units * 2)));
        }
        default:
            Fail();
            return {};
    }
}

char ValueReader::ReadChar() {
    const std::string text = ReadString();
    // An empty string is accepted and gives '\0' without failing; only Ok distinguishes it from
    // text that is too long.
    if (text.size() > 1) {
        Fail();
        return '\0';
    }
    return text.empty() ? '\0' : text[0];
}

double ValueReader::ReadDate() {
    if (!ok_) return 0.0;
    const std::uint8_t tagByte = TakeTag();
    if (tagByte == tag::Date) return TakeNumber<double>();
    // Older writers stored a date as a plain 64-bit integer.
    if (tagByte == tag::Int64) return static_cast<double>(TakeNumber<std::int64_t>());
    // Whole days may also be stored as an ordinary integer; other tags fail in IntegerBody.
    return static_cast<double>(IntegerBody(tagByte));
}

Bytes ValueReader::ReadRaw(std::size_t count) {
    // All or nothing: if fewer than `count` bytes remain, the result is empty and the reader has
    // failed.
    const auto taken = Take(count);
    return {taken.begin(), taken.end()};
}

}  // namespace grubnik::data
