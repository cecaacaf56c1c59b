#pragma once
// Errors the save store raises besides the invalid-argument errors of misuse.

#include <stdexcept>
#include <string>

namespace Corvanith::Lite::Utils {

// A save file or hash file could not be written; the files on disk are left as they were
// and the store keeps its content in memory.
class SaveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored text could not be converted to the requested type and no default was given.
class SaveConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The configured save key cannot be had; the game must not start, as every save it wrote
// would be hashed with another key.
class SaveKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Corvanith::Lite::Utils
