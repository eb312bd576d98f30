#pragma once
// NrbfWriter: writes an object graph as a binary object stream (MS-NRBF) the way the format's
// standard writer lays it out: the header, a library record before the first class of each
// library, the root's class record with its member values, then every nested object (written
// as a reference in its owner) as a class record of its own, in the order they were met, and the
// message end.

#include <string>

#include "platform/nrbf/NrbfObject.h"

namespace Platform {

class NrbfWriter {
  public:
    // The stream for the graph under root. Throws std::invalid_argument for an object the
    // format cannot hold (an empty class or library name, a date past the largest one).
    static std::string Write(const NrbfObject& root);
};

}  // namespace Platform
