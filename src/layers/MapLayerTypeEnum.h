#pragma once
// The layer types by which the host asks for observers and the layer manager creates layers:
// 0 IE, 1 event, 2 custom event, 3 cell, 5 site value, 6 shapefile, 7 image, 8 network-wide lines,
// 9-18 coverage and scanner, 20 scanner best cell lines, 21 neighbour optimisation, 24-34 cell checks,
// 35 mark, 36 neighbour advice, 37 log trace, 38 cell variant, 39-44 cell coverage zones,
// 46-47 TD-to-GSM neighbours, 48-54 automatic coverage problems; other values create nothing.
enum MapLayerTypeEnum : int {};
