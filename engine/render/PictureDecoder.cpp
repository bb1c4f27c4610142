// Decodes PNG files on worker threads; see PictureDecoder.h.
#include "engine/render/PictureDecoder.h"

#include <png.h>

#include <algorithm>
#include <string>

#include "engine/formats/PngHeader.h"

namespace engine {

// Decodes PNG files to RGBA on a small pool of threads that share one queue. A job enters through
// submit() or prefetch(), is taken by work(), filled by decode() without the lock, and marked done
// under it; wait() and isDone() read that mark. The one mutex guards the queue, the prefetched
// list, the worker list and the done flags, while the other results of a queued job may be read
// only once it is done. Shared pointers keep a job alive for whichever side still needs it.
void PictureDecoder::premultiply(std::vector<uint8_t>& px) {
    uint8_t* p = px.data();
    for (size_t n = px.size() / 4; n > 0; --n, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;  // most of a picture: nothing to do
        for (int k = 0; k < 3; ++k) {
            // (c * a + 127) / 255 without dividing: the same value for every c and a.
            const unsigned t = p[k] * a + 128;
            // For c = 200 and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100, as
            // 25727 / 255 does.
            p[k] = uint8_t((t + (t >> 8)) >> 8);
        }
    }
}

PictureDecoder& PictureDecoder::instance() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void PictureDecoder::decode(Job& job) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, job.path.c_str())) {
        job.error = image.message;
        return;
    }
    // Every path here (a prefetch, a reload after a lost context) gets the cap: a short
    // file may claim a picture of gigabytes.
    if (image.width > formats::kMaxPictureSide || image.height > formats::kMaxPictureSide) {
        job.error = "picture of " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + " pixels is larger than " +
                    std::to_string(formats::kMaxPictureSide) + " a side";
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    // Four bytes a pixel, rows packed without padding; the row stride of 0 passed below means the
    // same layout.
    job.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, job.pixels.data(), 0, nullptr)) {
        job.error = image.message;
        png_image_free(&image);
        // Swapping with an empty vector gives the memory back too, which clear() would not
        // promise.
        std::vector<uint8_t>().swap(job.pixels);
        return;
    }
    job.width = int(image.width);
    job.height = int(image.height);
    if (job.premultiply) premultiply(job.pixels);
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::queueLocked(const std::string& path,
                                                                 bool premultiply) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->premultiply = premultiply;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The page has no threads (they would need cross-origin isolation from its host):
    // the picture is decoded here and now.
    decode(*job);
    job->done = true;
    return job;
#endif
    if (workers_.empty()) {
        // A few: a phone has four to eight cores, and the main thread goes on too.
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    }
    queue_.push_back(job);
    return job;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path,
                                                            bool premultiply) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto early = std::find_if(prefetched_.begin(), prefetched_.end(), [&](const auto& j) {
            return j->path == path && j->premultiply == premultiply;
        });
        if (early != prefetched_.end()) {
            job = std::move(*early);
            prefetched_.erase(early);
            // No notify is needed: prefetch() already queued this job and woke a worker for it.
            return job;
        }
        job = queueLocked(path, premultiply);
    }
    queued_.notify_one();
    return job;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::prefetch(const std::string& path,
                                                              bool premultiply) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job = queueLocked(path, premultiply);
        prefetched_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

void PictureDecoder::dropPrefetched() {
    std::vector<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the swap needs the lock; the pixel buffers are freed when `dropped` goes out of
        // scope, without holding up the workers.
        dropped.swap(prefetched_);
    }
    // A worker still decoding one keeps it alive until done; its pixels go with it.
}

void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping comes before the queue, so shutdown waits for pictures being decoded but
            // not for those still queued.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        decode(*job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->done = true;
        }
        // Waiters for different jobs share this condition, so waking just one could wake the wrong
        // one.
        finished_.notify_all();
    }
}

void PictureDecoder::wait(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return job.done; });
}

bool PictureDecoder::isDone(Job& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    return job.done;
}

}  // namespace engine
