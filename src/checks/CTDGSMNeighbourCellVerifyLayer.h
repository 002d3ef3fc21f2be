#pragma once
// The GSM neighbours of the selected TD cell (type 46): the TD cell and every GSM neighbour of
// the subject, each marked co-channel, adjacent-channel or other (GsmChannelGroups.h).

#include "checks/CTdGsmCellLayer.h"

#include <map>
#include <utility>

class CTDGSMNeighbourCellVerifyLayer : public CTdGsmCellLayer {
public:
    explicit CTDGSMNeighbourCellVerifyLayer(CGeopane* view) : CTdGsmCellLayer(view) {}

    // The selected TD cell, then every GSM cell of the subject.
    void InitData(ISubject* subject) override;

    // The groups of the subject's GSM cells ("CI", "LAC", "BCCH"; a record lacking one is left
    // out): the co- and adjacent-channel ones by (CI, LAC).
    void GroupGsmNeighbours(ISubject* subject);

protected:
    int GsmGroupOf(int ci, int lac) const override;

private:
    std::map<std::pair<int, int>, int> m_mapCoChannel;
    std::map<std::pair<int, int>, int> m_mapAdjChannel;
};
