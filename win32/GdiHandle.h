#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// A GDI object (font, bitmap, brush) deleted with its owner.
template <typename THandle>
struct TGdiDeleter {
    void operator()(THandle handle) const { DeleteObject(handle); }
};

template <typename THandle>
using TGdiHandle = std::unique_ptr<std::remove_pointer_t<THandle>, TGdiDeleter<THandle>>;

// A memory device context with one object selected into it for its lifetime.
class TMemoryDC {
public:
    explicit TMemoryDC(HGDIOBJ selected) : FDC(CreateCompatibleDC(nullptr)), FOld(SelectObject(FDC, selected)) {}
    ~TMemoryDC()
    {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Handle() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};
