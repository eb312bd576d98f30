#pragma once
// SdlResourceReader: resources read through SDL's file streams (SDL_RWFromFile). On a desktop
// that is the files of a folder; in an Android app a name relative to nothing is looked up in
// the app's package, where plain file access cannot reach.

#include "platform/engine/ResourceReader.h"

namespace Platform {

class SdlResourceReader : public ResourceReader {
  public:
    // Files under folder; "" reads names as they are (an app package's files).
    explicit SdlResourceReader(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& file, size_t maxBytes) const override;
    bool Exists(const std::string& file) const override;
    std::string Where() const override { return folder_.empty() ? "the app package" : folder_; }

  private:
    std::string NameOf(const std::string& file) const;

    std::string folder_;
};

}  // namespace Platform
