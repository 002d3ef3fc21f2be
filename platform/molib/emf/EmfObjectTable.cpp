/*
 * Writes the create, select and delete records for pens, brushes and fonts while keeping a model
 * of what the metafile's reader will hold. Select looks for a live object with the same
 * definition, and otherwise makes room, takes a handle and writes a create record before the
 * select record. m_selected mirrors the current selection, so a select record written past this
 * class would make it stale. Release comes last, when nothing more is to be drawn with the created
 * objects.
 */
#include "molib/emf/EmfObjectTable.h"

#include "molib/emf/EmfConstants.h"
#include "molib/emf/EmfRecordWriter.h"

#include <algorithm>

namespace moLib::emf {
namespace {

// Live objects kept per slot: enough for the classes of a renderer, small enough for any reader.
constexpr std::size_t kLiveObjectsPerSlot = 32;

// Indexed by ObjectSlot, so the order has to stay pen, brush, font.
constexpr std::uint32_t kStockOf[] = {kBlackPen, kWhiteBrush, kSystemFont};

}  // namespace

EmfObjectTable::EmfObjectTable(EmfRecordWriter& writer) : m_writer(writer)
{
    // Starts from the stock selection, so asking for kBlackPen first writes nothing.
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        m_selected[i].id = kStockOf[i];
}

void EmfObjectTable::Select(ObjectSlot slot, std::uint32_t createType, const QByteArray& definition)
{
    const auto found = std::find_if(m_objects.begin(), m_objects.end(), [&](const Object& object) {
        return object.slot == slot && object.createType == createType && object.definition == definition;
    });
    if (found != m_objects.end()) {
        found->lastUse = ++m_clock;
        SelectHandle(slot, found->handle, false);
        return;
    }
    const auto live =
        std::count_if(m_objects.begin(), m_objects.end(), [&](const Object& o) { return o.slot == slot; });
    // The limit counts one slot only: a 33rd pen evicts a pen, however many brushes are alive.
    if (static_cast<std::size_t>(live) >= kLiveObjectsPerSlot)
        EvictOldest(slot);
    const std::uint32_t handle = FreeHandle();
    EmfRecord create(createType);
    create.U32(handle).Raw(definition);
    m_writer.Add(std::move(create));
    m_objects.push_back({slot, createType, definition, handle, ++m_clock});
    SelectHandle(slot, handle, false);
}

void EmfObjectTable::SelectStock(ObjectSlot slot, std::uint32_t stockObject)
{
    SelectHandle(slot, stockObject, true);
}

void EmfObjectTable::SelectHandle(ObjectSlot slot, std::uint32_t handle, bool stock)
{
    Selection& selected = SelectedIn(slot);
    // The stock flag is compared along with the id, as the two kinds of id are separate.
    if (selected.stock == stock && selected.id == handle)
        return;
    m_writer.Add(ValueRecord(EMR_SELECTOBJECT, handle));
    selected = {stock, handle};
}

std::uint32_t EmfObjectTable::FreeHandle()
{
    // Searching from index 1 keeps handle 0 out of use. The lowest free handle is taken: with 1
    // and 3 in use it is 2, and with 1 to 3 in use the table grows to hold 4.
    const auto free = std::find(m_handleUsed.begin() + 1, m_handleUsed.end(), false);
    // Computed before push_back, which may invalidate the iterator.
    const auto handle = static_cast<std::uint32_t>(free - m_handleUsed.begin());
    if (free == m_handleUsed.end())
        m_handleUsed.push_back(true);
    else
        *free = true;
    m_writer.UseHandle(handle);
    return handle;
}

void EmfObjectTable::EvictOldest(ObjectSlot slot)
{
    // The selected object is its slot's latest use, so the oldest one is never selected.
    auto oldest = m_objects.end();
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (it->slot == slot && (oldest == m_objects.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    }
    if (oldest == m_objects.end())
        return;
    // The handle is read and its delete record written before erase destroys the entry.
    Delete(oldest->handle);
    m_objects.erase(oldest);
}

void EmfObjectTable::Delete(std::uint32_t handle)
{
    m_writer.Add(ValueRecord(EMR_DELETEOBJECT, handle));
    m_handleUsed[handle] = false;
}

void EmfObjectTable::Release()
{
    // Stock objects are selected first so that no created object is still selected when its delete
    // record follows.
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        SelectHandle(static_cast<ObjectSlot>(i), kStockOf[i], true);
    for (const Object& object : m_objects)
        Delete(object.handle);
    m_objects.clear();
}

}  // namespace moLib::emf
