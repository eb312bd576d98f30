#pragma once
// A fresh, empty persistent data folder for one test case, with no player record loaded; the
// folder and the record are forgotten again when the case ends.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"

namespace KolvarTest {

class SaveFolder {
  public:
    SaveFolder() {
        static int made = 0;
        dir = (std::filesystem::temp_directory_path() /
               ("kolvar-save-" + std::to_string(getpid()) + "-" + std::to_string(++made)))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (const char* old = std::getenv("KOLVAR_DATA_DIR")) saved_ = old;
        setenv("KOLVAR_DATA_DIR", dir.c_str(), 1);
        Platform::Files::ResetDataDir();
        Kolvar::SaveData::ForgetInstance();
        Kolvar::ManagerStorage::path = "/Save1.dat";
    }
    ~SaveFolder() {
        if (saved_)
            setenv("KOLVAR_DATA_DIR", saved_->c_str(), 1);
        else
            unsetenv("KOLVAR_DATA_DIR");
        Platform::Files::ResetDataDir();
        Kolvar::SaveData::ForgetInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // The save file's path.
    std::string File() const { return dir + "/Save1.dat"; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;

  private:
    std::optional<std::string> saved_;
};

}  // namespace KolvarTest
