// Where a copy of the game finds its resources: next to the executable, then in the installed
// folder ../share/kolvar/resources, or only where KOLVAR_RESOURCES points when it is set; and
// when none has them, one line naming every place looked in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// Runs a copy of the game in a temporary tree of its own and checks which resources folder it
// accepts. The constructor lays out bin with the executable and an empty working folder; a case
// then links the real resources into the places it wants and calls Run, which returns the exit
// code and output. Cases without usable resources expect code 1 and the exact message, the others
// code 0.
class ResourceSearch : public ::testing::Test {
  protected:
    ResourceSearch() {
        // The process id keeps test processes running at the same time out of each other's tree.
        root = fs::temp_directory_path() / ("kolvar-search-" + std::to_string(getpid()));
        fs::create_directories(root / "bin");
        fs::copy_file(KOLVAR_KOLVAR_EXE, root / "bin" / "kolvar");
        elsewhere = root / "elsewhere";
        fs::create_directories(elsewhere);
    }
    ~ResourceSearch() override { fs::remove_all(root); }

    // The copy run headless from another folder, with KOLVAR_RESOURCES as given ("": unset).
    KolvarTest::CommandOutcome Run(const std::string& resourcesVariable = "") {
        // With an empty argument the variable is removed by env -u, so a value inherited from the
        // tester's shell cannot decide the search.
        const std::string env = resourcesVariable.empty()
                                    ? "env -u KOLVAR_RESOURCES"
                                    : "env KOLVAR_RESOURCES='" + resourcesVariable + "'";
        // The 2>&1 folds the error stream into the captured output, where the cases look for the
        // message.
        return KolvarTest::RunCommand("cd '" + elsewhere.string() + "' && " + env +
                                      " KOLVAR_QUIET_LOG=1 '" + (root / "bin" / "kolvar").string() +
                                      "' --headless --frames 10 2>&1");
    }
    void Link(const fs::path& at) {
        fs::create_directories(at.parent_path());
        fs::create_directory_symlink(fs::path(KOLVAR_SOURCE_DIR) / "resources", at);
    }

    fs::path root, elsewhere;
};

TEST_F(ResourceSearch, ACopyWithoutResourcesNamesEveryPlaceItLookedInAndStops) {
    const KolvarTest::CommandOutcome run = Run();
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_EQ(run.output, "kolvar: cannot find the game's resources; looked in " +
                              (root / "bin" / "resources").string() +
                              " (next to the executable), " +
                              (root / "share" / "kolvar" / "resources").string() +
                              " (the installed game); KOLVAR_RESOURCES may name the folder\n");
}

TEST_F(ResourceSearch, TheInstalledFolderServesThenTheOneNextToTheExecutable) {
    Link(root / "share" / "kolvar" / "resources");
    KolvarTest::CommandOutcome run = Run();
    EXPECT_EQ(run.code, 0) << run.output;
    // Removing a symbolic link leaves its target alone, so the source tree's resources survive.
    fs::remove(root / "share" / "kolvar" / "resources");
    Link(root / "bin" / "resources");
    run = Run();
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(ResourceSearch, KolvarResourcesIsTheOnlyPlaceLookedInWhenSet) {
    // A usable folder sits next to the executable, so the failure below shows that the variable
    // replaces the search.
    Link(root / "bin" / "resources");
    const KolvarTest::CommandOutcome run = Run("/no/such/folder");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_EQ(run.output,
              "kolvar: cannot find the game's resources; looked in "
              "/no/such/folder (KOLVAR_RESOURCES)\n");
    EXPECT_EQ(Run(std::string(KOLVAR_SOURCE_DIR) + "/resources").code, 0);
}

}  // namespace
