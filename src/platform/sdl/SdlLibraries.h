#pragma once
// SdlLibraries: SDL with its font and picture libraries, started for as long as the object
// lives. Several may live at once; the last one to go shuts SDL down, so nothing of it stays
// behind between test cases.

#include <string>

namespace Platform {

class SdlLibraries {
  public:
    // Starts the font and picture libraries and, when video is true, SDL's video and events
    // through the named driver ("" for SDL's own choice). Throws std::runtime_error naming
    // what failed.
    explicit SdlLibraries(bool video, const std::string& videoDriver = "");
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // The SDL video driver in use ("" without video).
    std::string VideoDriver() const;

  private:
    bool video_ = false;
};

}  // namespace Platform
