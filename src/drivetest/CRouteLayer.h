#pragma once
// The predefined drive route of an indoor test, read from its point and line shapefiles.

// Not built yet: the route and its reading come with the route layer.
class CRouteLayer {
public:
    CRouteLayer() = default;
    virtual ~CRouteLayer() = default;
    CRouteLayer(const CRouteLayer&) = delete;
    CRouteLayer& operator=(const CRouteLayer&) = delete;
};
