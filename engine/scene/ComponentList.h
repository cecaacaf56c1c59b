#pragma once
// An object's list of components: a vector that counts its changes, so what is derived from the
// list (the components that take trigger calls) is made again only after the list changed.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    using Items = std::vector<std::unique_ptr<Component>>;

    const Items& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    const std::unique_ptr<Component>& operator[](std::size_t i) const { return items_[i]; }
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }
    Items::iterator begin() { return items_.begin(); }
    Items::iterator end() { return items_.end(); }

    void push_back(std::unique_ptr<Component> c) {
        items_.push_back(std::move(c));
        Changed();
    }
    void pop_back() {
        Changed();
        items_.pop_back();
    }
    void clear() {
        Changed();
        items_.clear();
    }
    Items::iterator erase(Items::iterator it) {
        Changed();
        return items_.erase(it);
    }

    // Moves on every change; never 0.
    std::uint32_t version() const { return version_; }

private:
    void Changed() {
        if (++version_ == 0) version_ = 1;
    }

    Items items_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
