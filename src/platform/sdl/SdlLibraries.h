#pragma once
// SdlLibraries: SDL with its font library, started for as long as the object lives. Several may
// live at once; the last one to go shuts SDL down, so nothing of it stays behind between test
// cases.
//
// The libraries a start may not need are mapped when first used instead of at start-up:
// SdlLoadedLibrary maps one by name and looks its functions up; SdlPictures is the picture
// library (SDL_image) through it, SdlAudioMixer the sound's mixer. A headless run, or a
// screenshot up to its drawn frame, never maps them and the decoders they pull in.

#include <string>
#include <utility>

struct SDL_Surface;
struct SDL_RWops;

namespace Platform {

class SdlLibraries {
  public:
    // Starts the font library and, when video is true, SDL's video and events through the
    // named driver ("" for SDL's own choice). Throws std::runtime_error naming what failed.
    explicit SdlLibraries(bool video, const std::string& videoDriver = "");
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // The SDL video driver in use ("" without video).
    std::string VideoDriver() const;

  private:
    bool video_ = false;
};

// A shared library mapped by file name when first asked for. Once mapped it stays for the rest
// of the process: it may have started threads or registered handlers that must not outlive its
// code.
class SdlLoadedLibrary {
  public:
    explicit SdlLoadedLibrary(std::string file) : file_(std::move(file)) {}
    SdlLoadedLibrary(const SdlLoadedLibrary&) = delete;
    SdlLoadedLibrary& operator=(const SdlLoadedLibrary&) = delete;

    // Maps the library; tried once, later calls give the first answer. False with failure()
    // saying why (the loader's reason, which names the file).
    bool Open();
    // Sets function to the library's function of that name; nullptr when the library is not
    // open or lacks it, the name then added to failure().
    template <class Function>
    void Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(Symbol(name));
    }
    // Why the library or one of its functions could not be had ("" while nothing failed).
    const std::string& failure() const { return failure_; }
    const std::string& file() const { return file_; }

  private:
    void* Symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string failure_;
};

// The picture library (SDL_image), mapped at the first picture read.
class SdlPictures {
  public:
    // Reads a picture (any format the library knows) from the stream, which it closes; nullptr
    // with SDL_GetError saying why, also when the library cannot be loaded.
    static SDL_Surface* Load(SDL_RWops* stream);
    // Lets the library's decoders go when it was loaded (the last SdlLibraries does this).
    static void Quit();
};

}  // namespace Platform
