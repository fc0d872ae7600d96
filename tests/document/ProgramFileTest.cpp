/*
 * Checks loading and saving of program files, on disk and from memory. Files are built with the
 * ProgramFileBytes helpers, which split a file into its fixed part, the lines of three groups, the
 * port and mode characters and the trailer, and then join them. A loaded file must give back its
 * exact bytes when saved. Sizes are accepted only from 17847 to 115027 bytes. Each failed load or
 * save raises a specific EZELFile class and leaves both the document and the target file as they
 * were, and its detail names the path and the system's reason.
 */
#include "document/ZELFile.h"

#include "tests/common/FileAccessLimits.h"
#include "tests/common/ProgramFileBytes.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace pf = ProgramFileBytes;

class ProgramFileTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return Folder.Path(name); }
    // Stores the bytes in the temporary folder and returns the full path, ready for LoadFromFile.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(Path(name), bytes);
        return Path(name);
    }
    TTempFolder Folder;
    TZELFile Document;
};

TEST_F(ProgramFileTest, NewDocumentSavesAndLoadsByteForByte)
{
    Document.NewDocument();
    Document.SaveToFile(Path("NEW.ZEL"));
    const std::string saved = ReadFileBytes(Path("NEW.ZEL"));
    ASSERT_EQ(saved.size(), 17847u);
    // The last ten bytes are the three empty modem lines followed by the trailer.
    EXPECT_EQ(saved.substr(17837), std::string("\r\n\r\n\r\n\x1C\x1C\x30\x30"));
    EXPECT_EQ(saved, DocumentBytes(Document));

    TZELFile loaded;
    loaded.LoadFromFile(Path("NEW.ZEL"));
    EXPECT_EQ(DocumentBytes(loaded), saved);
    // The offsets of a loaded file are rebuilt from its lines. They must match the ones
    // NewDocument set for every line of each group, as counted by GroupLines.
    for (int group = 0; group < 3; ++group)
        for (int32_t index = 0; index < pf::GroupLines[static_cast<std::size_t>(group)]; ++index)
            ASSERT_EQ(loaded.LineOffset(group, index), Document.LineOffset(group, index)) << group << "/" << index;
}

TEST_F(ProgramFileTest, LoadedFileGivesItsFieldsAndKeepsItsChecksum)
{
    pf::TParts parts = pf::NewDocumentParts();
    // The checksum byte gets a value that need not match the image. Title, type text and the two
    // counts are placed at 13056, 13115, 13129 and 13130.
    parts.Fixed[8183] = '\x13';
    parts.Fixed.replace(13056, 6, "Anlage");
    parts.Fixed.replace(13115, 8, "ZEL-16/N");
    parts.Fixed[13129] = 16;
    parts.Fixed[13130] = 8;
    Document.LoadFromFile(Write("FIELDS.ZEL", pf::Join(parts)));
    EXPECT_EQ(Document.GetTitleText(), "Anlage");
    EXPECT_EQ(Document.GetTypeText(), "ZEL-16/N");
    EXPECT_EQ(Document.GetInputCount(), 16);
    EXPECT_EQ(Document.GetOutputCount(), 8);
    TZELImage image {};
    Document.GetImage(image);
    // Loading keeps the stored checksum rather than recomputing it.
    EXPECT_EQ(image[8183], 0x13);
}

TEST_F(ProgramFileTest, LinesAndTrailerRoundTripUnchanged)
{
    pf::TParts parts = pf::LargestParts();
    // Unusual content must come back unchanged on save: an LF inside a group 0 line, an empty last
    // line in group 1, set port and mode characters, and extra bytes after the trailer mark.
    parts.Lines[0][5] = "a\nb";
    parts.Lines[1][303].clear();
    parts.Characters = "2V";
    parts.Trailer = "\x1C\x1C" "00 and more bytes\r\n";
    const std::string bytes = pf::Join(parts);
    Document.LoadFromFile(Write("IN.ZEL", bytes));
    Document.SaveToFile(Path("OUT.ZEL"));
    EXPECT_EQ(ReadFileBytes(Path("OUT.ZEL")), bytes);
}

TEST_F(ProgramFileTest, OffsetsOfALoadedFileFollowItsLines)
{
    pf::TParts parts = pf::NewDocumentParts();
    parts.Lines[0][0] = std::string(40, 'a');
    parts.Lines[1][1] = std::string(50, 'b');
    parts.Lines[2][0] = "ATZ";
    Document.LoadFromFile(Write("LINES.ZEL", pf::Join(parts)));
    EXPECT_EQ(Document.LineOffset(0, 1), 13131 + 42);
    EXPECT_EQ(Document.LineOffset(1, 0), 17227 + 40);
    EXPECT_EQ(Document.LineOffset(1, 2), 17227 + 40 + 2 + 52);
    EXPECT_EQ(Document.LineOffset(2, 0), 17837 + 90);
    EXPECT_EQ(Document.LineOffset(2, 1), 17837 + 90 + 5);
    Document.SetPortChar('3');
    Document.SetModeChar('N');
    // The port and mode characters follow the shifted group 1, directly in front of "ATZ".
    EXPECT_EQ(DocumentBytes(Document).substr(17835 + 90, 5), "3NATZ");
    Document.SetModemLine(0, "");
    // Clearing "ATZ" takes its three bytes back, which leaves only the 90-byte shift from the
    // other groups.
    EXPECT_EQ(Document.LineOffset(2, 2), 17841 + 90);
}

struct TSizeRow {
    const char* Name;
    std::function<std::string()> Make;
    bool Accepted;
};

// Each size row runs through both loading from a file and loading from memory.
class FileSizeTest : public ProgramFileTest, public testing::WithParamInterface<TSizeRow> {};

TEST_P(FileSizeTest, OnlySizesFromSmallestToLargestLoad)
{
    const std::string bytes = GetParam().Make();
    const std::string path = Write("SIZE.ZEL", bytes);
    if (GetParam().Accepted) {
        Document.LoadFromFile(path);
        EXPECT_EQ(DocumentBytes(Document), bytes);
    } else {
        EXPECT_THROW(Document.LoadFromFile(path), EZELFileInvalidFormat);
        // A rejected size leaves the untouched document empty.
        EXPECT_TRUE(Document.IsEmpty());
    }
}

TEST_P(FileSizeTest, BytesInMemoryHaveTheSameBounds)
{
    const std::string bytes = GetParam().Make();
    const std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
    if (GetParam().Accepted) {
        Document.LoadFromBytes(buffer);
        EXPECT_EQ(DocumentBytes(Document), bytes);
    } else {
        EXPECT_THROW(Document.LoadFromBytes(buffer), EZELFileInvalidFormat);
        EXPECT_TRUE(Document.IsEmpty());
    }
}

// The short file is well formed apart from its size: only the bound rejects it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FileSizeTest,
    testing::Values(TSizeRow {"Smallest", [] { return pf::Join(pf::NewDocumentParts()); }, true},
                    TSizeRow {"OneByteShort", [] { return pf::Join(pf::NewDocumentParts()).substr(0, 17846); }, false},
                    TSizeRow {"Largest", [] { return pf::Join(pf::LargestParts()); }, true},
                    TSizeRow {"OneByteOver", [] { return pf::Join(pf::LargestParts()) + "X"; }, false},
                    TSizeRow {"Empty", [] { return std::string(); }, false}),
    RowName());

TEST(LargestFileTest, HasTheLargestSize)
{
    // 115027 is the upper bound that the size error messages report.
    EXPECT_EQ(pf::Join(pf::LargestParts()).size(), 115027u);
}

// Files that cannot be loaded; each keeps the document that was there.
struct TLoadFailureRow {
    const char* Name;
    std::function<std::string(const TTempFolder&)> Prepare;
    // Loads the path into the document and expects the row's exception class.
    std::function<void(TZELFile&, const std::string&)> ExpectRaise;
};

template <typename E>
std::function<void(TZELFile&, const std::string&)> Raises()
{
    return [](TZELFile& document, const std::string& path) { EXPECT_THROW(document.LoadFromFile(path), E); };
}

class LoadFailureTest : public ProgramFileTest, public testing::WithParamInterface<TLoadFailureRow> {};

TEST_P(LoadFailureTest, KeepsTheDocumentThatWasThere)
{
    const std::string path = GetParam().Prepare(Folder);
    Document.NewDocument();
    Document.SetTitleText("Vorher");
    Document.SetModemLine(1, "ATZ");
    const std::string before = DocumentBytes(Document);
    {
        // The load runs inside the scope of a TUnprivilegedFileAccess object, which ends before
        // the document is checked.
        TUnprivilegedFileAccess nobody;
        GetParam().ExpectRaise(Document, path);
    }
    EXPECT_EQ(DocumentBytes(Document), before);
    EXPECT_EQ(Document.LineOffset(2, 2), 17844);
}

TEST_P(LoadFailureTest, EmptyDocumentStaysEmpty)
{
    const std::string path = GetParam().Prepare(Folder);
    {
        TUnprivilegedFileAccess nobody;
        GetParam().ExpectRaise(Document, path);
    }
    EXPECT_TRUE(Document.IsEmpty());
    // Reading a field still raises EZELFileEmpty, so no partial document was left behind.
    EXPECT_THROW(Document.GetTitleText(), EZELFileEmpty);
}

std::string FileWith(const TTempFolder& folder, const std::string& name, const std::string& bytes, mode_t mode)
{
    WriteFileBytes(folder.Path(name), bytes);
    // The mode is set after writing, so modes without write permission, such as 0444 or 0200,
    // still let the file be filled first.
    chmod(folder.Path(name).c_str(), mode);
    return folder.Path(name);
}

std::string GoodFile(const TTempFolder& folder, const std::string& name, mode_t mode)
{
    return FileWith(folder, name, pf::Join(pf::NewDocumentParts()), mode);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailureTest,
    testing::Values(
        TLoadFailureRow {"Missing", [](const TTempFolder& f) { return f.Path("MISSING.ZEL"); }, Raises<EZELFileCouldNotOpen>()},
        TLoadFailureRow {"Directory", [](const TTempFolder& f) {
            // A directory at the path must fail when it is opened, like the FIFO and the link to
            // /dev/zero below, and not at the size check or a read.
            std::filesystem::create_directory(f.Path("DIR.ZEL"));
            return f.Path("DIR.ZEL");
        }, Raises<EZELFileCouldNotOpen>()},
        TLoadFailureRow {"NoReadPermission", [](const TTempFolder& f) { return GoodFile(f, "SECRET.ZEL", 0200); },
                         Raises<EZELFileCouldNotOpen>()},
        TLoadFailureRow {"Fifo", [](const TTempFolder& f) {
            mkfifo(f.Path("PIPE.ZEL").c_str(), 0666);
            return f.Path("PIPE.ZEL");
        }, Raises<EZELFileCouldNotOpen>()},
        TLoadFailureRow {"LinkToDevZero", [](const TTempFolder& f) {
            // /dev/zero never ends, yet it has to be rejected already when it is opened.
            symlink("/dev/zero", f.Path("ZERO.ZEL").c_str());
            return f.Path("ZERO.ZEL");
        }, Raises<EZELFileCouldNotOpen>()},
        TLoadFailureRow {"TooSmall", [](const TTempFolder& f) { return FileWith(f, "SMALL.ZEL", std::string(17846, '\r'), 0644); },
                         Raises<EZELFileInvalidFormat>()},
        TLoadFailureRow {"BadStructure", [](const TTempFolder& f) { return FileWith(f, "BAD.ZEL", std::string(20000, 'x'), 0644); },
                         Raises<EZELFileInvalidFormat>()}),
    RowName());

TEST_F(ProgramFileTest, ReadOnlyFileLoads)
{
    // A file without write permission still loads, because loading only reads it.
    const std::string path = GoodFile(Folder, "READONLY.ZEL", 0444);
    TUnprivilegedFileAccess nobody;
    Document.LoadFromFile(path);
    EXPECT_EQ(Document.Size(), 17847);
}

TEST_F(ProgramFileTest, SavingAnEmptyDocumentRaisesEmpty)
{
    EXPECT_THROW(Document.SaveToFile(Path("EMPTY.ZEL")), EZELFileEmpty);
    // An empty document is rejected before any file is created.
    EXPECT_FALSE(std::filesystem::exists(Path("EMPTY.ZEL")));
}

TEST_F(ProgramFileTest, SavingReplacesAnExistingFile)
{
    // The old file is far larger than the document, so any leftover tail would show in the
    // comparison.
    Write("OLD.ZEL", std::string(200000, 'o'));
    Document.NewDocument();
    Document.SaveToFile(Path("OLD.ZEL"));
    EXPECT_EQ(ReadFileBytes(Path("OLD.ZEL")), DocumentBytes(Document));
}

TEST_F(ProgramFileTest, SavingToANewFileNeverReplacesOne)
{
    Document.NewDocument();
    Document.SaveToNewFile(Path("NEW.ZEL"));
    EXPECT_EQ(ReadFileBytes(Path("NEW.ZEL")), DocumentBytes(Document));

    const std::string old = Write("OLD.ZEL", "old");
    try {
        Document.SaveToNewFile(old);
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const EZELFileCouldNotCreate& error) {
        // The detail is the path followed by ": existiert bereits".
        EXPECT_EQ(error.Detail(), old + ": existiert bereits");
    }
    // The refused save leaves the existing file's content as it was.
    EXPECT_EQ(ReadFileBytes(old), "old");
}

// Places a file cannot be saved to; the target stays as it was and the
// document is not changed.
struct TSaveFailureRow {
    const char* Name;
    std::function<std::string(const TTempFolder&)> Prepare;
    // Saves to the path through a const document, so saving cannot change the document, and checks
    // the exception class.
    std::function<void(const TZELFile&, const std::string&)> ExpectRaise;
};

template <typename E>
std::function<void(const TZELFile&, const std::string&)> SaveRaises()
{
    return [](const TZELFile& document, const std::string& path) { EXPECT_THROW(document.SaveToFile(path), E); };
}

class SaveFailureTest : public ProgramFileTest, public testing::WithParamInterface<TSaveFailureRow> {};

std::string Snapshot(const std::string& path)
{
    // Directories and FIFOs are recorded by kind instead of being read. Opening a FIFO for reading
    // would wait for a writer.
    if (std::filesystem::is_directory(path))
        return "<directory>";
    if (std::filesystem::is_fifo(path))
        return "<fifo>";
    return std::filesystem::exists(path) ? ReadFileBytes(path) : "<missing>";
}

TEST_P(SaveFailureTest, LeavesTargetAndDocumentAlone)
{
    const std::string path = GetParam().Prepare(Folder);
    Document.NewDocument();
    const std::string document = DocumentBytes(Document);
    const std::string target = Snapshot(path);
    GetParam().ExpectRaise(Document, path);
    EXPECT_EQ(Snapshot(path), target);
    EXPECT_EQ(DocumentBytes(Document), document);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailureTest,
    testing::Values(
        TSaveFailureRow {"MissingFolder", [](const TTempFolder& f) { return f.Path("missing/NEW.ZEL"); },
                         SaveRaises<EZELFileCouldNotCreate>()},
        TSaveFailureRow {"ParentIsAFile", [](const TTempFolder& f) {
            WriteFileBytes(f.Path("plain"), "x");
            return f.Path("plain/NEW.ZEL");
        }, SaveRaises<EZELFileCouldNotCreate>()},
        TSaveFailureRow {"TargetIsADirectory", [](const TTempFolder& f) {
            std::filesystem::create_directory(f.Path("DIR.ZEL"));
            return f.Path("DIR.ZEL");
        }, SaveRaises<EZELFileCouldNotCreate>()},
        TSaveFailureRow {"FolderNotWritable", [](const TTempFolder& f) {
            std::filesystem::create_directory(f.Path("ro"));
            FileWith(f, "ro/OLD.ZEL", "old", 0666);
            // The folder is read-only while the file is writable. Under unprivileged access the
            // save must still fail with CouldNotCreate.
            chmod(f.Path("ro").c_str(), 0555);
            return f.Path("ro/OLD.ZEL");
        }, [](const TZELFile& document, const std::string& path) {
            TUnprivilegedFileAccess nobody;
            EXPECT_THROW(document.SaveToFile(path), EZELFileCouldNotCreate);
        }},
        TSaveFailureRow {"TargetIsAFifo", [](const TTempFolder& f) {
            // A FIFO as the target is refused when the file is created.
            mkfifo(f.Path("PIPE.ZEL").c_str(), 0666);
            return f.Path("PIPE.ZEL");
        }, SaveRaises<EZELFileCouldNotCreate>()},
        // The folder would let the rename replace it; the file itself is read-only.
        TSaveFailureRow {"ReadOnlyTarget", [](const TTempFolder& f) {
            std::filesystem::create_directory(f.Path("rw"));
            chmod(f.Path("rw").c_str(), 0777);
            return FileWith(f, "rw/OLD.ZEL", "old", 0444);
        }, [](const TZELFile& document, const std::string& path) {
            TUnprivilegedFileAccess nobody;
            EXPECT_THROW(document.SaveToFile(path), EZELFileCouldNotCreate);
        }},
        TSaveFailureRow {"DiskFull", [](const TTempFolder& f) {
            WriteFileBytes(f.Path("FULL.ZEL"), "old");
            return f.Path("FULL.ZEL");
        }, [](const TZELFile& document, const std::string& path) {
            // The 4096-byte limit is below the 17847 bytes of a new document, so the write fails.
            // Snapshot then expects the target to still read "old".
            TFileSizeLimit limit(4096);
            EXPECT_THROW(document.SaveToFile(path), EZELFileCouldNotWrite);
        }}),
    RowName());

// The fixed message stays the first line; the second names the path and the
// system's reason.
template <typename E, typename Action>
void ExpectDetail(Action action, const std::string& detail)
{
    try {
        action();
        ADD_FAILURE() << "nothing raised";
    } catch (const E& error) {
        EXPECT_EQ(error.Detail(), detail);
        // Message() of a default-constructed E is the fixed first line, and the detail follows
        // after a newline.
        EXPECT_EQ(error.Message(), E().Message() + "\n" + detail);
    }
}

TEST_F(ProgramFileTest, FailuresNameThePathAndTheReason)
{
    const std::string missing = Path("MISSING.ZEL");
    ExpectDetail<EZELFileCouldNotOpen>([&] { Document.LoadFromFile(missing); },
                                       missing + ": " + std::strerror(ENOENT));
    const std::string small = Write("SMALL.ZEL", "x");
    ExpectDetail<EZELFileInvalidFormat>([&] { Document.LoadFromFile(small); },
                                        small + ": Größe 1 Bytes, erwartet 17847 bis 115027 Bytes");
    const std::string large = Write("LARGE.ZEL", std::string(115028, 'x'));
    ExpectDetail<EZELFileInvalidFormat>([&] { Document.LoadFromFile(large); },
                                        large + ": Größe 115028 Bytes, erwartet 17847 bis 115027 Bytes");
    const std::string bad = Write("BAD.ZEL", std::string(20000, 'x'));
    ExpectDetail<EZELFileInvalidFormat>(
        [&] { Document.LoadFromFile(bad); },
        bad + ": ungültige Zeilenstruktur: Zeile 1 der Gruppe 0 (ab Byte 13131) hat mehr als 40 Zeichen");
    ExpectDetail<EZELFileInvalidFormat>([&] { Document.LoadFromBytes(std::vector<uint8_t>(100)); },
                                        "Größe 100 Bytes, erwartet 17847 bis 115027 Bytes");
    Document.NewDocument();
    const std::string noFolder = Path("missing/NEW.ZEL");
    ExpectDetail<EZELFileCouldNotCreate>([&] { Document.SaveToFile(noFolder); },
                                         noFolder + ": " + std::strerror(ENOENT));
}

} // namespace
