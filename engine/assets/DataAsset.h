#pragma once
// Base of data assets: catalogues and settings loaded from JSON files by path.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    // The asset's path, e.g. "Corvanith/BuildNumber".
    const std::string& AssetPath() const { return path_; }
    // The file it was read from, for messages; empty for an asset made in code.
    const std::string& SourceFile() const { return file_; }
    // Called once after the fields are read (a place to check or derive values).
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string path_;
    std::string file_;
};

}  // namespace engine
