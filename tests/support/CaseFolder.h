#pragma once
// The temporary folder of the running test case: one name per process and case, with the
// parameter of a parameterised case ("Name/Param") kept in the name rather than as a subfolder,
// so that removing it removes all of it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace KolvarTest {

inline std::filesystem::path CaseFolder(const std::string& prefix) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() /
           (prefix + std::to_string(getpid()) + "-" + name);
}

}  // namespace KolvarTest
