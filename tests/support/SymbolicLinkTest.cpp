/*
 * Checks ReplaceSymbolicLink, which points an entry at a device path. A table of starting states
 * at ports/COM1 drives one parameterised test: missing folder, other links and a stale link are
 * replaced, while a regular file or a folder is refused and left as it was. A second test uses
 * inotify to check that an existing link is swapped by a rename onto the entry, never by deleting
 * it first.
 */
#include "support/SymbolicLink.h"

#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <functional>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// What lies at ports/COM1 before the link is made, and whether it must stay.
struct TInTheWayRow {
    const char* Name;
    // Builds the starting state inside the test's temporary folder; the first row leaves even the
    // ports folder missing.
    std::function<void(const TTempFolder&)> Put;
    // True where ReplaceSymbolicLink must refuse with file_exists and leave the entry untouched.
    bool Kept;
};

class ReplaceSymbolicLinkTest : public testing::TestWithParam<TInTheWayRow> {
protected:
    // Lists every name in ports after the call; directory_iterator throws if ports is absent, so
    // this also proves the folder was created.
    std::vector<std::string> PortsFolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder.Path("ports")))
            names.push_back(entry.path().filename().string());
        return names;
    }
    TTempFolder Folder;
};

TEST_P(ReplaceSymbolicLinkTest, LinksOrLeavesWhatIsThereAndLeavesNothingElse)
{
    GetParam().Put(Folder);
    const std::string entry = Folder.Path("ports/COM1");
    // device is never created, so the link's target need not exist.
    const std::string device = Folder.Path("device");
    const std::error_code error = ReplaceSymbolicLink(entry, device);
    if (GetParam().Kept) {
        EXPECT_EQ(error, std::errc::file_exists);
        // symlink_status looks at the entry itself instead of following it, so a refused entry
        // must not have become a link.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(entry)));
        // Only the RegularFile row has contents to compare; for the Folder row this check is
        // skipped.
        if (fs::is_regular_file(entry)) {
            EXPECT_EQ(ReadFileBytes(entry), "kept");
        }
    } else {
        EXPECT_FALSE(error) << error.message();
        EXPECT_EQ(fs::read_symlink(entry), device);
    }
    // Exactly one name in ports, whichever row ran: no temporary link is left beside COM1.
    EXPECT_EQ(PortsFolderNames(), std::vector<std::string> {"COM1"});
}

INSTANTIATE_TEST_SUITE_P(
    InTheWay, ReplaceSymbolicLinkTest,
    testing::Values(TInTheWayRow {"NothingNotEvenTheFolder", [](const TTempFolder&) {}, false},
                    TInTheWayRow {"LinkToAnotherDevice",
                                  [](const TTempFolder& f) {
                                      fs::create_directory(f.Path("ports"));
                                      fs::create_symlink("/dev/ttyS0", f.Path("ports/COM1"));
                                  },
                                  false},
                    TInTheWayRow {"StaleLink",
                                  [](const TTempFolder& f) {
                                      fs::create_directory(f.Path("ports"));
                                      fs::create_symlink(f.Path("gone"), f.Path("ports/COM1"));
                                  },
                                  false},
                    TInTheWayRow {"RegularFile",
                                  [](const TTempFolder& f) {
                                      fs::create_directory(f.Path("ports"));
                                      WriteFileBytes(f.Path("ports/COM1"), "kept");
                                  },
                                  true},
                    TInTheWayRow {"Folder",
                                  [](const TTempFolder& f) { fs::create_directories(f.Path("ports/COM1")); },
                                  true}),
    RowName());

// Whoever opens the entry while it is replaced finds a link: the folder
// never sees it deleted, only the new link moved onto it.
TEST(ReplaceSymbolicLink, NeverRemovesTheLinkOnTheWay)
{
    TTempFolder folder;
    const std::string entry = folder.Path("COM1");
    // The first link is made before the watch starts, so only the replacement's events are
    // recorded.
    ASSERT_FALSE(ReplaceSymbolicLink(entry, "/dev/ttyS0"));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Creations are not watched, so a temporary link made beside COM1 leaves no event, but
    // deleting COM1 or renaming anything onto a name does.
    ASSERT_GE(inotify_add_watch(watch, folder.Path().c_str(), IN_DELETE | IN_MOVED_TO), 0);
    ASSERT_FALSE(ReplaceSymbolicLink(entry, "/dev/ttyS1"));
    EXPECT_EQ(fs::read_symlink(entry), "/dev/ttyS1");
    // Aligned so the buffer can be read as inotify_event records; with IN_NONBLOCK, read gives -1
    // when nothing came and the loop then records nothing.
    alignas(inotify_event) char events[4096];
    const ssize_t length = read(watch, events, sizeof events);
    close(watch);
    std::vector<std::string> seen;
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        seen.push_back(std::string(event->mask & IN_DELETE ? "deleted " : "moved to ") + event->name);
        // Each record is the fixed header followed by len bytes of padded name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    EXPECT_EQ(seen, std::vector<std::string> {"moved to COM1"});
}

} // namespace
