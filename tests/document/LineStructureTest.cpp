/*
 * Drives TZELFile's line structure check, its fault text and LoadFromFile with program files built
 * from new-document parts. A file holds a fixed part, three groups of CR LF terminated lines, a
 * Characters part between groups 1 and 2, and an optional trailer. Lines may hold at most 40, 50
 * and 20 bytes in groups 0, 1 and 2. A lone LF counts as content, a CR must be followed by LF, and
 * a file cut off inside the groups or Characters is invalid. Loading must agree with the check: a
 * valid file loads back byte for byte, and an invalid one throws and leaves the document empty.
 */
#include "document/ZELFile.h"

#include "tests/common/ProgramFileBytes.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace pf = ProgramFileBytes;

// A new document's parts with one line replaced.
std::string WithLine(std::size_t group, std::size_t index, const std::string& content)
{
    pf::TParts parts = pf::NewDocumentParts();
    parts.Lines[group][index] = content;
    return pf::Join(parts);
}

// Every line of group 0 at 40 bytes, so that the file is long enough to load
// even when it stops early.
pf::TParts LongGroup0Parts()
{
    pf::TParts parts = pf::NewDocumentParts();
    for (std::string& line : parts.Lines[0])
        line.assign(40, 'L');
    return parts;
}

// The bytes of parts up to the start of a line, plus more bytes.
std::string CutAtLine(const pf::TParts& parts, std::size_t group, std::size_t index, const std::string& more)
{
    pf::TParts head = parts;
    // Lines from index on are dropped, and so are all later groups. The Characters part sits
    // between groups 1 and 2, so it goes too unless the cut is in group 2.
    head.Lines[group].resize(index);
    for (std::size_t later = group + 1; later < 3; ++later)
        head.Lines[later].clear();
    if (group < 2)
        head.Characters.clear();
    head.Trailer.clear();
    return pf::Join(head) + more;
}

struct TStructureRow {
    const char* Name;
    std::function<std::string()> Make;
    bool Valid;
};

class LineStructureTest : public testing::TestWithParam<TStructureRow> {};

// The check runs on a buffer of exactly the file's size, so that the
// sanitizer catches any read behind it.
TEST_P(LineStructureTest, CheckDecidesAsExpected)
{
    const std::string bytes = GetParam().Make();
    const std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
    EXPECT_EQ(TZELFile::CheckLineStructure(buffer.data(), static_cast<int32_t>(buffer.size())), GetParam().Valid);
}

TEST_P(LineStructureTest, LoadingAgreesWithTheCheck)
{
    const std::string bytes = GetParam().Make();
    TTempFolder folder;
    WriteFileBytes(folder.Path("case.ZEL"), bytes);
    TZELFile document;
    if (GetParam().Valid) {
        document.LoadFromFile(folder.Path("case.ZEL"));
        // A valid file must load back unchanged, trailer included.
        EXPECT_EQ(DocumentBytes(document), bytes);
    } else {
        EXPECT_THROW(document.LoadFromFile(folder.Path("case.ZEL")), EZELFileInvalidFormat);
        EXPECT_TRUE(document.IsEmpty());
    }
}

// A group's limit holds in its last line too, index 2047 in group 0 and 303 in group 1. Twenty-one
// LFs make a modem line too long, and a content of "\r" yields CR CR LF, whose first CR has no LF
// after it.
INSTANTIATE_TEST_SUITE_P(
    Files, LineStructureTest,
    testing::Values(
        TStructureRow {"NewDocument", [] { return pf::Join(pf::NewDocumentParts()); }, true},
        TStructureRow {"Largest", [] { return pf::Join(pf::LargestParts()); }, true},
        TStructureRow {"Group0Line40", [] { return WithLine(0, 7, std::string(40, 'x')); }, true},
        TStructureRow {"Group0Line41", [] { return WithLine(0, 7, std::string(41, 'x')); }, false},
        TStructureRow {"Group0LastLine41", [] { return WithLine(0, 2047, std::string(41, 'x')); }, false},
        TStructureRow {"Group1Line50", [] { return WithLine(1, 0, std::string(50, 'x')); }, true},
        TStructureRow {"Group1Line51", [] { return WithLine(1, 0, std::string(51, 'x')); }, false},
        TStructureRow {"Group1LastLine51", [] { return WithLine(1, 303, std::string(51, 'x')); }, false},
        TStructureRow {"ModemLine20", [] { return WithLine(2, 2, std::string(20, 'x')); }, true},
        TStructureRow {"ModemLine21", [] { return WithLine(2, 2, std::string(21, 'x')); }, false},
        TStructureRow {"LfIsContent", [] { return WithLine(0, 0, "\n\nA\n"); }, true},
        TStructureRow {"LfCountsAsContent", [] { return WithLine(2, 0, std::string(21, '\n')); }, false},
        TStructureRow {"CrWithoutLf", [] { return WithLine(0, 3, "AB\rC"); }, false},
        TStructureRow {"CrCrLf", [] { return WithLine(1, 3, "\r"); }, false},
        TStructureRow {"AnyCharacters", [] {
            pf::TParts parts = pf::NewDocumentParts();
            // Line ends are not checked in the Characters part, so CR LF there is allowed.
            parts.Characters = "\r\n";
            return pf::Join(parts);
        }, true},
        TStructureRow {"NoTrailer", [] {
            pf::TParts parts = LongGroup0Parts();
            // With group 0 lengthened, the file stays valid with no trailer at all.
            parts.Trailer.clear();
            return pf::Join(parts);
        }, true},
        TStructureRow {"LongTrailer", [] {
            pf::TParts parts = pf::NewDocumentParts();
            // The trailer's content and length are not limited.
            parts.Trailer = std::string(500, '\r');
            return pf::Join(parts);
        }, true},
        TStructureRow {"EndsInGroup1", [] { return CutAtLine(LongGroup0Parts(), 1, 100, ""); }, false},
        TStructureRow {"EndsInsideALine", [] { return CutAtLine(LongGroup0Parts(), 1, 100, "abc"); }, false},
        TStructureRow {"EndsBetweenCrAndLf", [] { return CutAtLine(LongGroup0Parts(), 1, 100, "abc\r"); }, false},
        TStructureRow {"EndsBeforeTheCharacters", [] { return CutAtLine(LongGroup0Parts(), 1, 304, ""); }, false},
        TStructureRow {"EndsBetweenTheCharacters", [] { return CutAtLine(LongGroup0Parts(), 1, 304, "P"); }, false},
        TStructureRow {"EndsBeforeModemLine0", [] { return CutAtLine(LongGroup0Parts(), 2, 0, ""); }, false},
        TStructureRow {"EndsInModemLine2", [] { return CutAtLine(LongGroup0Parts(), 2, 2, "ATZ\r"); }, false},
        TStructureRow {"FixedPartOnly", [] { return pf::NewDocumentParts().Fixed; }, false},
        TStructureRow {"Nothing", [] { return std::string(); }, false}),
    RowName());

// An invalid structure is named by the first line that breaks it: its group,
// its number there (from 1), the byte where it starts, and what is wrong.
struct TFaultRow {
    const char* Name;
    std::function<std::string()> Make;
    std::string Fault;
};

class LineStructureFaultTest : public testing::TestWithParam<TFaultRow> {};

TEST_P(LineStructureFaultTest, NamesTheLineAndWhatIsWrong)
{
    const std::string bytes = GetParam().Make();
    const std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
    EXPECT_EQ(TZELFile::LineStructureFault(buffer.data(), static_cast<int32_t>(buffer.size())),
              "ungültige Zeilenstruktur: " + GetParam().Fault);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineStructureFaultTest,
    testing::Values(
        TFaultRow {"Group0Line41", [] { return WithLine(0, 7, std::string(41, 'x')); },
                   "Zeile 8 der Gruppe 0 (ab Byte 13145) hat mehr als 40 Zeichen"},
        TFaultRow {"CrWithoutLf", [] { return WithLine(0, 3, "AB\rC"); },
                   "Zeile 4 der Gruppe 0 (ab Byte 13137) hat ein CR ohne folgendes LF"},
        TFaultRow {"ModemLine21", [] { return WithLine(2, 2, std::string(21, 'x')); },
                   "Zeile 3 der Gruppe 2 (ab Byte 17841) hat mehr als 20 Zeichen"},
        TFaultRow {"EndsInGroup1", [] { return CutAtLine(LongGroup0Parts(), 1, 100, ""); },
                   "Zeile 101 der Gruppe 1 (ab Byte 99347) ist unvollständig: die Datei endet nach 99347 Bytes"}),
    RowName());

TEST(LineStructureLimitTest, NullBufferIsInvalid)
{
    // A null buffer is invalid whatever size is passed.
    EXPECT_FALSE(TZELFile::CheckLineStructure(nullptr, 0));
    EXPECT_FALSE(TZELFile::CheckLineStructure(nullptr, 20000));
}

} // namespace
