// Saving survives a kill: a child process saves the level file (as the editor does: through a
// symbolic link, keeping the version before as .bak) and the save file in a loop with changing
// content and is killed (SIGKILL) at a random moment, 200 times; after every kill each file
// reads back as one whole content the child wrote, never a torn one, and never older than what
// the file held before; the backup is whole too and never ahead of the file; the link stays.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/LevelFile.h"
#include "editor/EditorLevelFile.h"
#include "platform/engine/Files.h"
#include "services/SaveFolder.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::Files;
using WorldEditor::Level;
using WorldEditor::LevelFile;

namespace {

constexpr int kKills = 200;
constexpr int kPerRound = 1'000'000;  // the content numbers of round r start at r * kPerRound

// The levels of content number n: their count, waves and entries change with n, so that files
// of neighbouring contents differ in length and a torn file cannot pass for a whole one.
std::vector<Level> LevelsOf(int n) {
    std::vector<Level> levels(static_cast<size_t>(1 + n % 4));
    for (size_t l = 0; l < levels.size(); ++l) {
        Level& level = levels[l];
        level.enemyHP = n;
        level.listWave.resize(static_cast<size_t>(1 + (n + static_cast<int>(l)) % 5));
        for (size_t w = 0; w < level.listWave.size(); ++w) {
            const int entries = (n * 7 + static_cast<int>(w)) % 23;
            for (int e = 0; e < entries; ++e) {
                WorldEditor::Object o;
                o.type = 1;
                o.id = 1 + e % 3;
                o.timeAppear = static_cast<float>(e) * 0.5f;
                o.timeIdle = static_cast<float>(n % 10);
                o.x = static_cast<float>(e * 10 - 300);
                o.y = static_cast<float>(w) * 20.0f;
                o.isEnemy = e % 2 == 1;
                level.listWave[w].listObj.push_back(o);
            }
        }
    }
    return levels;
}

// The save record of content number n: the money is n and the language's length follows it.
void FillRecord(SaveData& r, int n) {
    r.stepTuT = 6;  // saving starts at the sixth tutorial step
    r.SetMoney(n);
    r.SetExp(n % 1000);
    r.language = std::string(static_cast<size_t>(n % 97) * 40, 'v');
}

class KillTest : public KolvarTest::EngineFixture {
  protected:
    KolvarTest::SaveFolder folder;
    // The editor's path is a link to the file, as a designer may keep it.
    std::string levelPath = folder.dir + "/levels.json";
    std::string targetPath = folder.dir + "/real-levels.json";
    KillTest() { std::filesystem::create_symlink("real-levels.json", levelPath); }

    // The child: saves content numbers from first on, both files each time, until killed; after
    // each pair of saves it writes one byte to done.
    [[noreturn]] void SaveForever(int first, int done) {
        SaveData& r = SaveData::Instance();
        Kolvar::EditorFileGuard editor;
        editor.NoteRead(levelPath, true);
        for (int n = first;; ++n) {
            editor.Save(LevelsOf(n));
            FillRecord(r, n);
            ManagerStorage::SaveGame();
            if (write(done, "s", 1) != 1) _exit(3);
        }
    }

    // The content number of a level file (the file, or its backup), after checking that its
    // text is exactly the text of that content; -1 when there is no file yet. What is wrong
    // goes to problems.
    int LevelContent(const std::string& path, std::string& problems) {
        if (!Files::Exists(path)) return -1;
        const std::string text = Files::ReadAll(path);
        const auto levels = LevelFile::Read(text);
        if (!levels || levels->empty()) {
            problems += path + " does not read back (" + std::to_string(text.size()) + " bytes); ";
            return -1;
        }
        const int n = levels->front().enemyHP;
        if (text != LevelFile::GetJson(LevelsOf(n)))
            problems += path + " is not content " + std::to_string(n) + " whole; ";
        return n;
    }

    // The content number of the save file, after checking the record is whole; -1 without one.
    int SaveContent(std::string& problems) {
        if (!Files::Exists(folder.File())) return -1;
        logs.clear();
        SaveData::ForgetInstance();
        const SaveData back = ManagerStorage::LoadGame();
        if (!logs.empty())
            problems += "the save file did not load: " + logs.front().message + " " +
                        logs.front().detail + "; ";
        SaveData expected;
        FillRecord(expected, back.Money());
        if (back.language != expected.language || back.Exp() != expected.Exp() || back.stepTuT != 6)
            problems += "the save file is not content " + std::to_string(back.Money()) + " whole; ";
        return back.Money();
    }
};

TEST_F(KillTest, EveryKillLeavesBothFilesWholeAndNoOlder) {
    std::mt19937 pick(20261223);
    int whole = 0, levelAdvanced = 0, saveAdvanced = 0;
    int lastLevel = -1, lastSave = -1;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            SaveForever(round * kPerRound, done[1]);
        }
        close(done[1]);
        // After none to three finished pairs of saves, however fast the machine saves, and then
        // a few milliseconds more: the kill lands before the first save, inside one, or between
        // two.
        char byte;
        for (int pairs = static_cast<int>(pick() % 4); pairs > 0; --pairs)
            ASSERT_EQ(read(done[0], &byte, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(pick() % 5000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        close(done[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        std::string problems;
        const int level = LevelContent(levelPath, problems);
        const int backup = LevelContent(EditorFileGuard::BackupPath(levelPath), problems);
        if (backup > level) problems += "the backup is ahead of the level file; ";
        if (!std::filesystem::is_symlink(levelPath)) problems += "the link was replaced; ";
        const int save = SaveContent(problems);
        if (level < lastLevel) problems += "the level file went back to an older content; ";
        if (save < lastSave) problems += "the save file went back to an older content; ";
        // The child writes the level file first, so the save file is never ahead of it.
        if (save > level) problems += "the save file is ahead of the level file; ";
        EXPECT_EQ(problems, "");
        whole += problems.empty();
        levelAdvanced += level > lastLevel;
        saveAdvanced += save > lastSave;
        lastLevel = std::max(lastLevel, level);
        lastSave = std::max(lastSave, save);
    }
    EXPECT_EQ(whole, kKills);
    // The kills landed while saving went on, not only before the first save.
    EXPECT_GT(levelAdvanced, kKills / 2);
    EXPECT_GT(saveAdvanced, kKills / 4);
    // A kill inside a write leaves that write's temporary file behind (told, not checked).
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dir))
        leftovers += entry.path().filename().string().starts_with(".");
    std::cout << "kill test: " << whole << " of " << kKills
              << " kills left both files whole; the level file advanced after " << levelAdvanced
              << " kills, the save file after " << saveAdvanced << "; " << leftovers
              << " temporary files were left by kills inside a write\n";
}

}  // namespace
