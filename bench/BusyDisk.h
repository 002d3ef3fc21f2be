#pragma once
// A disk kept busy while it lives: a thread writes 1 MiB blocks past the page cache (O_DIRECT)
// over a file of its own, from its start again at its end, as "dd oflag=direct" in a loop does.
// The file goes with it.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

class BusyDisk {
public:
    BusyDisk(std::filesystem::path file, std::size_t megabytes) : m_file(std::move(file))
    {
        m_thread = std::thread([this, megabytes] { Write(megabytes); });
    }
    ~BusyDisk()
    {
        m_stop = true;
        m_thread.join();
        std::filesystem::remove(m_file);
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    static constexpr std::size_t kBlock = 1 << 20;

    void Write(std::size_t megabytes)
    {
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_DIRECT | O_CLOEXEC, 0644);
        void* block = nullptr;
        if (fd < 0 || ::posix_memalign(&block, 4096, kBlock) != 0) {
            std::fprintf(stderr, "the disk is not kept busy: %s\n", std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return;
        }
        std::memset(block, 0, kBlock);
        for (std::size_t at = 0; !m_stop; at = (at + 1) % megabytes) {
            if (::pwrite(fd, block, kBlock, static_cast<off_t>(at * kBlock)) != static_cast<ssize_t>(kBlock)) {
                std::fprintf(stderr, "the disk is no longer kept busy: %s\n", std::strerror(errno));
                break;
            }
        }
        std::free(block);
        ::close(fd);
    }

    std::filesystem::path m_file;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
