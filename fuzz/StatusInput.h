#pragma once

// The input of the status targets: identity block (33), status block (192),
// input count, output count, constant formats (12), clock byte (bit 7 is the
// clock-function flag), weekday text (16); what follows is the target's own.
// The counts are taken modulo 64: rows from 33 on already read the bits of
// the next kind, and more rows only cost time.
#include "link/ZELLink.h"

#include "fuzz/FuzzSupport.h"

#include <vector>

struct TStatusInput {
    TIdentityBlock Identity {};
    TStatusBlock Block {};
    uint8_t Counts[2] {};
    uint8_t Formats[12] {};
    uint8_t ClockByte = 0;
    uint8_t Weekdays[16] {};

    explicit TStatusInput(TFuzzInput& in)
    {
        in.Fill(Identity);
        in.Fill(Block);
        in.Fill(Counts);
        for (uint8_t& count : Counts)
            count &= 0x3F;
        in.Fill(Formats);
        ClockByte = in.Byte();
        in.Fill(Weekdays);
    }

    // A program document with these counts, formats, flag and weekday text.
    // Image and text areas come from a new document; it is loaded anew only
    // when the counts, which no setter changes, differ from the last input's.
    const TZELFile& Document() const
    {
        static std::vector<uint8_t> bytes;
        static TZELFile document;
        if (bytes.empty()) {
            document.NewDocument();
            bytes.assign(document.Data(), document.Data() + document.Size());
        }
        if (document.GetInputCount() != Counts[0] || document.GetOutputCount() != Counts[1]) {
            bytes[13129] = Counts[0];
            bytes[13130] = Counts[1];
            document.LoadFromBytes(bytes);
        }
        TZELImage image {};
        document.GetImage(image);
        std::copy(std::begin(Formats), std::end(Formats), image.begin() + 6796);
        std::copy(std::begin(Weekdays), std::end(Weekdays), image.begin() + 6816);
        image[8189] = ClockByte;
        document.SetImage(image);
        return document;
    }
};
