/*
 * Turns the raw parameters of one request into checked values. Each reader fetches its parameter
 * through Find, tests it and returns it, or records a fault through Fail and returns an empty or
 * zero value. Once a fault is recorded, Find yields nothing, so later reads fall through without
 * replacing it. Returned values therefore count only after Ok() has been checked at the end.
 */
#include "gameserver/request_fields.h"

#include <charconv>

namespace grubnik::gameserver {
namespace {

// Reply lines are split at line breaks and score lines at tabs, so no value may hold them. DEL
// stays allowed: the game's data keys are drawn from a range that includes it.
bool HasControlCharacters(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 umlauts, would be
    // negative and wrongly count as below 0x20.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}

}  // namespace

const std::string* RequestFields::Find(std::string_view name) {
    if (!Ok()) return nullptr;
    const std::string* value = request_.Find(name);
    if (value == nullptr) Fail(name, "missing");
    return value;
}

void RequestFields::Fail(std::string_view name, std::string_view what) {
    if (Ok()) error_ = std::string(name) + " " + std::string(what);
}

std::string RequestFields::Text(std::string_view name, std::size_t maxLength, bool required) {
    const std::string* value = Find(name);
    if (value == nullptr) return {};
    if (value->size() > maxLength) {
        Fail(name, "too long");
    } else if (required && value->empty()) {
        Fail(name, "empty");
    } else if (HasControlCharacters(*value)) {
        Fail(name, "holds control characters");
    } else {
        return *value;
    }
    return {};
}

// The 0 returned on a fault may lie outside min to max, so it must not be used before Ok() is
// checked.
std::int64_t RequestFields::Int(std::string_view name, std::int64_t min, std::int64_t max) {
    const std::string* value = Find(name);
    if (value == nullptr) return 0;
    std::int64_t number = 0;
    const char* end = value->data() + value->size();
    const auto [ptr, ec] = std::from_chars(value->data(), end, number);
    // from_chars stops at the first character it cannot use, so "12a" leaves ptr short of the end
    // and is refused; it takes no leading "+" or space either.
    if (ec != std::errc() || ptr != end || value->empty()) {
        Fail(name, "not a number");
    } else if (number < min || number > max) {
        Fail(name, "out of range");
    } else {
        return number;
    }
    return 0;
}

bool RequestFields::Flag(std::string_view name) {
    // False also stands for a missing or wrong word; only Ok() tells that from a sent "F".
    return Choice(name, "T", "F") == "T";
}

std::string RequestFields::Choice(std::string_view name, std::string_view a, std::string_view b) {
    const std::string* value = Find(name);
    if (value == nullptr) return {};
    if (*value != a && *value != b) {
        Fail(name, "not an allowed word");
        return {};
    }
    return *value;
}

std::string RequestFields::DateText(std::string_view name) {
    const std::string* value = Find(name);
    if (value == nullptr) return {};
    // Exactly the written form, so every stored timestamp reads back the same.
    if (value->size() != 19 || protocol::ParseDate(*value) == 0.0 ||
        protocol::FormatDate(protocol::ParseDate(*value)) != *value) {
        Fail(name, "not a date");
        return {};
    }
    return *value;
}

}  // namespace grubnik::gameserver
