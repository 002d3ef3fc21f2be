#include "molib/data/shapefile/ShpRecordBlocks.h"

#include "molib/data/shapefile/BufferedFile.h"
#include "molib/data/shapefile/OrderedBlocks.h"
#include "molib/data/shapefile/RecordEncoder.h"
#include "molib/data/shapefile/ShpRecordLayout.h"
#include "molib/data/table/FeatureTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace moLib {

namespace {

// Offsets and lengths are 32-bit counts of 16-bit words, and shapelib keeps the file below this.
constexpr std::uint64_t kLargestFile = std::numeric_limits<std::uint32_t>::max();

struct ShpBlock {
    std::string records;  // as they go in the .shp
    std::vector<std::uint32_t> lengths;  // of each record, in bytes
    ShpRunBounds bounds;
};

// About how long a record of the table is: a point's, or a line's or polygon's with the table's
// mean count of points (its bounds, counts, one part start and the coordinates).
std::size_t RecordBytesOf(const FeatureTable& table)
{
    const ShapeColumn& shapes = table.Shapes();
    if (shapes.Kind() == moShapeTypePoint || shapes.Size() == 0)
        return 28;
    return 56 + 16 * (shapes.PointCount() / shapes.Size());
}

void EncodeBlock(const FeatureTable& table, int shpType, std::size_t first, std::size_t count, ShpBlock& block)
{
    RecordEncoder encoder(table, shpType);
    block.records.clear();
    block.lengths.clear();
    block.bounds.Clear();
    for (std::size_t i = first; i < first + count; ++i) {
        const SHPObject& shape = *encoder.Shape(static_cast<std::uint32_t>(i));
        block.lengths.push_back(
            static_cast<std::uint32_t>(AppendShpRecord(block.records, static_cast<std::int32_t>(i + 1), shape)));
        block.bounds.AddRecord(shape);
    }
}

struct ShpFiles {
    std::unique_ptr<BufferedFile> shp;
    std::unique_ptr<BufferedFile> shx;
    std::uint64_t shpBytes = kShpHeaderBytes;
    std::uint64_t shxBytes = kShpHeaderBytes;
    ShpBounds bounds;
    std::size_t recordsWritten = 0;
    std::string shxEntries;  // one block's, reused
    std::string problem;

    bool WriteFully(BufferedFile& file, const void* data, std::size_t bytes)
    {
        const bool written = file.Write(data, bytes) == bytes;
        if (!written)
            problem = "无法写入文件";
        return written;
    }

    bool Write(const ShpBlock& block)
    {
        shxEntries.resize(block.lengths.size() * 8);
        auto* entry = reinterpret_cast<unsigned char*>(shxEntries.data());
        for (const std::uint32_t length : block.lengths) {
            if (shpBytes + length > kLargestFile) {
                problem = "无法写入第 " + std::to_string(recordsWritten + 1) + " 条记录";
                return false;
            }
            PutShxEntry(entry, shpBytes, length);
            entry += 8;
            shpBytes += length;
            ++recordsWritten;
        }
        shxBytes += shxEntries.size();
        if (!block.lengths.empty())
            bounds = block.bounds.After(bounds);
        if (!WriteFully(*shp, block.records.data(), block.records.size()) ||
            !WriteFully(*shx, shxEntries.data(), shxEntries.size()))
            return false;
        shp->StartWriteBack();
        shx->StartWriteBack();
        return true;
    }

    bool WriteHeaders(int shpType)
    {
        const auto shpHeader = ShpHeader(shpType, shpBytes, bounds);
        const auto shxHeader = ShpHeader(shpType, shxBytes, bounds);
        return shp->Seek(0, SEEK_SET) && WriteFully(*shp, shpHeader.data(), shpHeader.size()) &&
               shx->Seek(0, SEEK_SET) && WriteFully(*shx, shxHeader.data(), shxHeader.size());
    }
};

}  // namespace

std::string WriteShpAndShx(const FeatureTable& table, int shpType, const std::string& shpPath,
                           const std::string& shxPath)
{
    ShpFiles files;
    files.shp.reset(BufferedFile::Open(shpPath, "wb"));
    files.shx.reset(files.shp ? BufferedFile::Open(shxPath, "wb") : nullptr);
    if (!files.shp || !files.shx)
        return "无法创建文件";
    // The records follow the headers, which are written last, once the lengths and bounds are known.
    const std::size_t recordBytes = RecordBytesOf(table);
    // Half-size blocks: the DBF's writes, ten times larger, set the pace, and these hold less.
    const std::size_t recordsPerBlock = std::max<std::size_t>(kBlockBytes / 2 / recordBytes, 64);
    const bool written =
        files.shp->Seek(kShpHeaderBytes, SEEK_SET) && files.shx->Seek(kShpHeaderBytes, SEEK_SET) &&
        WriteBlocksInOrder<ShpBlock>(
            table.SlotCount(), recordsPerBlock,
            [&] {
                ShpBlock block;
                block.records.reserve(std::min(table.SlotCount(), recordsPerBlock) * recordBytes);
                block.lengths.reserve(std::min(table.SlotCount(), recordsPerBlock));
                return block;
            },
            [&](std::size_t first, std::size_t count, ShpBlock& block) {
                EncodeBlock(table, shpType, first, count, block);
            },
            [&](const ShpBlock& block) { return files.Write(block); }) &&
        files.WriteHeaders(shpType);
    const bool closed = files.shp->Close() & files.shx->Close();
    if (!written || !closed)
        return files.problem.empty() ? "无法写入文件" : files.problem;
    return {};
}

}  // namespace moLib
