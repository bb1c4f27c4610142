// Used only inside engine/render: decodes PNG files on a few worker threads, so
// that the pictures a scene asks for are decoded side by side while the scene
// goes on being built. Only the decoding runs there: no engine object is touched.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PictureDecoder {
public:
    /// One picture: filled by a worker, read once `done`.
    struct Job {
        std::string path;
        bool premultiply = false;  ///< multiply the colours by alpha once decoded
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        std::string error;  ///< why it failed; pixels stay empty then
        bool done = false;
    };

    static PictureDecoder& instance();
    ~PictureDecoder();

    /// Queues the decoding of the PNG at `path` (absolute); a decoding of the same file
    /// started by prefetch() is taken over instead.
    std::shared_ptr<Job> submit(const std::string& path, bool premultiply);
    /// Starts decoding the PNG at `path` before anything asks for it; the first
    /// submit() of that file with the same `premultiply` takes this job over.
    std::shared_ptr<Job> prefetch(const std::string& path, bool premultiply);
    /// Forgets the prefetched decodings nothing took over, and frees their pixels.
    void dropPrefetched();
    /// Waits for `job` to be done.
    void wait(Job& job);
    /// True once `job` is done (does not wait).
    bool isDone(Job& job);

    /// Decodes at once on the calling thread.
    static void decode(Job& job);
    /// Multiplies RGBA pixels' colours by their alpha: (c * a + 127) / 255.
    static void premultiply(std::vector<uint8_t>& rgba);

private:
    PictureDecoder() = default;
    void work();
    /// Queues a new job; the lock is held.
    std::shared_ptr<Job> queueLocked(const std::string& path, bool premultiply);

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::shared_ptr<Job>> prefetched_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
