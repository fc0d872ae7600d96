/*
 * Measures how long TDrawTextScreen::Draw takes to repaint a QImage for two screen contents: the
 * main screen filled by DrawScreenFrame and WriteScreenValues, and a screen of 2000 single-glyph
 * cells. Each benchmark calls Render once, outside the timed loop, to get the image, and the loop
 * then times only Draw into that same image. main forces Qt's offscreen platform, so the
 * benchmarks run without a display.
 */
#include "app/DrawTextScreen.h"

#include "screen/MainScreen.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void FillMainScreen(TDrawTextScreen& screen)
{
    DrawScreenFrame(screen.Data());
    WriteScreenValues(screen.Data(), { "STEUERUNG HALLE 3 F\x81R DIE BEF\x94RDERANLAGE", 5, 3, 4, true,
                                       "/home/zel/Programme/Halle 3/FILENAME.ZEL", 4711 });
}

// The refresh of the main window: every cell of the main screen.
void MainScreen(benchmark::State& state)
{
    TDrawTextScreen screen;
    FillMainScreen(screen);
    // range(0) is 1 or 2, from the Arg registrations below, turned into the qreal ratio that
    // Render takes.
    const qreal ratio = static_cast<qreal>(state.range(0));
    QImage image = screen.Render(ratio);
    for (auto _ : state) {
        screen.Draw(image);
        // Using the pixels keeps the compiler from discarding the Draw as having no effect.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(MainScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The worst case: a glyph in every cell, colours changing from cell to cell.
void FullOfText(benchmark::State& state)
{
    TDrawTextScreen screen;
    // Each pass writes one character: i=0 writes '!' white on 0x800000, i=1 writes '"' grey on
    // 0x000080, i=89 writes 'z', and i=90 wraps back to '!'.
    for (int i = 0; i < 2000; ++i) {
        screen.Data().SetForegroundColor(i % 3 == 0 ? 0xFFFFFF : 0xC0C0C0);
        screen.Data().SetBackgroundColor(i % 7 == 0 ? 0x800000 : 0x000080);
        screen.Data().WriteText(std::string(1, static_cast<char>('!' + i % 90)));
    }
    QImage image = screen.Render(1.0);
    for (auto _ : state) {
        screen.Draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FullOfText)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // This must be set before QGuiApplication is constructed, because the platform plugin is
    // chosen at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
