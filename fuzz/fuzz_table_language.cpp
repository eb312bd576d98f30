// The language table reader on arbitrary text (see TableFuzz.h).

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "TableFuzz.h"
#include "services/texts/ManagerLanguage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KolvarFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KolvarFuzz::FuzzTable<Kolvar::ManagerLanguage>(KolvarFuzz::Text(data, size));
    return 0;
}
