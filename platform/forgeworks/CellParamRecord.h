#pragma once
// One cell's parameters as the data mapper fills them. -255 marks an unset
// number in every field except Indoor (0 outdoor, 1 indoor).

#include "afx/core/CString.h"

struct CellParamRecord {
    CString SiteName;
    CString CellName;
    int CI = -255;
    int Code = -255;  // the network's code: CellParameterID (TD-SCDMA), BSIC (GSM), CellPhyID (LTE)
    int Sync_dl = -255;
    int Channel = -255;  // its main channel: UARFCN (TD-SCDMA), BCCH (GSM), Frequency (LTE)
    int S_UARFCN1 = -255;
    int S_UARFCN2 = -255;
    double Longitude = -255.0;
    double Latitude = -255.0;
    double Azimuth = -255.0;
    int BeamWidth = -255;
    double AtnHeight = -255.0;
    double AtnDowntilt = -255.0;
    int LAC = -255;
    int MCC = -255;
    int MNC = -255;
    int CalCarrNum = -255;
    int CalCarrIn = -255;
    int Indoor = 0;

    friend bool operator==(const CellParamRecord&, const CellParamRecord&) = default;
};
