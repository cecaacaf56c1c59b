/*
 * Holds the options in a vector in the order they were added and sorts only a list of pointers,
 * built anew for each listing, so the pointers handed out by Find and Listed stay valid only until
 * an Add grows that vector.
 */
#include "engine/debug/DebugOptions.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void DebugOptions::Add(DebugOption option) {
    if (Find(option.name)) {
        Log::Warning("debug option " + option.name + " already added; the first one is kept");
        return;
    }
    options_.push_back(std::move(option));
}

const DebugOption* DebugOptions::Find(std::string_view name) const {
    for (const DebugOption& option : options_)
        if (option.name == name) return &option;
    return nullptr;
}

std::vector<const DebugOption*> DebugOptions::Listed() const {
    std::vector<const DebugOption*> listed;
    for (const DebugOption& option : options_) listed.push_back(&option);
    // Pointers were collected in insertion order, so only a stable sort keeps options with equal
    // category and sortOrder that way.
    std::stable_sort(listed.begin(), listed.end(), [](const DebugOption* a, const DebugOption* b) {
        if (a->category != b->category) return a->category < b->category;
        return a->sortOrder < b->sortOrder;
    });
    return listed;
}

std::string DebugOptions::NameList() const {
    std::string names;
    for (const DebugOption* option : Listed()) names += (names.empty() ? "" : ", ") + option->name;
    return names;
}

}  // namespace engine
