#pragma once
// The record, member-type and primitive codes of the binary object stream that the reader and
// the writer share. Only the kinds the game's files use are named here.

#include <cstdint>

namespace Platform::NrbfRecord {

// The first byte of every record.
enum Type : uint8_t {
    kSerializationHeader = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};

// How a member's type is described (BinaryTypeEnum).
enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

// The primitive types (PrimitiveTypeEnum) of the members we store.
enum Primitive : uint8_t {
    kBoolean = 1,
    kInt32 = 8,
    kSingle = 11,
    kDateTime = 13,
};

// The header's fixed values as the standard writer sets them.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

}  // namespace Platform::NrbfRecord
