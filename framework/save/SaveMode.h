#pragma once
// How a change to the save store reaches the file.

namespace Corvanith::Lite::Utils {

// The integers are part of the store's contract and never change.
enum class SaveMode : int {
    Normal = 0,  // write unless the save cooldown holds the write back
    Force = 1,   // always write
    Skip = 2,    // change the memory only; the next actual write carries the change
};

}  // namespace Corvanith::Lite::Utils
