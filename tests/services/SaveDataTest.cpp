// The player record and its save file: a first start, the round trip of every stored field,
// the stream's records read by the test's own decoder, the tail after a shorter record, the
// tutorial gate, clearing, an unreadable file kept aside, a failed write and a save killed
// half-way.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "nrbf/StreamBytes.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/nrbf/NrbfObject.h"
#include "platform/nrbf/NrbfWriter.h"
#include "services/SaveFolder.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::Files;

namespace {

// Checks the player record against real files in a folder of its own. SaveData::Instance loads the
// record once per process, so ForgetInstance followed by Instance plays the part of a restart,
// with the file as the only link between the two runs. SaveGame writes only from stepTuT 6 on,
// which is why tests that need a file raise the step first. Cases about user rights, simultaneous
// starts and sudden death run in forked children, which report through their exit codes. The
// fixture's log list shows whether a load counted the file as damaged.
class SaveDataTest : public KolvarTest::EngineFixture {
  protected:
    // A record far from the defaults in every field, its timer counting with a callback.
    static void Fill(SaveData& r, int* timerCalls = nullptr) {
        r.language = "vi";
        r.sound = false;
        r.music = false;
        r.SetExp(12345);
        r.lv = 7;
        r.SetMoney(250);
        r.SetStamina(3);
        r.staminaTimer.Set(
            30.5f,
            [timerCalls] {
                // The pointer is captured, not the count, so the caller's int has to live as long
                // as the timer may fire.
                if (timerCalls) ++*timerCalls;
            },
            false);
        // These two calls make up the stock of 2 that the tests read back, and the pause below is
        // a stored field of its own.
        r.staminaTimer.AddStock(0, true);
        r.staminaTimer.AddStock(0, false);
        r.staminaTimer.Pause();
        // At 6 or above, so SaveGame really writes a filled record.
        r.stepTuT = 9;
        r.showShop = true;
    }
    // Goes straight from record to stream, so neither the tutorial gate nor the new lastOnline of
    // SaveGame comes into play.
    static std::string Bytes(const SaveData& r) {
        return Platform::NrbfWriter::Write(r.ToObject());
    }

    KolvarTest::SaveFolder folder;
};

TEST_F(SaveDataTest, FirstStartWithoutAFileHasTheDefaultsAndWritesNothing) {
    // The exact moment of creation cannot be known, so it is bracketed by one reading before and
    // one after.
    const DateTime before = SaveData::NowForSave();
    SaveData& r = SaveData::Instance();
    EXPECT_EQ(r.Money(), 10000);
    EXPECT_EQ(r.Stamina(), 100);
    EXPECT_EQ(r.Exp(), 0);
    EXPECT_EQ(r.Lv(), 1);
    // The stored level counts from zero and Lv() adds one: 0 is shown as 1, and the 7 of a filled
    // record as 8.
    EXPECT_EQ(r.lv, 0);
    EXPECT_EQ(r.language, "en");
    EXPECT_TRUE(r.sound);
    EXPECT_TRUE(r.music);
    EXPECT_EQ(r.stepTuT, 0);
    EXPECT_FALSE(r.showShop);
    // A timer that was never set reports -1, which keeps it apart from one that has run down to 0.
    EXPECT_EQ(r.staminaTimer.Remain(), -1);
    EXPECT_EQ(r.staminaTimer.Stock(), 0);
    EXPECT_GE(r.lastOnline, before);
    EXPECT_LE(r.lastOnline, SaveData::NowForSave());
    EXPECT_EQ(&SaveData::Instance(), &r) << "one record per process";
    // Loading alone must not create a file, and a missing file is a normal first start, not an
    // error to log.
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveDataTest, SavedRecordReadsBackEqualWithATimerWithoutItsCallback) {
    int timerCalls = 0;
    SaveData& r = SaveData::Instance();
    Fill(r, &timerCalls);
    const DateTime before = SaveData::NowForSave();
    ManagerStorage::SaveGame();
    // Copied before the record is forgotten; r is not used after that point.
    const DateTime stamped = r.lastOnline;
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, SaveData::NowForSave());

    SaveData::ForgetInstance();  // as the next run of the game
    SaveData& back = SaveData::Instance();
    EXPECT_EQ(back.language, "vi");
    EXPECT_FALSE(back.sound);
    EXPECT_FALSE(back.music);
    EXPECT_EQ(back.Exp(), 12345);
    EXPECT_EQ(back.lv, 7);
    EXPECT_EQ(back.Lv(), 8);
    EXPECT_EQ(back.Money(), 250);
    EXPECT_EQ(back.Stamina(), 3);
    EXPECT_EQ(back.stepTuT, 9);
    EXPECT_EQ(back.lastOnline, stamped);
    EXPECT_TRUE(back.showShop);
    EXPECT_EQ(back.staminaTimer.TotalTimeF(), 30.5f);
    EXPECT_EQ(back.staminaTimer.RemainF(), 30.5f);
    EXPECT_EQ(back.staminaTimer.Stock(), 2);
    EXPECT_FALSE(back.staminaTimer.IsRunning()) << "paused";
    // 100 seconds are more than the current 30.5 and two stocked rounds of 30.5 together, 91.5, so
    // the stock runs out. A callback that had survived the file would have raised timerCalls on
    // the way.
    back.staminaTimer.Pass(100);
    EXPECT_EQ(back.staminaTimer.Stock(), 0);
    EXPECT_EQ(timerCalls, 0) << "the callback is never stored";
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveDataTest, FileIsABinaryObjectStreamOfTheRecordAndItsTimer) {
    SaveData& r = SaveData::Instance();
    Fill(r);
    ManagerStorage::SaveGame();
    const std::string bytes = Files::ReadAll(folder.File());
    NrbfTest::RecordDecoder decoder(bytes);
    const std::vector<std::string> lines = decoder.Lines();
    // Header, library, class line and 11 members, then the timer's class line with 4 members and
    // the end: 3 + 11 + 1 + 4 + 1 = 20. It is an ASSERT because fixed indexes are read below.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "header root=1 headerId=-1 version=1.0");
    EXPECT_EQ(lines[1], "library 2 Kolvar");
    EXPECT_EQ(lines[2],
              "class 1 Kolvar.SaveData library=2 language=String sound=Primitive:1 "
              "music=Primitive:1 exp=Primitive:8 lv=Primitive:8 money=Primitive:8 "
              "stamina=Primitive:8 staminaTimer=Class:Kolvar.EasyTimer@2 stepTuT=Primitive:8 "
              "lastOnline=Primitive:13 showShop=Primitive:1");
    const std::vector<std::string> values(lines.begin() + 3, lines.begin() + 14);
    // The stream counts time in ticks of 100 nanoseconds, ten million to the second, so the
    // record's time is brought to that unit first.
    const auto sinceUnix =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            r.lastOnline.time_since_epoch());
    // Ticks in the stream start at the year 1 and the clock at 1970, so the ticks between the two
    // are added. One second after the Unix epoch would give 621355968010000000.
    const std::string ticks = std::to_string(621355968000000000 + sinceUnix.count());
    EXPECT_EQ(
        values,
        (std::vector<std::string>{
            "  language: string 3 vi", "  sound: false", "  music: false", "  exp: 12345",
            "  lv: 7", "  money: 250", "  stamina: 3", "  staminaTimer: ref 4", "  stepTuT: 9",
            "  lastOnline: datetime ticks=" + ticks + " kind=2", "  showShop: true"}));
    // The timer follows the record that holds it, under the id 4 that the reference above names;
    // the record has id 1, the library 2 and the language string 3.
    EXPECT_EQ(lines[14],
              "class 4 Kolvar.EasyTimer library=2 time=Primitive:11 timer=Primitive:11 "
              "stock=Primitive:8 pause=Primitive:1");
    EXPECT_EQ(lines[17], "  stock: 2");
    EXPECT_EQ(lines[18], "  pause: true");
    EXPECT_EQ(lines[19], "end");
    // The decoder must have used up the whole file, so nothing may follow the end record.
    EXPECT_EQ(decoder.consumed, bytes.size());
}

TEST_F(SaveDataTest, BytesAfterTheRecordAreIgnored) {
    SaveData longer;
    Fill(longer);
    // The long language makes sure this stream is the longer one; otherwise there would be no tail
    // to leave behind.
    longer.language = std::string(300, 'x');
    SaveData shorter;
    shorter.SetMoney(42);
    const std::string longBytes = Bytes(longer), shortBytes = Bytes(shorter);
    ASSERT_LT(shortBytes.size(), longBytes.size());
    // A shorter record over a longer one, the longer one's tail behind it.
    Files::WriteAllAtomic(folder.File(), shortBytes + longBytes.substr(shortBytes.size()));
    SaveData back = ManagerStorage::LoadGame();
    // Both values belong to the shorter record. A reader that ran on into the tail would fail or
    // pick up something of the longer one.
    EXPECT_EQ(back.Money(), 42);
    EXPECT_EQ(back.language, "en");
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveDataTest, DatesPastWhatTheClockHoldsReadAsItsLastOne) {
    for (auto kind : {Platform::DateTimeKind::Local, Platform::DateTimeKind::Utc}) {
        Platform::NrbfObject object = SaveData().ToObject();
        Platform::NrbfObject far(object.className(), object.libraryName());
        // The object is rebuilt member by member in the same order, with only lastOnline swapped,
        // so that date is all that can make the load differ.
        for (const Platform::NrbfMember& m : object.members())
            far.Add(m.name() == "lastOnline"
                        ? Platform::NrbfMember::DateTime("lastOnline",
                                                         {Platform::NrbfDateTime::kMaxTicks, kind})
                        : m);
        Files::WriteAllAtomic(folder.File(), Platform::NrbfWriter::Write(far));
        const SaveData back = ManagerStorage::LoadGame();
        // A conversion that overflowed could land in the past. A date later than now and an empty
        // log show that the value was capped and the record accepted.
        EXPECT_GT(back.lastOnline, SaveData::NowForSave());
        EXPECT_TRUE(logs.empty());
    }
}

TEST_F(SaveDataTest, SavingWaitsForTheSixthTutorialStep) {
    SaveData& r = SaveData::Instance();
    // Below step 6 SaveGame has to leave the record alone as well as the disk, so lastOnline must
    // not change either.
    const DateTime made = r.lastOnline;
    r.stepTuT = 5;
    ManagerStorage::SaveGame();
    EXPECT_FALSE(Files::Exists(folder.File()));
    EXPECT_EQ(r.lastOnline, made);

    r.SetMoney(77);
    r.stepTuT = 6;
    ManagerStorage::SaveGame();
    ASSERT_TRUE(Files::Exists(folder.File()));
    EXPECT_EQ(ManagerStorage::LoadGame().Money(), 77);

    // An earlier file stays as it was while the step is below 6.
    const std::string written = Files::ReadAll(folder.File());
    // The changed money would alter the bytes if this save went through.
    r.SetMoney(1);
    r.stepTuT = 5;
    ManagerStorage::SaveGame();
    EXPECT_EQ(Files::ReadAll(folder.File()), written);
}

TEST_F(SaveDataTest, ClearWritesDefaultsWhileTheRunningRecordStaysAndIsWrittenBack) {
    SaveData& r = SaveData::Instance();
    r.SetMoney(5);
    // Without step 6 the save below would write nothing, and the defaults found after clearing
    // would prove nothing.
    r.stepTuT = 6;
    ManagerStorage::SaveGame();
    ManagerStorage::ClearGame();
    // LoadGame reads the disk and returns a separate record, so it sees the cleared state while
    // Instance() still holds 5.
    EXPECT_EQ(ManagerStorage::LoadGame().Money(), 10000) << "a fresh process starts anew";
    EXPECT_EQ(ManagerStorage::LoadGame().stepTuT, 0);
    EXPECT_EQ(SaveData::Instance().Money(), 5);
    ManagerStorage::SaveGame();
    EXPECT_EQ(ManagerStorage::LoadGame().Money(), 5);
}

TEST_F(SaveDataTest, UnreadableFileIsKeptAsideAndTheGameStartsFromANewRecord) {
    SaveData good;
    Fill(good);
    const std::string valid = Bytes(good);
    // Two well-formed streams that must still be refused: this one has a valid lv but the wrong
    // class, the next has the right class but a string where lv must be a number.
    Platform::NrbfObject other("Kolvar.Other", "Kolvar");
    other.Add(Platform::NrbfMember::Int32("lv", 3));
    Platform::NrbfObject wrongType("Kolvar.SaveData", "Kolvar");
    wrongType.Add(Platform::NrbfMember::String("lv", "seven"));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the logged detail
    } cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2), ""},
        {"garbage", "not a save file at all", ""},
        {"empty", "", ""},
        {"another class", Platform::NrbfWriter::Write(other), "Kolvar.Other"},
        {"member of another type", Platform::NrbfWriter::Write(wrongType), "lv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files kept aside by the previous case would spoil the count of names below.
        for (const std::string& name : folder.Names())
            std::filesystem::remove(folder.dir + "/" + name);
        logs.clear();
        // Without this, Instance() would return the previous case's record and never read the new
        // bytes.
        SaveData::ForgetInstance();
        Files::WriteAllAtomic(folder.File(), c.bytes);

        SaveData& r = SaveData::Instance();
        EXPECT_EQ(r.Money(), 10000);
        EXPECT_EQ(r.language, "en");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].type, Platform::LogType::Error);
        EXPECT_NE(logs[0].message.find(folder.File()), std::string::npos) << logs[0].message;
        EXPECT_NE(logs[0].detail.find(c.reason), std::string::npos) << logs[0].detail;

        // The old bytes are kept beside it, never deleted.
        const std::vector<std::string> names = folder.Names();
        // One name in all: the damaged file was moved, not copied, so the path of the save is free
        // again.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("Save1.dat.unreadable-")) << names[0];
        EXPECT_EQ(Files::ReadAll(folder.dir + "/" + names[0]), c.bytes);
        EXPECT_NE(logs[0].detail.find(names[0]), std::string::npos);

        // The game goes on: the next save writes a readable file, and nothing more is logged.
        r.stepTuT = 6;
        // Writing under the freed name must work at once, and loading the result must not add a
        // second log entry.
        ManagerStorage::SaveGame();
        EXPECT_EQ(ManagerStorage::LoadGame().stepTuT, 6);
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST_F(SaveDataTest, TwoUnreadableFilesInOneSecondAreBothKept) {
    // Names of kept files carry a time stamp that is exact only to the second, so the second file
    // needs a suffix such as -2 or it would replace the first.
    for (int i = 0; i < 2; ++i) {
        Files::WriteAllAtomic(folder.File(), "bad " + std::to_string(i));
        ManagerStorage::LoadGame();
    }
    const std::vector<std::string> names = folder.Names();
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> kept;
    for (const std::string& n : names)
        kept.push_back(Files::ReadAll(folder.dir + "/" + n));
    // The order of the names need not be the order of writing, so the contents are sorted before
    // they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"bad 0", "bad 1"}));
}

TEST_F(SaveDataTest, FailedWriteLeavesTheEarlierFileWhole) {
    SaveData& r = SaveData::Instance();
    r.stepTuT = 6;
    r.SetMoney(100);
    ManagerStorage::SaveGame();
    r.SetMoney(200);
    // The injected failure hits one write, the save itself, part of the way through. The note
    // about it is written afterwards and succeeds.
    Files::FailNextWriteAfter(20);
    EXPECT_THROW(ManagerStorage::SaveGame(), Platform::IoError);
    // The 100 of the first save is still there, so a broken write never reaches the real file.
    EXPECT_EQ(ManagerStorage::LoadGame().Money(), 100);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Save1.dat", "Save1.dat.not-saved"}))
        << "no temporary file left; the failure is noted for the next start";
    // The caller learns of the failure from the exception and the player from the note; nothing
    // goes to the log.
    EXPECT_TRUE(logs.empty());
    // The next start tells the player, once.
    const std::optional<std::string> note = ManagerStorage::TakeSaveNote();
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(*note, "Your progress could not be saved last time: cannot write " +
                         ManagerStorage::SavePath() + ": write failed (injected)");
    // Taking the note also removes it, so a second call finds none.
    EXPECT_FALSE(ManagerStorage::TakeSaveNote().has_value());
    // A failure noted and then a good save: nothing to tell.
    Files::FailNextWriteAfter(20);
    EXPECT_THROW(ManagerStorage::SaveGame(), Platform::IoError);
    // A save that succeeds withdraws the note of the earlier failure, since the progress is on
    // disk after all.
    ManagerStorage::SaveGame();
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Save1.dat"});
    EXPECT_FALSE(ManagerStorage::TakeSaveNote().has_value());
}

TEST_F(SaveDataTest, MissingMembersTakeTheirDefaultsAndNumbersNoPlayMakesAreHeldInRange) {
    // Starts from an object without members, so whatever a case does not add is missing from the
    // file.
    const auto write = [&](const std::function<void(Platform::NrbfObject&)>& fill) {
        Platform::NrbfObject o("Kolvar.SaveData", "Kolvar");
        fill(o);
        Files::WriteAllAtomic(folder.File(), Platform::NrbfWriter::Write(o));
    };
    // The member is captured by value because the returned function runs later, in the loop, when
    // the parameter is gone.
    const auto add = [](Platform::NrbfMember m) {
        return [m](Platform::NrbfObject& o) { o.Add(m); };
    };
    // The last level is the largest int: Lv() adds one, which would overflow to a negative number,
    // so it stays at 2147483647. Money below zero, whether -250 or the smallest int, loads as 0.
    const struct {
        const char* name;
        std::function<void(Platform::NrbfObject&)> fill;
        std::function<void(const SaveData&)> check;
    } cases[] = {
        {"one member only", add(Platform::NrbfMember::String("language", "vi")),
         [](const SaveData& r) {
             EXPECT_EQ(r.language, "vi");
             EXPECT_EQ(r.Money(), 10000);
             EXPECT_TRUE(r.sound);
             EXPECT_EQ(r.staminaTimer.Remain(), -1);
         }},
        {"no members", [](Platform::NrbfObject&) {},
         [](const SaveData& r) { EXPECT_EQ(r.Lv(), 1); }},
        {"the last level", add(Platform::NrbfMember::Int32("lv", 2147483647)),
         [](const SaveData& r) { EXPECT_EQ(r.Lv(), 2147483647) << "never shown as negative"; }},
        {"negative money", add(Platform::NrbfMember::Int32("money", -250)),
         [](const SaveData& r) { EXPECT_EQ(r.Money(), 0); }},
        {"the most negative money", add(Platform::NrbfMember::Int32("money", -2147483647 - 1)),
         [](const SaveData& r) { EXPECT_EQ(r.Money(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        write(c.fill);
        c.check(ManagerStorage::LoadGame());
        EXPECT_TRUE(logs.empty()) << "a record that loads is not damaged";
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Save1.dat"}) << "nothing moved aside";
    }
}

// Every name the damaged file could be kept under is taken (as by a thousand earlier damaged
// files within these seconds): the file cannot be moved, so it is left as it is,
// one error is logged, the game plays from a new record and no save writes over the file.
TEST_F(SaveDataTest, ADamagedFileThatCannotBeKeptAsideIsLeftAloneAndNeverSavedOver) {
    const std::string bad = "damaged beyond reading";
    Files::WriteAllAtomic(folder.File(), bad);
    const std::time_t now = std::time(nullptr);
    // Stamps for this second and the next two are taken, 3000 files in all, because the clock may
    // move on before the load picks a name.
    for (std::time_t t = now; t <= now + 2; ++t) {
        // The names have to match the loader's own to block it, so the stamp is made from local
        // time in the same format, and n follows its suffixes: none for the first, then -2 up to
        // -1000.
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string base = folder.File() + ".unreadable-" + stamp;
        for (int n = 1; n <= 1000; ++n)
            std::ofstream(n == 1 ? base : base + "-" + std::to_string(n)) << "taken";
    }
    SaveData* loaded = nullptr;
    // The address is kept because a reference could not be bound inside the macro and used after
    // it.
    ASSERT_NO_THROW(loaded = &SaveData::Instance());
    EXPECT_EQ(loaded->Money(), 10000) << "a new record";
    EXPECT_FALSE(ManagerStorage::CanSave());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].message.find("could not be kept aside"), std::string::npos)
        << logs[0].message;
    // With the tutorial gate open, only the block on saving can be what stops the write.
    loaded->stepTuT = 6;
    EXPECT_THROW(ManagerStorage::SaveGame(), Platform::IoError);
    EXPECT_THROW(ManagerStorage::ClearGame(), Platform::IoError);
    // Neither of the two refused writes may have touched the damaged bytes, the one copy there is.
    EXPECT_EQ(Files::ReadAll(folder.File()), bad) << "the file is left as it is";
    // The next start tells the player why nothing was saved.
    const std::optional<std::string> note = ManagerStorage::TakeSaveNote();
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find("could not be kept aside"), std::string::npos) << *note;
}

// The same in a data folder this process may not write: run in a child as the user nobody, for
// whom the root's folder is read-only.
TEST_F(SaveDataTest, ADamagedFileInAReadOnlyFolderIsLeftAloneAndNeverSavedOver) {
    Files::WriteAllAtomic(folder.File(), "damaged");
    ::chmod(folder.dir.c_str(), 0755);
    ::chmod(folder.File().c_str(), 0644);
    // Only root may take on another user's id, so the test cannot be staged without it.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become the user nobody";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(10);
        // The child inherits the parent's log subscribers and echo; both are switched off so that
        // its expected errors stay out of the test's output.
        Platform::Log::UnsubscribeAll();
        Platform::Log::SetEcho(false);
        // The parent has not called Instance() in this test, so the load happens here, with the
        // rights of nobody.
        SaveData& r = SaveData::Instance();  // never throws
        if (r.Money() != 10000 || ManagerStorage::CanSave()) _exit(11);
        r.stepTuT = 6;
        try {
            ManagerStorage::SaveGame();
            // Reached only if the save did not throw.
            _exit(12);
        } catch (const Platform::IoError&) {
        }
        // _exit ends the child on the spot. Returning would run the fixture's clean-up and the
        // remaining tests a second time in the child.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a crash, which ends in a signal, from a failed check, which ends in an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failed check (see the exit codes)";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Save1.dat"});
    EXPECT_EQ(Files::ReadAll(folder.File()), "damaged");
}

// Many processes start at once on one damaged file: none crashes, each plays from a new record,
// and the damaged bytes are kept exactly once.
TEST_F(SaveDataTest, ManyProcessesOnOneDamagedFileNeitherCrashNorLoseIt) {
    const std::string bad = "damaged for everyone";
    Files::WriteAllAtomic(folder.File(), bad);
    std::vector<pid_t> children;
    // The children race to move the same file. One of them wins, and the others must cope with a
    // file that disappears between finding it and moving it.
    for (int i = 0; i < 12; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Platform::Log::UnsubscribeAll();
            Platform::Log::SetEcho(false);
            // A record copied from the parent by fork would make Instance() skip the load that is
            // being tested.
            SaveData::ForgetInstance();
            _exit(SaveData::Instance().Money() == 10000 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // The folder is looked at only after every child has ended, so no move can still be under
        // way.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // Files are counted by content, whatever their name: 0 would mean the bytes were lost, 2 or
    // more that they were kept more than once.
    int copies = 0;
    for (const std::string& name : folder.Names())
        if (Files::ReadAll(folder.dir + "/" + name) == bad) ++copies;
    EXPECT_EQ(copies, 1);
}

TEST_F(SaveDataTest, ALongNoteOfAFailedSaveIsReadAndShownOnlyInPart) {
    // A note of 1048576 characters, far more than a player can be shown; the text returned has to
    // stay under 400.
    const std::string why(1 << 20, 'x');
    Files::WriteAllAtomic(folder.File() + ".not-saved", why);
    const std::optional<std::string> note = ManagerStorage::TakeSaveNote();
    ASSERT_TRUE(note.has_value());
    EXPECT_TRUE(note->starts_with("Your progress could not be saved last time: xxx")) << *note;
    EXPECT_LT(note->size(), 400u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "the note is removed";
}

// A save file this process may not open is not damaged: it is not moved aside, it is not saved
// over, and the player is told why. Run in a child as the user nobody, since root opens any
// file.
TEST_F(SaveDataTest, ASaveFileThatMayNotBeOpenedIsLeftAsItIsAndThePlayerIsTold) {
    SaveData record;
    Fill(record);
    const std::string bytes = Bytes(record);
    Files::WriteAllAtomic(folder.File(), bytes);
    ::chmod(folder.File().c_str(), 0200);  // the owner may write it, nobody may read it
    constexpr uid_t kNobody = 65534;
    // Nobody is given the folder as well, so the child has every right to move or replace the
    // file. That it stays put is then the code's decision and not the folder's protection.
    if (::chown(folder.dir.c_str(), kNobody, kNobody) != 0 ||
        ::chown(folder.File().c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "cannot give the folder to the user nobody (not run as root)";
    // The child reads the resources as nobody: a copy anyone may read, wherever the checkout
    // lies (a home folder others cannot enter).
    const std::filesystem::path resources = folder.dir + "-resources";
    // Copying onto files left by an earlier run would fail, so the place is emptied first.
    std::filesystem::remove_all(resources);
    std::filesystem::copy(Platform::Resources::Root(), resources,
                          std::filesystem::copy_options::recursive);
    // Readable whatever the checkout's own modes (a umask of 077 leaves its files private).
    std::filesystem::permissions(resources, std::filesystem::perms(0755));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources))
        std::filesystem::permissions(entry.path(),
                                     std::filesystem::perms(entry.is_directory() ? 0755 : 0644));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Every check fails the child with its own exit code.
        Platform::Resources::SetRoot(resources.string());
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(10);
        Platform::Log::UnsubscribeAll();
        int errors = 0;
        std::string said;
        // Replaces the inherited subscribers with one that counts errors and keeps the text of the
        // last, since the parent's log list cannot see what the child logs.
        Platform::Log::Subscribe([&](const std::string& m, const std::string& d, auto type) {
            if (type == Platform::LogType::Error) ++errors, said = m + "\n" + d;
        });
        SaveData& r = SaveData::Instance();                             // loads
        if (r.Money() != SaveData().Money() || errors != 1) _exit(11);  // a new record
        // The log must give the real cause; a file reported as merely damaged would mislead the
        // player.
        if (said.find("cannot be opened") == std::string::npos ||
            said.find("Permission denied") == std::string::npos)
            _exit(12);
        if (folder.Names() != std::vector<std::string>{"Save1.dat"}) _exit(13);  // not moved
        r.stepTuT = 6;
        try {
            // Saving over a file that could not be read might destroy good progress, so it has to
            // fail, and for the same cause: 15 means it saved, 16 that it failed for another
            // reason.
            ManagerStorage::SaveGame();
            _exit(15);
        } catch (const Platform::IoError& e) {
            if (std::string(e.what()).find("Permission denied") == std::string::npos) _exit(16);
        }
        // At the next start the player is told why.
        const std::optional<std::string> note = ManagerStorage::TakeSaveNote();
        if (!note || note->find("could not be saved last time") == std::string::npos ||
            note->find("cannot be opened (Permission denied)") == std::string::npos)
            _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failed check (see the exit codes)";
    // The parent is still root and can read the file in spite of its mode.
    EXPECT_EQ(Files::ReadAll(folder.File()), bytes) << "the progress is kept";
    std::filesystem::remove_all(resources);
}

// A child process saves records of changing sizes without pause and is killed at a random
// moment; whatever the moment, the file loads as one of the records it wrote.
TEST_F(SaveDataTest, SaveKilledHalfWayLeavesAFileThatLoads) {
    // A fixed seed repeats the same delays on each run, although the point the child has reached
    // still depends on the machine.
    std::mt19937 pick(12345);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The parent never calls Instance() here, so each child loads whatever the one killed
            // before it left behind.
            SaveData& r = SaveData::Instance();
            r.stepTuT = 6;
            for (int i = 0;; ++i) {
                r.SetMoney(i);
                // The length follows from the money, so a mixture of two records gives itself
                // away: money 100 goes with 100 % 97 * 40 = 120 letters. The sizes swing between 0
                // and 3840, so short records often follow long ones.
                r.language = std::string(static_cast<size_t>(i % 97) * 40, 'v');
                ManagerStorage::SaveGame();
            }
        }
        // Waits from 2 up to just under 32 milliseconds, so the kill can fall before, during or
        // between saves.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + pick() % 30000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child never leaves its loop by itself; any end other than the signal means that a
        // save failed.
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!Files::Exists(folder.File())) continue;  // killed before the first save ended
        const SaveData back = ManagerStorage::LoadGame();
        // A file cut short would have been logged and replaced by a new record, so an empty log
        // shows that it was read whole.
        EXPECT_TRUE(logs.empty()) << logs.front().message << "\n" << logs.front().detail;
        EXPECT_GE(back.Money(), 0);
        EXPECT_EQ(back.language.size(), static_cast<size_t>(back.Money() % 97) * 40);
        EXPECT_EQ(back.stepTuT, 6);
    }
    // Guards against a run in which each round was skipped and nothing was checked.
    EXPECT_TRUE(Files::Exists(folder.File())) << "some save completed";
}

}  // namespace
