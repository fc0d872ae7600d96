/*
 * Tests how COM port numbers become device paths and how opening a port is kept exclusive. A
 * fixture points the installation folder at a temporary folder and links ports/COM7 to the
 * simulator's slave device, so COM7 opens the simulator. Other numbers fall back to /dev/ttyS with
 * one less. Further tests cover name parsing, probing a port that is held or missing, and UUCP
 * lock files. TComPort reads these lock files, replaces them when stale and removes them on close,
 * and the tests use a forked child as the owner of a live lock.
 */
#include "tests/common/TestFiles.h"
#include "tests/link/SimPort.h"

#include "link/detail/UucpLock.h"
#include "link/PortFailure.h"
#include "support/Paths.h"

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A simulator reached as COM7 through ports/COM7 in a temporary installation folder.
class MappedPortTest : public ::testing::Test {
protected:
    static constexpr int32_t Number = 7;

    MappedPortTest()
    {
        // Members are built in declaration order, so Folder and Sim already exist here. ports/COM7
        // is a symbolic link to the simulator's slave device.
        SetInstallationFolder(Folder.Path());
        std::filesystem::create_directory(Folder.Path("ports"));
        std::filesystem::create_symlink(Sim.SlavePath(), Folder.Path("ports/COM7"));
        Port.SetPortNumber(Number);
    }
    // Undoes the setting so that later tests do not look in the removed folder.
    ~MappedPortTest() override { SetInstallationFolder(""); }

    TTempFolder Folder;
    TZELSimulator Sim;
    TComPort Port;
};

TEST(ComPortNameTest, IsComFollowedByTheNumber)
{
    EXPECT_EQ(ComPortName(1), "COM1");
    EXPECT_EQ(ComPortName(9), "COM9");
    EXPECT_EQ(ComPortName(0), "COM0");
    // There is no range check: 0 and -1 are formatted as they are.
    EXPECT_EQ(ComPortName(-1), "COM-1");
}

TEST(ComPortNameTest, NumberIsReadFromComNInAnyCaseOnly)
{
    EXPECT_EQ(ComPortNumberOf("COM1"), 1);
    EXPECT_EQ(ComPortNumberOf("com12"), 12);
    // Only COM plus a number without sign, blank or leading zero is read. Nine digits pass, while
    // ten digits fail even where the value would fit int32_t, and COM0 fails too.
    EXPECT_EQ(ComPortNumberOf("CoM999999999"), 999999999);
    for (const char* name : {"", "COM", "COM0", "COM05", "COM-1", "COM1X", "COM 1", "XCOM1", "COM1234567890", "/dev/COM1"})
        EXPECT_EQ(ComPortNumberOf(name), std::nullopt) << name;
}

// A device named by the user is a path here, even one that looks like a port.
TEST(ComPortNameTest, NamedDeviceStaysAsItStands)
{
    for (const char* name : {"COM12", "/dev/ttyUSB0", "socket://localhost:4000"})
        EXPECT_EQ(NamedDevice(name), name);
}

TEST_F(MappedPortTest, EntryLiesInThePortsFolderWhetherOrNotItExists)
{
    // The folder path ends in a slash, and entries are built whether or not the file exists.
    EXPECT_EQ(PortsFolder(), Folder.Path("ports/"));
    EXPECT_EQ(ComPortEntry(Number), Folder.Path("ports/COM7"));
    EXPECT_EQ(ComPortEntry(8), Folder.Path("ports/COM8"));
}

TEST_F(MappedPortTest, PortsEntryNamesTheDeviceElseTtyS)
{
    EXPECT_EQ(ComPortDevice(Number), Folder.Path("ports/COM7"));
    // Without an entry, the number maps to /dev/ttyS with one less: COM8 gives ttyS7 and COM1
    // gives ttyS0.
    EXPECT_EQ(ComPortDevice(8), "/dev/ttyS7");
    EXPECT_EQ(ComPortDevice(1), "/dev/ttyS0");
}

TEST_F(MappedPortTest, OpensTheControllerBehindThePortsEntry)
{
    TZELLink link(Port);
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
    EXPECT_EQ(link.CloseLink(), ZELResult::Ok);
}

TEST_F(MappedPortTest, ZeroAndNegativeNumbersCannotBeOpened)
{
    // Each of these numbers fails with the same message and leaves the port closed and reported as
    // absent.
    for (const int32_t number : {0, -1}) {
        Port.SetPortNumber(number);
        try {
            Port.Open();
            FAIL() << "COM" << number << " opened";
        } catch (const ECouldNotOpenComPort& error) {
            EXPECT_STREQ(error.what(), "Schnittstelle konnte nicht geöffnet werden.");
        }
        EXPECT_FALSE(Port.IsOpen());
        EXPECT_FALSE(ComPortExists(number));
    }
}

TEST_F(MappedPortTest, APortHeldOpenCannotBeOpenedOrFoundUntilClosed)
{
    EXPECT_TRUE(ComPortExists(Number));
    Port.Open();
    TComPort second;
    second.SetPortNumber(Number);
    EXPECT_THROW(second.Open(), ECouldNotOpenComPort);
    EXPECT_FALSE(second.IsOpen());
    // While the port is held, ComPortExists is false, so it means a port that can be opened now;
    // ProbeComPort is what tells InUse apart.
    EXPECT_FALSE(ComPortExists(Number));
    EXPECT_EQ(ProbeComPort(Number), TPortState::InUse);
    Port.Close();
    EXPECT_TRUE(ComPortExists(Number));
    EXPECT_NO_THROW(second.Open());
}

TEST_F(MappedPortTest, MissingDeviceIsReportedMissing)
{
    std::filesystem::remove(Folder.Path("ports/COM7"));
    // Replaces the link with one to a path that does not exist, so the entry is there but its
    // device is not.
    std::filesystem::create_symlink(Folder.Path("no-such-device"), Folder.Path("ports/COM7"));
    EXPECT_EQ(ProbeComPort(Number), TPortState::Missing);
    EXPECT_THROW(Port.Open(), ECouldNotOpenComPort);
}

// A UUCP lock file of another serial program, in the system's lock folder.
class UucpLockTest : public MappedPortTest {
protected:
    // The lock is named after the simulator's slave device and kept in /run/lock. The first test
    // below shows that the link in ports resolves to the same name.
    UucpLockTest() : LockPath("/run/lock/" + UucpLock::LockFileName(Sim.SlavePath())) {}
    ~UucpLockTest() override
    {
        // Kills the owner before removing its lock, so no child outlives the test.
        StopOwner();
        std::filesystem::remove(LockPath);
    }

    // A live process of our own making to own the lock file.
    void WriteLiveLock()
    {
        // The child waits in pause until it is killed, and _exit keeps it from running the test
        // program's exit handlers.
        Owner = fork();
        if (Owner == 0) {
            pause();
            _exit(0);
        }
        // The lock's contents are the owner's PID followed by a newline.
        WriteFileBytes(LockPath, std::to_string(Owner) + "\n");
    }
    void StopOwner()
    {
        if (Owner <= 0)
            return;
        kill(Owner, SIGKILL);
        // Reaps the child so that its PID no longer names a live process, which makes the lock
        // stale.
        waitpid(Owner, nullptr, 0);
        Owner = 0;
    }

    std::string LockPath;
    pid_t Owner = 0;
};

TEST_F(UucpLockTest, LockNameIsThatOfTheFinalDevice)
{
    EXPECT_EQ(UucpLock::LockFileName(Folder.Path("ports/COM7")), "LCK.." + ExtractFileName(Sim.SlavePath()));
}

TEST_F(UucpLockTest, LiveLockMeansInUse)
{
    WriteLiveLock();
    EXPECT_THROW(Port.Open(), ECouldNotOpenComPort);
    EXPECT_EQ(ProbeComPort(Number), TPortState::InUse);
    EXPECT_EQ(std::stoi(ReadFileBytes(LockPath)), Owner);
    EXPECT_EQ(UucpLock::Holder(Folder.Path("ports/COM7")), Owner);
    // The failure text names the holding process and its PID.
    EXPECT_EQ(OpenFailureText(TPortState::InUse, Folder.Path("ports/COM7")),
              "belegt von test_link (Prozess " + std::to_string(Owner) + ")");
}

TEST_F(UucpLockTest, StaleLockIsReplacedByOursWhileOpen)
{
    WriteLiveLock();
    // The owner is killed, so the lock now names a dead process.
    StopOwner();
    ASSERT_NO_THROW(Port.Open());
    EXPECT_EQ(std::stoi(ReadFileBytes(LockPath)), getpid());
    Port.Close();
    EXPECT_FALSE(std::filesystem::exists(LockPath));
}

// A lock file is a few bytes; one that never ends is read only so far and,
// naming no process, is stale.
TEST_F(UucpLockTest, EndlessLockFileIsStale)
{
    // A link to /dev/zero never ends. Reading back our own PID afterwards shows that Open replaced
    // the link with a lock file of its own.
    std::filesystem::create_symlink("/dev/zero", LockPath);
    ASSERT_NO_THROW(Port.Open());
    EXPECT_EQ(std::stoi(ReadFileBytes(LockPath)), getpid());
}

TEST_F(UucpLockTest, OurLockFileLastsAsLongAsThePortIsOpen)
{
    Port.Open();
    EXPECT_EQ(std::stoi(ReadFileBytes(LockPath)), getpid());
    // Our own lock also makes the probe answer InUse.
    EXPECT_EQ(ProbeComPort(Number), TPortState::InUse);
    Port.Close();
    EXPECT_FALSE(std::filesystem::exists(LockPath));
}

} // namespace
