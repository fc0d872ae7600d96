/*
 * Turns the byte differences between a file image and a controller image into named, readable
 * items grouped by region. CompareImageItems walks every offset and skips equal bytes, comparing
 * only the clock-function bit of ClockDay. For each differing byte it takes the region from
 * RegionOfOffset and the describing field from the first matching kFields entry, and lets
 * AddDifference merge bytes into items for that region. MakeItem then renders each item's name and
 * both values. CompareProgramItems adds a type-text item to region 14, and the flag functions
 * reduce the items to one boolean per region.
 */
#include "document/RegionItems.h"

#include "document/detail/ZELLayout.h"
#include "support/Cp437.h"
#include "support/Utils.h"

#include <cstdio>

using namespace ZELLayout;

namespace {

// Selects how ItemValue renders an item's bytes.
enum class TValueKind {
    Text,   // code page 437 text as the screen shows it, in quotes
    Word,   // little-endian word, decimal
    Hex,    // bytes as hexadecimal pairs
    Date,   // day, month and year BCD bytes as DD.MM.YY
    Flag,   // the clock-function bit
    Format, // a constant's 2-bit display format code
};

// Selects how ItemName builds an item's name and, for Run, how AddDifference groups bytes.
enum class TNaming {
    Single,   // one item: Name
    Numbered, // element i: Name and i + 1 with Digits digits
    Address,  // one item per byte: Name and the byte's address
    Run,      // runs of differing bytes, at most RunLength: Name and their addresses
};

// A field of the image whose differing bytes make items. Elements are Width
// bytes each, except for display formats: four to a byte.
struct TItemField {
    int32_t First;
    int32_t Count;
    // Bytes per element; 0 for display formats, whose span SpanOf takes as Count / 4 bytes.
    int32_t Width;
    TNaming Naming;
    TValueKind Kind;
    const char* Name;
    // Zero-padded digit count of a Numbered name.
    int Digits = 2;
    int Region = ZELRegionNone; // the field serves only this region's bytes, unless none
};

// Long runs are cut so that a value stays readable on one line.
constexpr int32_t RunLength = 16;

// Searched in order; the last one names every byte the others leave.
constexpr TItemField kFields[] = {
    {InstructionList, 1, InstructionListWidth, TNaming::Run, TValueKind::Hex, "AWL-"},
    {LcdTextF, 32, LcdTextWidth, TNaming::Numbered, TValueKind::Text, "LCD-Text F"},
    {LcdTextK, 16, LcdTextWidth, TNaming::Numbered, TValueKind::Text, "LCD-Text K"},
    {LcdTextKC, 16, LcdTextWidth, TNaming::Numbered, TValueKind::Text, "LCD-Text KC"},
    {LcdTextKT, 16, LcdTextWidth, TNaming::Numbered, TValueKind::Text, "LCD-Text KT"},
    {NormalDisplayText, 1, LcdTextWidth, TNaming::Single, TValueKind::Text, "Normalanzeige"},
    {ConstantsK, 16, 2, TNaming::Numbered, TValueKind::Word, "Konstante K"},
    {ConstantsKC, 16, 2, TNaming::Numbered, TValueKind::Word, "Konstante KC"},
    {ConstantsKT, 16, 2, TNaming::Numbered, TValueKind::Word, "Konstante KT"},
    {Vectors, 3, 2, TNaming::Numbered, TValueKind::Word, "Vektor V", 1},
    {ProgramNumber, 1, 2, TNaming::Single, TValueKind::Word, "Programm-Nummer"},
    {ConstantFormats, 16, 0, TNaming::Numbered, TValueKind::Format, "Anzeigeformat K"},
    {ConstantFormats + 4, 16, 0, TNaming::Numbered, TValueKind::Format, "Anzeigeformat KC"},
    {ConstantFormats + 8, 16, 0, TNaming::Numbered, TValueKind::Format, "Anzeigeformat KT"},
    {DateDay, 1, 3, TNaming::Single, TValueKind::Date, "Programmdatum"},
    {WeekdayText, 1, WeekdayTextWidth, TNaming::Single, TValueKind::Text, "Wochentagstext"},
    {PrinterTexts, 1, PrinterTextsWidth, TNaming::Run, TValueKind::Text, "PRN-Text-"},
    {PrinterTexts2, 1, PrinterTexts2Width, TNaming::Run, TValueKind::Text, "PRN-Text-"},
    {FactorRecords, RecordCount, RecordWidth, TNaming::Numbered, TValueKind::Hex, "Faktor-/Offset-Satz ", 2,
     ZELRegionFactors},
    {TypeVersion, 1, 1, TNaming::Single, TValueKind::Hex, "Typ-/Versionsbyte"},
    {ClockDay, 1, 1, TNaming::Single, TValueKind::Flag, "Uhrfunktion"},
    {0, ZELImageSize, 1, TNaming::Address, TValueKind::Hex, "Konfigurationsbyte "},
};

// Display formats pack four 2-bit codes into each byte, so 16 codes span 4 bytes. Every other
// field spans Count × Width bytes.
int32_t SpanOf(const TItemField& field)
{
    return field.Kind == TValueKind::Format ? field.Count / 4 : field.Count * field.Width;
}

const TItemField& FieldOf(int32_t offset, int region)
{
    // The first field in kFields order whose span holds the offset and whose region restriction,
    // if it has one, matches. The restriction lets the factor records claim bytes only for region
    // 7.
    for (const TItemField& field : kFields)
        if (offset >= field.First && offset < field.First + SpanOf(field) &&
            (field.Region == ZELRegionNone || field.Region == region))
            return field;
    // The last entry covers every offset of the image, so this return only serves offsets outside
    // it.
    return kFields[std::size(kFields) - 1];
}

// An item found: Element of Field, whose bytes are First..Last.
struct TFound {
    const TItemField* Field;
    int32_t Element;
    int32_t First;
    int32_t Last;
};

// Masks ClockDay down to its clock-function flag, so the other bits of that byte never make a
// difference.
uint8_t ComparedByte(const TZELImage& image, int32_t offset)
{
    const uint8_t byte = image[static_cast<std::size_t>(offset)];
    return offset == ClockDay ? byte & ClockFunctionFlag : byte;
}

int FormatCode(const TZELImage& image, const TItemField& field, int32_t element)
{
    // The code of an element sits in byte First + element / 4, so element 5 reads byte First + 1;
    // ConstantFormatCode picks the code out of that byte.
    return ConstantFormatCode(image[static_cast<std::size_t>(field.First + element / 4)], element);
}

// Adds the differing byte at offset to the items found in its region.
void AddDifference(std::vector<TFound>& found, const TItemField& field, int32_t offset, const TZELImage& file,
                   const TZELImage& controller)
{
    // One differing byte holds four codes, and each code that differs becomes its own item with
    // that single byte as its range. Byte First + 2, for example, covers elements 8..11.
    if (field.Kind == TValueKind::Format) {
        for (int32_t element = (offset - field.First) * 4; element < (offset - field.First + 1) * 4; ++element)
            if (FormatCode(file, field, element) != FormatCode(controller, field, element))
                found.push_back({&field, element, offset, offset});
        return;
    }
    if (field.Naming == TNaming::Run) {
        // A differing byte of the same field joins the last item when it directly follows it and
        // the run stays under RunLength bytes. For example, offsets 100..115 form one item and 116
        // starts the next. A gap also starts a new item.
        if (!found.empty() && found.back().Field == &field && found.back().Last == offset - 1 &&
            offset - found.back().First < RunLength)
            found.back().Last = offset;
        else
            found.push_back({&field, 0, offset, offset});
        return;
    }
    // Every other field yields one item per element, spanning the whole element, so further
    // differing bytes of that element add nothing. A 2-byte constant at First + 6 is element 3 and
    // covers First + 6..First + 7.
    const int32_t element = (offset - field.First) / field.Width;
    if (found.empty() || found.back().Field != &field || found.back().Element != element)
        found.push_back({&field, element, field.First + element * field.Width,
                         field.First + (element + 1) * field.Width - 1});
}

std::string ItemName(const TFound& item)
{
    const TItemField& field = *item.Field;
    // Numbered names count from 1 (element 2 of "LCD-Text F" gives F03, with Digits 1 the vectors
    // give V1). Address appends the offset, and Run names a single byte or a byte range.
    switch (field.Naming) {
    case TNaming::Single:
        return field.Name;
    case TNaming::Numbered:
        return field.Name + IntToZeroPadded(item.Element + 1, field.Digits);
    case TNaming::Address:
        return field.Name + std::to_string(item.First);
    case TNaming::Run:
        break;
    }
    if (item.First == item.Last)
        return field.Name + ("Byte " + std::to_string(item.First));
    return field.Name + ("Bytes " + std::to_string(item.First) + "-" + std::to_string(item.Last));
}

std::string HexBytes(const std::string& bytes)
{
    // Upper-case hex pairs separated by single blanks, so bytes 0x0A 0xFF give "0A FF". Empty
    // input gives an empty string.
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        text += (text.empty() ? "" : " ") + std::string(pair);
    }
    return text;
}

std::string FormatName(int code)
{
    // Codes 1..3 have their own names; code 0 and anything else show as a plain number.
    switch (code) {
    case 1:
        return "Zehntelsekunden";
    case 2:
        return "Wochentag mit Uhrzeit";
    case 3:
        return "Zahl (Code 3)";
    default:
        return "Zahl";
    }
}

std::string ItemBytes(const TFound& item, const TZELImage& image)
{
    const auto* data = reinterpret_cast<const char*>(image.data());
    // Copies the item's bytes First..Last, both inclusive, out of the image.
    return std::string(data + item.First, static_cast<std::size_t>(item.Last - item.First + 1));
}

std::string ItemValue(const TFound& item, const TZELImage& image)
{
    std::string bytes = ItemBytes(item, image);
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    switch (item.Field->Kind) {
    case TValueKind::Text:
        // A run cut out of a text keeps its blanks: they may be what differs.
        if (item.Field->Naming != TNaming::Run)
            TrimRightChar(bytes, ' ');
        return ScreenText(bytes);
    case TValueKind::Word:
        // Little-endian, so bytes 0x39 0x30 give 12345.
        return std::to_string(byte(0) + 256 * byte(1));
    case TValueKind::Hex:
        return HexBytes(bytes);
    case TValueKind::Date:
        // A BCD byte printed in hex shows its two decimal digits, so the three bytes in order give
        // DD.MM.YY.
        return HexBytes(bytes.substr(0, 1)) + "." + HexBytes(bytes.substr(1, 1)) + "." + HexBytes(bytes.substr(2, 1));
    case TValueKind::Flag:
        return (byte(0) & ClockFunctionFlag) != 0 ? "ein" : "aus";
    case TValueKind::Format:
        break;
    }
    // A format item takes its code from the image by element, not from the copied byte.
    return FormatName(FormatCode(image, *item.Field, item.Element));
}

// Texts that differ only where the screen shows the same (a blank and a NUL
// byte) get their bytes beside them, so that the difference can be seen.
void ShowBytesWhereAlike(TImageItem& item, const std::string& fileBytes, const std::string& controllerBytes)
{
    if (item.FileValue != item.ControllerValue)
        return;
    item.FileValue += " (" + HexBytes(fileBytes) + ")";
    item.ControllerValue += " (" + HexBytes(controllerBytes) + ")";
}

TImageItem MakeItem(const TFound& item, const TZELImage& file, const TZELImage& controller)
{
    // Both values are rendered from the same item bounds, so both sides describe the same bytes.
    TImageItem made {ItemName(item), ItemValue(item, file), ItemValue(item, controller)};
    ShowBytesWhereAlike(made, ItemBytes(item, file), ItemBytes(item, controller));
    return made;
}

// Also the mark by which TypeTextOnlyNote recognises the type-text item.
const char* const TypeTextItemName = "Typtext";

} // namespace

std::string ScreenText(const std::string& bytes)
{
    // Converts to UTF-8 first, then replaces control characters with their glyphs, then adds the
    // quotes.
    return "\"" + ControlsAsGlyphs(Cp437ToUtf8(bytes)) + "\"";
}

TRegionItems CompareImageItems(const TZELImage& file, const TZELImage& controller)
{
    // Items are gathered per region, so the run and element merging in AddDifference only sees
    // earlier items of the same region.
    std::array<std::vector<TFound>, ZELRegionCount> found;
    for (int32_t offset = 0; offset < ZELImageSize; ++offset) {
        // Equal bytes are skipped before any lookup. Differing bytes that RegionOfOffset maps to
        // no region are dropped.
        const int region = ComparedByte(file, offset) == ComparedByte(controller, offset) ? ZELRegionNone
                                                                                           : RegionOfOffset(offset);
        if (region != ZELRegionNone)
            AddDifference(found[static_cast<std::size_t>(region)], FieldOf(offset, region), offset, file, controller);
    }
    TRegionItems items;
    // Items come out in region order and, within a region, in the order of their bytes.
    for (std::size_t region = 0; region < items.size(); ++region)
        for (const TFound& item : found[region])
            items[region].push_back(MakeItem(item, file, controller));
    return items;
}

TRegionItems CompareProgramItems(const TZELImage& controllerImage, const std::string& controllerTypeText,
                                 const TZELFile& document)
{
    TZELImage own {};
    // Fills the zeroed image from the document.
    document.GetImage(own);
    TRegionItems items = CompareImageItems(own, controllerImage);
    const std::string typeText = document.GetTypeText();
    // The type text is compared as an exact byte string outside the image, and its item goes into
    // region 14 after that region's image items.
    if (controllerTypeText != typeText) {
        TImageItem item {TypeTextItemName, ScreenText(typeText), ScreenText(controllerTypeText)};
        ShowBytesWhereAlike(item, typeText, controllerTypeText);
        items[ZELRegionType].push_back(item);
    }
    return items;
}

TRegionFlags RegionFlagsOf(const TRegionItems& items)
{
    TRegionFlags flags {};
    // A region is flagged exactly when it has at least one item.
    for (std::size_t region = 0; region < items.size(); ++region)
        flags[region] = !items[region].empty();
    return flags;
}

std::string TypeTextOnlyNote(const TRegionItems& regions)
{
    std::size_t count = 0;
    for (const auto& items : regions)
        count += items.size();
    const auto& type = regions[ZELRegionType];
    // Applies only when the type-text item is the single item of all regions. A type-text item
    // together with any other item, or no item at all, gives an empty string.
    if (count != 1 || type.size() != 1 || type[0].Name != TypeTextItemName)
        return std::string();
    return "Nur der Typtext weicht ab: Datei " + type[0].FileValue + ", Steuerung " + type[0].ControllerValue + ".";
}

TRegionFlags CompareImages(const TZELImage& a, const TZELImage& b)
{
    // Derived from the item lists, so the flags and the listed items cannot disagree.
    return RegionFlagsOf(CompareImageItems(a, b));
}

TRegionFlags CompareProgram(const TZELImage& image, const std::string& typeText, const TZELFile& document)
{
    return RegionFlagsOf(CompareProgramItems(image, typeText, document));
}
