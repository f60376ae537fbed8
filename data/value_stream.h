// The value stream: tagged integers, booleans, strings and dates, little-endian, as every data
// file and the server's packed replies carry them. Strings are single-byte code page 1252 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grubnik::data {

using Bytes = std::vector<std::uint8_t>;

namespace tag {
inline constexpr std::uint8_t Int8 = 0x02;
inline constexpr std::uint8_t Int16 = 0x03;
inline constexpr std::uint8_t Int32 = 0x04;
inline constexpr std::uint8_t ShortString = 0x06;
inline constexpr std::uint8_t False = 0x08;
inline constexpr std::uint8_t True = 0x09;
inline constexpr std::uint8_t LongString = 0x0C;
inline constexpr std::uint8_t Date = 0x11;
inline constexpr std::uint8_t Utf16String = 0x12;
inline constexpr std::uint8_t Int64 = 0x13;
inline constexpr std::uint8_t Utf8String = 0x14;
}  // namespace tag

// Appends values to a byte buffer in the smallest encoding that holds them.
class ValueWriter {
public:
    explicit ValueWriter(Bytes& out) : out_(out) {}

    void WriteInt(std::int32_t value);
    void WriteBool(bool value);
    void WriteString(std::string_view cp1252);
    // Days since 1899-12-30; the fraction is the time of day.
    void WriteDate(double days);
    // Untagged bytes (the count is written by the caller as an integer before them).
    void WriteRaw(std::span<const std::uint8_t> bytes);

private:
    Bytes& out_;
};

// Reads values from a payload. The first failure (wrong tag, reading past the end, a length
// larger than what remains) makes the reader fail for good: every later read returns an empty
// value, so a caller may read a whole record and check Ok() once. No read allocates more than
// the bytes that remain in the payload.
class ValueReader {
public:
    explicit ValueReader(std::span<const std::uint8_t> payload) : data_(payload) {}

    std::int32_t ReadInt();
    // True exactly for tag 0x09; any other tag reads as false and consumes only the tag.
    bool ReadBool();
    std::string ReadString();
    // A string of at most one character; an empty string gives '\0'.
    char ReadChar();
    double ReadDate();
    Bytes ReadRaw(std::size_t count);

    [[nodiscard]] bool Ok() const { return ok_; }
    [[nodiscard]] bool AtEnd() const { return pos_ >= data_.size(); }
    [[nodiscard]] std::size_t Position() const { return pos_; }
    [[nodiscard]] std::size_t Remaining() const { return ok_ ? data_.size() - pos_ : 0; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;

    bool Fail();
    // The next `count` bytes, or nothing (and failure) when fewer remain.
    std::span<const std::uint8_t> Take(std::size_t count);
    std::uint8_t TakeTag();
    template <typename T>
    T TakeNumber();
    std::string TakeText(std::size_t count);
    // The body of an integer tag, sign-extended; any other tag fails.
    std::int64_t IntegerBody(std::uint8_t tagByte);
};

}  // namespace grubnik::data
