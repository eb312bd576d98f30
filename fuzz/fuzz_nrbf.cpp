// The save stream reader on arbitrary bytes: every input is read or refused with a clear error.
// A graph that was read writes back with the stream writer (unless it names an empty class or
// library, which the writer refuses) and reads again as the same graph.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using Platform::NrbfObject;

namespace {

// True when an object of the graph, or the declared class of a null member, has an empty class
// or library name.
bool NamesSomethingEmpty(const NrbfObject& object) {
    if (object.className().empty() || object.libraryName().empty()) return true;
    for (const auto& member : object.members()) {
        if (member.type() != Platform::NrbfType::Object) continue;
        if (const NrbfObject* nested = member.AsObject()) {
            if (NamesSomethingEmpty(*nested)) return true;
        } else if (member.className().empty() || member.libraryName().empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NrbfObject root("", "");
    try {
        root = Platform::NrbfReader::Read(KolvarFuzz::Text(data, size));
    } catch (const Platform::NrbfError&) {
        return 0;
    }
    std::string written;
    try {
        written = Platform::NrbfWriter::Write(root);
    } catch (const std::invalid_argument& e) {
        KolvarFuzz::Check(NamesSomethingEmpty(root), "the writer refuses a graph that was read",
                          e.what());
        return 0;
    }
    try {
        KolvarFuzz::Check(Platform::NrbfReader::Read(written) == root,
                          "the graph changes through the writer");
    } catch (const Platform::NrbfError& e) {
        KolvarFuzz::Fail("the writer's stream does not read back", e.what());
    }
    return 0;
}
