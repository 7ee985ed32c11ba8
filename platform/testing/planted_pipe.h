#pragma once
// A pipe put in a file's place, as anyone who can write the shared folder could: a program that
// waits on it is let go after `seconds` (something opens it for writing and closes it), so that
// a reader that waits fails its test instead of hanging it.
//
//     ambtest::PlantedPipe pipe(programFile("ambrelo.lnc"));
//     ... start the program ...
//     EXPECT_FALSE(pipe.waitedOn());

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ambtest {

class PlantedPipe
{
public:
    explicit PlantedPipe(std::string path, int seconds = 10) : path_(std::move(path))
    {
        ::unlink(path_.c_str());
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
        watch_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; }))
                return;
            waitedOn_ = true;
            // A writer lets an open waiting on the pipe through; its close ends a waiting read.
            // Again until the test ends, for every later reader.
            do {
                const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (fd >= 0)
                    ::close(fd);
                lock.lock();
            } while (!done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return over_; }));
        });
    }
    ~PlantedPipe()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        done_.notify_all();
        watch_.join();
    }
    PlantedPipe(const PlantedPipe&) = delete;
    PlantedPipe& operator=(const PlantedPipe&) = delete;

    // Whether something was still waiting on the pipe when the time ran out.
    bool waitedOn() const { return waitedOn_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::atomic<bool> waitedOn_{false};
    std::thread watch_;
};

} // namespace ambtest
