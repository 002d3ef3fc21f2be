#pragma once
// Creation of engine objects by ProgID, with a test switch that makes a named creation fail.

#include "molib/core/CDispatchObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace moLib {

// Kinds are registered by the files that define them (a static FactoryRegistration there).
// UI-thread use; the registry itself is guarded so static registration order does not matter.
class Factory {
public:
    using Creator = std::function<std::shared_ptr<CDispatchObject>()>;

    // Registers (or replaces) the creator of progID.
    static void Register(std::string progID, Creator creator);

    // A new object; null when progID is unknown or its creation is switched to fail.
    [[nodiscard]] static std::shared_ptr<CDispatchObject> Create(std::string_view progID);

    [[nodiscard]] static bool IsRegistered(std::string_view progID);

    // Test switch: after the next `succeeding` creations of progID, every later Create(progID)
    // fails until ClearFailures().
    static void FailCreation(std::string_view progID, int succeeding = 0);
    static void ClearFailures();
};

// Registers one kind at library load: `const FactoryRegistration reg{"MapObjects2.Point", [] {...}};`
struct FactoryRegistration {
    FactoryRegistration(std::string progID, Factory::Creator creator);
};

// ProgIDs of the kinds the code creates.
namespace ProgID {
inline constexpr std::string_view Point = "MapObjects2.Point";
inline constexpr std::string_view Points = "MapObjects2.Points";
inline constexpr std::string_view Line = "MapObjects2.Line";
inline constexpr std::string_view Polygon = "MapObjects2.Polygon";
inline constexpr std::string_view Rectangle = "MapObjects2.Rectangle";
inline constexpr std::string_view Ellipse = "MapObjects2.Ellipse";
inline constexpr std::string_view Parts = "MapObjects2.Parts";
inline constexpr std::string_view Symbol = "MapObjects2.Symbol";
inline constexpr std::string_view TextSymbol = "MapObjects2.TextSymbol";
inline constexpr std::string_view DataConnection = "MapObjects2.DataConnection";
inline constexpr std::string_view MapLayer = "MapObjects2.MapLayer";
inline constexpr std::string_view ImageLayer = "MapObjects2.ImageLayer";
inline constexpr std::string_view TableDesc = "MapObjects2.TableDesc";
inline constexpr std::string_view LabelPlacer = "MapObjects2.LabelPlacer";
inline constexpr std::string_view ValueMapRenderer = "MapObjects2.ValueMapRenderer";
inline constexpr std::string_view ClassBreaksRenderer = "MapObjects2.ClassBreaksRenderer";
inline constexpr std::string_view GroupRenderer = "MapObjects2.GroupRenderer";
}  // namespace ProgID

}  // namespace moLib
