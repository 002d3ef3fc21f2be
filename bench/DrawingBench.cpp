// CDC drawing costs on a memory bitmap: what a legend or list custom-draw pass and the
// map's overlays pay per call.
#include <benchmark/benchmark.h>

#include <memory>

#include "QtBenchmarkMain.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/CPen.h"

namespace {

// Each benchmark builds its own surface before its loop, so creating the bitmap and font stays out
// of the timing.
struct Surface {
    Surface()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 512, 512);
        previous = dc.SelectObject(&bitmap);
        // The size is in tenths of a point, so 90 is a 9-point font.
        font.CreatePointFont(90, "宋体");
        dc.SelectObject(&font);
    }
    // The bitmap is declared after dc and so destroyed before it; it must be deselected first.
    ~Surface() { dc.SelectObject(previous); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    CFont font;
};

void BM_TextOut(benchmark::State& state)
{
    Surface surface;
    int i = 0;
    // x runs from 0 to 399 and wraps, so consecutive calls draw at different places.
    for (auto _ : state)
        surface.dc.TextOut(i++ % 400, 100, "RSRP -85.5 dBm 小区");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOut);

void BM_DrawTextEllipsis(benchmark::State& state)
{
    Surface surface;
    for (auto _ : state) {
        // DrawText takes the rectangle by pointer, so each call gets a fresh one. At 96 dpi the 15
        // full-width characters need about 15 * 12 = 180 pixels, twice the cell's 90, which forces
        // the ellipsis.
        CRect cell(0, 0, 90, 18);
        surface.dc.DrawText("第二强服务小区覆盖电平分析结果", -1, &cell,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextEllipsis);

void BM_SelectAndRectangle(benchmark::State& state)
{
    Surface surface;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(255, 0, 0));
    // The timing covers all four selections. Restoring each time also leaves pen and brush
    // deselected when they are destroyed, before the surface.
    for (auto _ : state) {
        CPen* oldPen = surface.dc.SelectObject(&pen);
        CBrush* oldBrush = surface.dc.SelectObject(&brush);
        surface.dc.Rectangle(10, 10, 26, 26);
        surface.dc.SelectObject(oldBrush);
        surface.dc.SelectObject(oldPen);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectAndRectangle);

void BM_FillSolidRect(benchmark::State& state)
{
    Surface surface;
    for (auto _ : state)
        surface.dc.FillSolidRect(0, 0, 16, 16, RGB(75, 255, 165));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillSolidRect);

void BM_StretchBlt(benchmark::State& state)
{
    Surface target;
    Surface source;
    // Doubling each side turns every source pixel into 2 x 2 target pixels.
    for (auto _ : state)
        target.dc.StretchBlt(0, 0, 512, 512, &source.dc, 0, 0, 256, 256, SRCCOPY);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StretchBlt);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
