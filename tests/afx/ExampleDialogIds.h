/*
 * Names the numbers by which tests load dialog 9100 from the resources and reach its controls.
 */
#pragma once
// Controls of the example dialog 9100 in tests/afx/res/example.res.

constexpr int IDD_EXAMPLE = 9100;
constexpr int IDC_HORIZONTAL = 9155;
constexpr int IDC_VERTICAL = 9157;
constexpr int IDC_SHOW_LABELS = 9160;
constexpr int IDC_PARTIAL = 9162;
constexpr int IDC_EVEN_SPLIT = 9163;
constexpr int IDC_CUSTOM_SPLIT = 9164;
constexpr int IDC_METHOD = 9145;
constexpr int IDC_OFFSET_TOOL = 9159;
