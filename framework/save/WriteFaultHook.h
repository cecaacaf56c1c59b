#pragma once
// A seam through which tests make file writes fail at a chosen step (a full disk, an I/O error).

#include <filesystem>
#include <functional>
#include <string_view>

namespace Corvanith::Lite::Utils {

// The steps of replacing a file.
enum class WriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

// The step's name for error messages.
std::string_view WriteStepName(WriteStep step);

// Called before each step with the file it acts on; a non-zero errno makes that step fail
// with that error instead of running.
using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& file)>;

}  // namespace Corvanith::Lite::Utils
