/*
 * Fills a DBF file that so far holds only its header. WriteDbfRecords takes the lengths from the
 * header, checks the record length against the table's encoder, reserves the room and has
 * WriteBlocks put the records in place block by block. The end-of-file byte and the record count
 * follow, each only if everything before it succeeded.
 */
#include "molib/data/shapefile/DbfRecordBlocks.h"

#include "molib/data/shapefile/BufferedFile.h"
#include "molib/data/shapefile/DbfTupleEncoder.h"
#include "molib/data/shapefile/OrderedBlocks.h"
#include "molib/data/table/FeatureTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace moLib {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr off_t kRecordCountAt = 4;
constexpr off_t kHeaderLengthAt = 8;

// Builds the number from the last byte down: 0x41 0x01 gives 0x01 first, then 0x0100 | 0x41 = 321.
std::uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Writes every record of the table in order; while one block is written the next ones are encoded.
bool WriteBlocks(BufferedFile& file, const FeatureTable& table, std::size_t recordLength)
{
    // As many records as kBlockBytes holds, but at least 64 however long they are; the inner max
    // keeps a record length of 0 from being divided by.
    const std::size_t recordsPerBlock = std::max<std::size_t>(kBlockBytes / std::max<std::size_t>(recordLength, 1), 64);
    return WriteBlocksInOrder<std::string>(
        table.SlotCount(), recordsPerBlock,
        [&] {
            std::string block;
            block.reserve(std::min(table.SlotCount(), recordsPerBlock) * recordLength);
            return block;
        },
        [&](std::size_t first, std::size_t count, std::string& block) {
            // One encoder for each block, because its tuple buffer is overwritten by every record
            // and blocks are encoded at the same time.
            DbfTupleEncoder encoder(table);
            // The write step sends block.size() bytes, so the size must follow count, which can be
            // less than recordsPerBlock.
            block.resize(count * recordLength);
            for (std::size_t i = 0; i < count; ++i)
                std::memcpy(block.data() + i * recordLength, encoder.Tuple(static_cast<std::uint32_t>(first + i)),
                            recordLength);
        },
        [&](const std::string& block) {
            const bool written = file.Write(block.data(), block.size()) == block.size();
            file.StartWriteBack();
            return written;
        });
}

}  // namespace

bool WriteDbfRecords(const std::string& path, const FeatureTable& table)
{
    const std::unique_ptr<BufferedFile> file(BufferedFile::Open(path, "r+b"));
    if (!file)
        return false;
    // The header's lengths: where the records start and how long each is.
    std::array<unsigned char, 4> lengths{};
    if (!file->Seek(kHeaderLengthAt, SEEK_SET) || file->Read(lengths.data(), lengths.size()) != lengths.size())
        return false;
    const auto headerLength = static_cast<off_t>(LittleEndian(lengths.data(), 2));
    const std::size_t recordLength = LittleEndian(lengths.data() + 2, 2);
    if (recordLength != DbfTupleEncoder(table).Length())
        return false;
    const auto records = static_cast<std::uint32_t>(table.SlotCount());
    // The first record takes the place of the end-of-file byte, which follows the last.
    bool written = file->Reserve(headerLength + static_cast<off_t>(recordLength * records) + 1) &&
                   file->Seek(headerLength, SEEK_SET) && WriteBlocks(*file, table, recordLength);
    // The position is already just past the last record, or at headerLength for an empty table, so
    // no seek is needed.
    written = written && file->Write(&kEndOfFile, 1) == 1;
    // Lowest byte first, as the header stores it: 300 records give 0x2C 0x01 0x00 0x00.
    const std::array<unsigned char, 4> countBytes = {
        static_cast<unsigned char>(records), static_cast<unsigned char>(records >> 8),
        static_cast<unsigned char>(records >> 16), static_cast<unsigned char>(records >> 24)};
    written = written && file->Seek(kRecordCountAt, SEEK_SET) &&
              file->Write(countBytes.data(), countBytes.size()) == countBytes.size();
    // Close stands first so that it runs even after a failure, and its result counts because
    // buffered bytes may only be written there.
    return file->Close() && written;
}

}  // namespace moLib
