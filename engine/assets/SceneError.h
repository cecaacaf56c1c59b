#pragma once
// The error a broken scene, template or data asset file is refused with.

#include <stdexcept>
#include <string>

namespace engine {

// Names the file, and where known the object, component and field, in its message.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
