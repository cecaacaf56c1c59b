#pragma once
// The store's content: key to stored text, in the order the keys first entered it.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvanith::Lite::Utils {

class SaveEntries {
public:
    using Entry = std::pair<std::string, std::string>;

    // The text under the key, or nullptr; valid until the next change.
    const std::string* Find(std::string_view key) const;
    // Replaces the text of a known key in place, or appends a new key at the end.
    void Set(std::string_view key, std::string text);
    // Removes the key; false when it was not stored.
    bool Erase(std::string_view key);
    // Removes every key.
    void Clear();

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> entries_;
    // Position of each key in entries_; kept so large files load in linear time.
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Corvanith::Lite::Utils
