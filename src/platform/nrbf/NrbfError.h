#pragma once
// NrbfError: a binary object stream that cannot be read (truncated, unknown record, bad length)
// or that does not hold what the caller maps it onto (wrong class, missing member, wrong type).
// what() says what was wrong and, for stream faults, at which byte.

#include <stdexcept>

namespace Platform {

class NrbfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
