#include "molib/data/shapefile/DbfRecordBlocks.h"

#include "molib/data/shapefile/BufferedFile.h"
#include "molib/data/shapefile/DbfTupleEncoder.h"
#include "molib/data/table/FeatureTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <thread>

namespace moLib {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr off_t kRecordCountAt = 4;
constexpr off_t kHeaderLengthAt = 8;
// Each block is one write of about this many bytes, whatever a record's length: blocks being
// encoded and written hold a few MB however wide the records are. Four encoders keep up with the
// disk; more only hold more blocks.
constexpr std::size_t kBlockBytes = std::size_t{1} << 19;
constexpr unsigned kMostEncoders = 4;

std::uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Records [first, first + count) of the table, one after another, in block (whose room is kept
// for the next block).
std::string EncodeBlock(const FeatureTable& table, std::size_t first, std::size_t count, std::size_t recordLength,
                        std::string block)
{
    DbfTupleEncoder encoder(table);
    block.resize(count * recordLength);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(block.data() + i * recordLength, encoder.Tuple(static_cast<std::uint32_t>(first + i)),
                    recordLength);
    return block;
}

// Writes every record of the table in order; while one block is written the next ones are encoded.
// The blocks' room is made here once and handed from block to block: encoding threads allocate
// nothing large, so no thread's heap keeps a freed block.
bool WriteBlocks(BufferedFile& file, const FeatureTable& table, std::size_t recordLength)
{
    const std::size_t count = table.SlotCount();
    const std::size_t recordsPerBlock = std::max<std::size_t>(kBlockBytes / std::max<std::size_t>(recordLength, 1), 64);
    if (count <= recordsPerBlock) {
        const std::string block = EncodeBlock(table, 0, count, recordLength, {});
        return file.Write(block.data(), block.size()) == block.size();
    }
    const std::size_t encoders = std::clamp(std::thread::hardware_concurrency(), 1u, kMostEncoders);
    std::deque<std::future<std::string>> pending;
    std::size_t next = 0;
    const auto encodeNext = [&](std::string block) {
        const std::size_t records = std::min(recordsPerBlock, count - next);
        pending.push_back(std::async(std::launch::async, EncodeBlock, std::cref(table), next, records, recordLength,
                                     std::move(block)));
        next += records;
    };
    while (next < count && pending.size() < encoders) {
        std::string block;
        block.reserve(recordsPerBlock * recordLength);
        encodeNext(std::move(block));
    }
    bool written = true;
    while (written && !pending.empty()) {
        std::string block = pending.front().get();
        pending.pop_front();
        written = file.Write(block.data(), block.size()) == block.size();
        file.StartWriteBack();
        if (next < count)
            encodeNext(std::move(block));
    }
    // Blocks still being encoded after a failed write are waited for as pending goes.
    return written;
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
    // The first record takes the place of the end-of-file byte.
    bool written = file->Seek(headerLength, SEEK_SET) && WriteBlocks(*file, table, recordLength);
    written = written && file->Write(&kEndOfFile, 1) == 1;
    const auto records = static_cast<std::uint32_t>(table.SlotCount());
    const std::array<unsigned char, 4> countBytes = {
        static_cast<unsigned char>(records), static_cast<unsigned char>(records >> 8),
        static_cast<unsigned char>(records >> 16), static_cast<unsigned char>(records >> 24)};
    written = written && file->Seek(kRecordCountAt, SEEK_SET) &&
              file->Write(countBytes.data(), countBytes.size()) == countBytes.size();
    return file->Close() && written;
}

}  // namespace moLib
