#pragma once
// The iteration of the analysis benchmarks: each makes a layer from nothing on the scene's map
// window, draws the map and takes the layer away again, outside the timing. The scene gives its
// view and draws the map (Draw).

#include <benchmark/benchmark.h>

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "view/CGeopane.h"

template <class Scene, class Show>
void ShowAndDraw(benchmark::State& state, Scene& scene, Show show)
{
    long points = 0;
    for (auto _ : state) {
        const CString name = show(scene);
        const moLib::CMoMapLayer layer = scene.view->GetMapMgr().GetMapLayer(name);
        if (layer.IsEmpty()) {
            state.SkipWithError("no layer");
            break;
        }
        scene.Draw();
        state.PauseTiming();
        points = layer.GetRecords().GetCount();
        scene.view->GetMapMgr().RemoveLayerWithLegend(name);
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
}
