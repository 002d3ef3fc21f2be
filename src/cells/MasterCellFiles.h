#pragma once
// The project's master cell shapefiles, which other tools of the project read: a copy of the
// TD-SCDMA or GSM cell layer's shapefile in Data/TDCellShpData/Cell_TD or
// Data/GSMCellShpData/Cell_GSM. Only those two networks have one.

#include "afx/core/CString.h"

// The master set of the protocol (its .shp path); empty for the other protocols.
[[nodiscard]] CString MasterCellShapefile(const CString& projectFolder, int protocol);
// The layer's set at layerShp copied over the protocol's master set, which a reader finds whole,
// old or new; the folders are made when missing. Empty on success (also for a protocol without
// master set), else what failed; the old master set is then as it was.
[[nodiscard]] CString CopyToMasterCellFiles(const CString& layerShp, const CString& projectFolder, int protocol);
