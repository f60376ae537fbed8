// Reading and checking the parameters of one request. Each read names its limits; the first
// breach is remembered, so a handler reads everything and checks Ok() once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/protocol.h"

namespace grubnik::gameserver {

// Limits of the account record's fields and of the other values a request carries.
namespace limit {
inline constexpr std::size_t LastName = 32, FirstName = 32, Street = 32, Country = 5, PostCode = 5,
                             City = 32, EMail = 128, DataKey = 64, UserName = 16, Password = 16,
                             Nickname = 20, FileName = 64;
inline constexpr std::int64_t MaxGroup = 9999, MaxLevel = 99999;
}  // namespace limit

class RequestFields {
public:
    explicit RequestFields(const protocol::Request& request) : request_(request) {}

    // Text without control characters, at most `maxLength` bytes; `required` refuses "".
    std::string Text(std::string_view name, std::size_t maxLength, bool required = false);
    std::int64_t Int(std::string_view name, std::int64_t min, std::int64_t max);
    // "T" or "F".
    bool Flag(std::string_view name);
    // One of two fixed words.
    std::string Choice(std::string_view name, std::string_view a, std::string_view b);
    // A date in the protocol's text form, returned as sent.
    std::string DateText(std::string_view name);

    [[nodiscard]] bool Ok() const { return error_.empty(); }
    // What was wrong, naming the parameter but never its value.
    [[nodiscard]] const std::string& Error() const { return error_; }

private:
    const protocol::Request& request_;
    std::string error_;

    const std::string* Find(std::string_view name);
    void Fail(std::string_view name, std::string_view what);
};

}  // namespace grubnik::gameserver
