#pragma once
// The families of layer types by which the legend chooses a group's texts, classes and menus.

constexpr bool IsBetween(int type, int first, int last)
{
    return type >= first && type <= last;
}

// IE layers and the scanner best-cell line layer: classes of a measured parameter.
constexpr bool IsIEKind(int type)
{
    return type == 0 || type == 20;
}

constexpr bool IsEventKind(int type)
{
    return type == 1 || type == 2;
}

// Cell layers, cell check layers and the cell variant layer: coloured by cell groups.
constexpr bool IsCellKind(int type)
{
    return type == 3 || IsBetween(type, 24, 34) || type == 38 || type == 46 || type == 47;
}

constexpr bool IsCoverageKind(int type)
{
    return IsBetween(type, 9, 18);
}

constexpr bool IsAutoCoverKind(int type)
{
    return IsBetween(type, 48, 54);
}

// Layers whose group is the root item alone, with "N/A" as its suffix.
constexpr bool IsNoClassKind(int type)
{
    return type == 36 || type == 37 || IsBetween(type, 39, 44);
}
