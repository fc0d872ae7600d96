// VERIFY's comparison: a program document with a type text from the input,
// and a controller image that differs from the document's at the offsets the
// input patches, with the condensed type text of an identity block from the
// input. A region is marked exactly when a patched byte of it differs (byte
// 8189 only in bit 7), or for region 14 also when the type texts differ,
// whichever image is compared with which. No item of a region shows the same
// value on both sides.
//
// Input: document type text (14), identity block (33), then patches of three
// bytes each: offset (word, taken modulo 8192) and the new byte.
#include "document/ImageMap.h"
#include "document/RegionItems.h"
#include "link/ZELLink.h"

#include "fuzz/FuzzSupport.h"

#include <set>

namespace {

// More patches than this change no more than every region.
constexpr std::size_t MaxInputSize = 47 + 3 * 256;

TZELFile& Document(const std::string& typeText)
{
    static TZELFile document;
    if (document.IsEmpty())
        document.NewDocument();
    document.SetTypeText(typeText);
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    TFuzzInput in(data, size);
    const std::string typeText = in.Text(14);
    TIdentityBlock identity {};
    in.Fill(identity);
    const TZELFile& document = Document(typeText);
    TZELImage own {};
    document.GetImage(own);

    TZELImage image = own;
    std::set<int32_t> patched;
    while (!in.AtEnd()) {
        const int32_t offset = in.Word() % ZELImageSize;
        image[static_cast<std::size_t>(offset)] = in.Byte();
        patched.insert(offset);
    }
    TRegionFlags expected {};
    for (const int32_t offset : patched) {
        const uint8_t mask = offset == 8189 ? 0x80 : 0xFF;
        const int region = RegionOfOffset(offset);
        if (((image[static_cast<std::size_t>(offset)] ^ own[static_cast<std::size_t>(offset)]) & mask) != 0 &&
            region != ZELRegionNone)
            expected[static_cast<std::size_t>(region)] = true;
    }
    Require(CompareImages(own, image) == expected, "the regions marked are not those that differ");
    const std::string condensed = CondenseTypeText(IdentityTypeText(identity));
    if (condensed != document.GetTypeText())
        expected[ZELRegionType] = true;
    Require(CompareProgram(image, condensed, document) == expected, "VERIFY's regions are not those that differ");
    for (const auto& items : CompareProgramItems(image, condensed, document))
        for (const TImageItem& item : items)
            Require(item.FileValue != item.ControllerValue, "an item shows the same value on both sides");
    return 0;
}
