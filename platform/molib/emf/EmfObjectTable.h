#pragma once
// The pens, brushes and fonts of the metafile. Each slot has one object selected; asking for
// the object already selected writes nothing, and recently used objects stay alive in the
// handle table so that alternating between them only selects them again.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace moLib::emf {

class EmfRecordWriter;

enum class ObjectSlot { Pen, Brush, Font };

class EmfObjectTable {
public:
    explicit EmfObjectTable(EmfRecordWriter& writer);

    // Selects the object that the create record of type with definition (the record's fields
    // after the handle index) makes, creating it when no live object has that definition.
    void Select(ObjectSlot slot, std::uint32_t createType, const QByteArray& definition);
    // Selects a stock object (kNullPen, kNullBrush, ...).
    void SelectStock(ObjectSlot slot, std::uint32_t stockObject);
    // Selects the stock objects and deletes every created one (the end of the picture).
    void Release();

private:
    struct Object {
        ObjectSlot slot;
        std::uint32_t createType;
        QByteArray definition;
        std::uint32_t handle;
        std::uint64_t lastUse;
    };
    struct Selection {
        bool stock = true;
        std::uint32_t id = 0;  // the stock object, or the handle
    };

    void SelectHandle(ObjectSlot slot, std::uint32_t handle, bool stock);
    [[nodiscard]] std::uint32_t FreeHandle();
    void EvictOldest(ObjectSlot slot);
    void Delete(std::uint32_t handle);
    [[nodiscard]] Selection& SelectedIn(ObjectSlot slot) { return m_selected[static_cast<std::size_t>(slot)]; }

    EmfRecordWriter& m_writer;
    std::vector<Object> m_objects;
    std::vector<bool> m_handleUsed{true};  // index 0 is the metafile's own
    std::array<Selection, 3> m_selected{};
    std::uint64_t m_clock = 0;
};

}  // namespace moLib::emf
