#pragma once
// What differs between the seven automatic coverage-problem layers, one row per layer type: its
// problem category, the category's name, the caption of its load, the field its default setting
// labels its points with, and the column it adds to the table.

#include "layers/MapLayerTypeEnum.h"

enum class AutoCoverColumn {
    None,
    Interference,  // the sample's PCCPCH_CIR
    Indoor,  // the serving cell's indoor flag
};

struct AutoCoverKind {
    MapLayerTypeEnum type;
    int category;  // COVERPROBLEMCATEGORY 0..6
    const char* name;
    const char* caption;
    // The IE whose map name labels the points, or a field of the layer's own.
    const char* labelField;
    AutoCoverColumn column;
};

// The row of a type 48 to 54; null for any other type.
[[nodiscard]] const AutoCoverKind* FindAutoCoverKind(MapLayerTypeEnum type);
// The row of a category 0 to 6; null for any other.
[[nodiscard]] const AutoCoverKind* FindAutoCoverCategory(int category);
