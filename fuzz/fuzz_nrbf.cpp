// The save stream reader on arbitrary bytes: every input is read or refused with a clear error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        (void)Platform::NrbfReader::Read(bytes);
    } catch (const Platform::NrbfError&) {
    }
    return 0;
}
