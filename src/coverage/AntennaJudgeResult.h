#pragma once
// The antenna direction judgement of one cell of a site: its configured azimuth beside the
// direction its drive-test samples point to, and the direction sectors not ruled out.

#include "afx/core/CString.h"

#include <map>
#include <vector>

struct AntennaJudgeResult {
    bool bJudged = false;  // a judged direction exists
    CString strCellName;
    double dConfigAzimuth = -255.0;
    double dJudgeAzimuth = -255.0;  // degrees clockwise from north
    CString strArea;  // the sectors not ruled out, each as "%d;"
};

// One kept sample: its position and the level of each site cell, in the site's cell order.
struct AntennaSample {
    double Longitude = -255.0;
    double Latitude = -255.0;
    std::vector<int> Levels;
};

// The samples by direction sector around the site.
using AntennaDirSamples = std::map<int, std::vector<AntennaSample>>;
