#pragma once
// NrbfReader: reads an object graph from a binary object stream (MS-NRBF): the header, library
// records, class records with members and types, strings, nulls, the primitives bool, 32-bit
// int, 32-bit float and date, member references (to objects before or after them) and the
// message end. Any library name is accepted; bytes after the message end are ignored.
//
// Everything else is an NrbfError that says what and where: a stream that ends early, an unknown
// or unused record or type, a bad length, a reference to nothing, an object shared by two owners
// or owning itself, or a stream past the limits below. Every length and count is checked against
// the bytes that are left before anything is allocated for it, so hostile input neither crashes
// the reader nor makes it loop or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/nrbf/NrbfObject.h"

namespace Platform {

// Bounds on what one stream may hold; the defaults are far above any save file.
struct NrbfLimits {
    int maxDepth = 32;                         // objects inside objects
    int32_t maxMembers = 4096;                 // members of one class record
    size_t maxMembersTotal = 1 << 18;          // members of all class records
    size_t maxRecords = 1 << 16;               // objects, strings and libraries
    size_t maxStringBytes = size_t(16) << 20;  // string bytes of the graph, shared ones copied
};

class NrbfReader {
  public:
    // The root object of the stream at the start of bytes.
    static NrbfObject Read(std::string_view bytes, const NrbfLimits& limits = {});
    // The same, and the root must be of class className (its library is not compared).
    static NrbfObject ReadAs(std::string_view bytes, std::string_view className,
                             const NrbfLimits& limits = {});
};

}  // namespace Platform
