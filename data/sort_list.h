// Sorted lists of the data files: the players by number and by name, a player's group progress,
// the group catalogue and the local high scores all keep their order through these two classes.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace grubnik::data {

// A list of records kept in the order of `Compare` (a three-way comparison). A new record goes
// before the existing ones that compare equal. In append mode records are added at the end and
// the list is sorted once when sorted mode returns, which keeps loading a long file linear.
template <typename T, typename Compare>
class TSortList {
public:
    TSortList() = default;
    explicit TSortList(Compare compare) : compare_(std::move(compare)) {}

    // The position the record took.
    std::size_t Add(T item) {
        const std::size_t at = appending_ ? items_.size() : LowerBound(item);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return at;
    }

    // Like Add in sorted mode, but after the existing records that compare equal.
    std::size_t AddAfterEquals(T item) {
        const auto it = std::partition_point(items_.begin(), items_.end(), [&](const T& existing) {
            return !std::is_gt(compare_(existing, item));
        });
        const auto at = static_cast<std::size_t>(it - items_.begin());
        items_.insert(it, std::move(item));
        return at;
    }

    // The position of a record that compares equal to `key`, found by binary search.
    template <typename Key>
    [[nodiscard]] std::optional<std::size_t> Find(const Key& key) const {
        const std::size_t at = LowerBound(key);
        if (at < items_.size() && std::is_eq(compare_(items_[at], key))) return at;
        return std::nullopt;
    }

    void SetAppendMode(bool appending) {
        // Stable, so that records the file held in order keep it among equals.
        if (appending_ && !appending) {
            std::stable_sort(items_.begin(), items_.end(),
                             [this](const T& a, const T& b) { return std::is_lt(compare_(a, b)); });
        }
        appending_ = appending;
    }

    void Erase(std::size_t index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Keeps the first `count` records.
    void Truncate(std::size_t count) {
        if (count < items_.size()) items_.resize(count);
    }
    void Clear() { items_.clear(); }

    [[nodiscard]] std::size_t Count() const { return items_.size(); }
    [[nodiscard]] bool Empty() const { return items_.empty(); }
    [[nodiscard]] T& operator[](std::size_t index) { return items_[index]; }
    [[nodiscard]] const T& operator[](std::size_t index) const { return items_[index]; }
    [[nodiscard]] auto begin() { return items_.begin(); }
    [[nodiscard]] auto end() { return items_.end(); }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
    Compare compare_{};
    bool appending_ = false;

    template <typename Key>
    [[nodiscard]] std::size_t LowerBound(const Key& key) const {
        const auto it = std::partition_point(items_.begin(), items_.end(), [&](const T& item) {
            return std::is_lt(compare_(item, key));
        });
        return static_cast<std::size_t>(it - items_.begin());
    }
};

// Compares owned objects through their pointers.
template <typename Compare>
struct ThroughPointer {
    Compare compare{};
    template <typename P, typename Q>
    auto operator()(const P& a, const Q& b) const {
        return compare(*a, Deref(b));
    }

private:
    template <typename Q>
    static const auto& Deref(const Q& q) {
        if constexpr (requires { *q; }) {
            return *q;
        } else {
            return q;
        }
    }
};

// A sorted list that owns its objects; their addresses stay fixed while they are in it.
template <typename T, typename Compare>
using TObjPool = TSortList<std::unique_ptr<T>, ThroughPointer<Compare>>;

}  // namespace grubnik::data
