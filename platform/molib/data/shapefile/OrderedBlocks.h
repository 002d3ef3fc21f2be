#pragma once
// Records encoded in blocks on several threads and written in their order on the calling thread.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace moLib {

// Encoders beyond this only hold more blocks: a few keep up with the disk.
inline constexpr unsigned kMostBlockEncoders = 4;
// About how much of a file a block holds, whatever its records' lengths: the blocks being encoded
// and written hold a few MB, and the disk gets writes large enough to keep up (blocks half as
// large took a quarter longer to bring a DBF of 345 MB to the disk).
inline constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Records [0, count) in blocks of perBlock records (the last one shorter). encode(first, n, block)
// fills a block on one of a few encoding threads; write(block) takes the blocks in order on this
// thread and returns false to stop. Each encoder fills one block at a time, so at most that many
// blocks are alive. The blocks are made here with make() before the encoders start and handed
// from block to block: encoding threads allocate nothing large if encode keeps within a block's
// room, and no thread's heap keeps a freed block. encode must be safe to run on several threads
// at once. True when every write succeeded (also for no record: one empty block is written).
template <class Block, class Make, class Encode, class Write>
bool WriteBlocksInOrder(std::size_t count, std::size_t perBlock, Make make, Encode encode, Write write)
{
    perBlock = std::max<std::size_t>(perBlock, 1);
    const std::size_t blocks = std::max<std::size_t>((count + perBlock - 1) / perBlock, 1);
    const auto recordsOf = [&](std::size_t block) {
        return std::min(perBlock, count - std::min(count, block * perBlock));
    };
    const std::size_t encoders =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostBlockEncoders), blocks);
    if (encoders == 1 || blocks == 1) {
        Block block = make();
        bool written = true;
        for (std::size_t b = 0; written && b < blocks; ++b) {
            encode(b * perBlock, recordsOf(b), block);
            written = write(block);
        }
        return written;
    }
    // Encoder e fills blocks e, e + encoders, ... in its own slot; the writer empties the slots in
    // turn. A slot's block number says which block it holds ready, or none.
    struct Slot {
        Block block;
        std::size_t ready = SIZE_MAX;
    };
    std::vector<Slot> slots(encoders);
    for (Slot& slot : slots)
        slot.block = make();
    std::mutex mutex;
    std::condition_variable changed;
    bool stopped = false;
    std::vector<std::thread> threads;
    for (std::size_t e = 0; e < encoders; ++e) {
        threads.emplace_back([&, e] {
            for (std::size_t b = e; b < blocks; b += encoders) {
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stopped || slots[e].ready == SIZE_MAX; });
                    if (stopped)
                        return;
                }
                encode(b * perBlock, recordsOf(b), slots[e].block);
                {
                    const std::lock_guard lock(mutex);
                    slots[e].ready = b;
                }
                changed.notify_all();
            }
        });
    }
    bool written = true;
    for (std::size_t b = 0; written && b < blocks; ++b) {
        Slot& slot = slots[b % encoders];
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slot.ready == b; });
        }
        written = write(slot.block);
        {
            const std::lock_guard lock(mutex);
            slot.ready = SIZE_MAX;
            stopped = !written;
        }
        changed.notify_all();
    }
    for (std::thread& thread : threads)
        thread.join();
    return written;
}

}  // namespace moLib
