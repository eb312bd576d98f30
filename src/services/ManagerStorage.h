#pragma once
// ManagerStorage: the game's storage. Text resources by resource path; the save file's members
// join this class later.

#include <string>

namespace Kolvar {

class ManagerStorage {
  public:
    // The text of the resource at pPath, a path inside the resources without extension
    // ("Datas/Unit"); the empty text when there is no such resource. A leading UTF-8 byte-order
    // mark is not part of the text. A resource that exists but cannot be read throws
    // Platform::IoError.
    static std::string LoadFile(const std::string& pPath);
};

}  // namespace Kolvar
