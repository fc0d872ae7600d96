#pragma once

// What the fuzz targets share: a check that stops the run with a message when
// a property fails, and a reader that cuts an input into fields.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Marks the checking code of a target: it is left out of the coverage that
// guides the fuzzer (it says nothing about the code under test) and costs no
// tracing.
#if defined(__clang__)
#define ZEL_FUZZ_ORACLE __attribute__((no_sanitize("coverage")))
#else
#define ZEL_FUZZ_ORACLE
#endif

inline void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

// Takes fields from the front of an input; a field the input no longer covers
// is filled with zero bytes, so that short inputs still reach every field.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    template <typename Container>
    void Fill(Container& field)
    {
        for (auto& byte : field)
            byte = Byte();
    }
    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    uint16_t Word()
    {
        const uint8_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    std::string Text(std::size_t length)
    {
        const std::size_t taken = std::min(length, FSize - FPos);
        const std::string text(reinterpret_cast<const char*>(FData + FPos), taken);
        FPos += taken;
        return text;
    }
    std::string Rest() { return Text(FSize - FPos); }
    bool AtEnd() const { return FPos == FSize; }

private:
    const uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};
