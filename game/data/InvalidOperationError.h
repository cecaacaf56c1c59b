#pragma once
// The error raised when an operation is asked of data that cannot serve it (a catalogue
// without the requested record); it marks a broken catalogue, not a run-time condition.

#include <stdexcept>

namespace Corvanith::GameName {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Corvanith::GameName
