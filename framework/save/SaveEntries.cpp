/*
 * Keeps a vector in insertion order and a hash map from key to position in step, so a lookup needs
 * no scan while iteration keeps the file's order.
 */
#include "framework/save/SaveEntries.h"

namespace Corvanith::Lite::Utils {

const std::string* SaveEntries::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void SaveEntries::Set(std::string_view key, std::string text) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second = std::move(text);
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::move(text));
}

bool SaveEntries::Erase(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap moved down by one: erasing b from a, b, c leaves c at 1 while its
    // index still says 2.
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
}

void SaveEntries::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Corvanith::Lite::Utils
