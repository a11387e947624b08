// Picture files go to their textures a band of rows at a time. Whole, the decoded sheets would
// double the game's memory, and touching that much fresh memory costs more than the decoding.
#include <malloc.h>
#include <png.h>
#include <sys/mman.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <thread>

#include "engine/sdl/window.h"

namespace vesk::sdl {
namespace {

constexpr int kBandPixels = 128 * 1024;
constexpr int kLongestSide = 16'384;

// Reads any PNG file as RGBA. libpng leaves a failure by longjmp, so nothing with a destructor is
// made after a setjmp.
class PngReader {
 public:
  explicit PngReader(const std::filesystem::path& file)
      : file_(std::fopen(file.c_str(), "rb"), std::fclose) {}
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  bool readHeader() {
    if (!file_ || !info_) return false;
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_init_io(png_, file_.get());
    png_set_user_limits(png_, kLongestSide, kLongestSide);
    png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);  // each chunk has its own checksum
    png_read_info(png_, info_);
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 255, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return true;
  }

  int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
  int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }
  // An interlaced file has no row finished before its end.
  int bandHeight() const { return passes_ > 1 ? height() : kBandPixels / width(); }

  bool readRows(Image& band) {
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    for (int row = 0; row < passes_ * band.height; ++row) {
      Color& first = band.pixels[static_cast<std::size_t>(row % band.height) * band.width];
      png_read_row(png_, reinterpret_cast<png_bytep>(&first), nullptr);
    }
    return true;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  png_structp png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info_ = png_create_info_struct(png_);
  int passes_ = 1;
};

// Without a graphics card a texture is an allocation on our heap, and faulting the sheets in 4 KiB
// at a time is a third of the start. This leaves the room that the next allocation of this size
// will take marked for huge pages. With a card the room is never touched.
void offerHugePages(std::size_t bytes) {
  constexpr int kLargestOnHeap = 32 << 20;
  constexpr std::uintptr_t kPage = 4096;
  mallopt(M_MMAP_THRESHOLD, kLargestOnHeap);
  mallopt(M_TRIM_THRESHOLD, kLargestOnHeap);
  void* room = std::malloc(bytes);
  void* firstPage = room;
  if (room && std::align(kPage, 1, firstPage, bytes)) madvise(firstPage, bytes, MADV_HUGEPAGE);
  std::free(room);
}

// Only the window's thread may touch a texture, so the decoding threads send it errands.
class Errands {
 public:
  explicit Errands(std::size_t senders) : waiting_(senders), senders_(senders) {}

  std::future<void> post(std::size_t sender, std::function<void()> errand) {
    std::packaged_task<void()> task(std::move(errand));
    auto done = task.get_future();
    send(sender, std::move(task));
    return done;
  }
  // The last errand of a sender.
  void signOff(std::size_t sender, std::function<void()> last) {
    send(sender, std::packaged_task<void()>([this, last] {
           last();
           --senders_;
         }));
  }

  // Runs what has come; true once every sender has signed off.
  bool runWaiting() {
    while (senders_ > 0) {
      std::unique_lock lock(mutex_);
      const auto queue = std::ranges::find_if(waiting_, [](auto& tasks) { return !tasks.empty(); });
      if (queue == waiting_.end()) return false;
      auto task = take(*queue);
      lock.unlock();
      task();
    }
    return true;
  }

  // Runs the errands of one sender, or of all, as they come.
  void runUntil(std::optional<std::size_t> sender, const std::function<bool()>& isDone) {
    while (senders_ > 0 && !isDone()) {
      std::unique_lock lock(mutex_);
      std::deque<std::packaged_task<void()>>* queue = nullptr;
      arrived_.wait(lock, [&] {
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
          if ((!sender || *sender == i) && !waiting_[i].empty()) queue = &waiting_[i];
        }
        return queue != nullptr;
      });
      auto task = take(*queue);
      lock.unlock();
      task();
    }
  }

 private:
  void send(std::size_t sender, std::packaged_task<void()> task) {
    const std::lock_guard lock(mutex_);
    waiting_[sender].push_back(std::move(task));
    arrived_.notify_one();
  }

  static std::packaged_task<void()> take(std::deque<std::packaged_task<void()>>& tasks) {
    auto task = std::move(tasks.front());
    tasks.pop_front();
    return task;
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::deque<std::packaged_task<void()>>> waiting_;  // of each sender
  std::size_t senders_;  // only the window's thread counts them down
};

// One decoding thread for each file; the window's thread makes the textures and fills them.
class StreamedPictures final : public PictureLoad {
 public:
  StreamedPictures(Window& window, std::vector<std::filesystem::path> files)
      : window_(window),
        files_(std::move(files)),
        pictures_(files_.size()),
        done_(files_.size()),
        errands_(files_.size()) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      decoders_.emplace_back([this, i] {
        stream(i);
        errands_.signOff(i, [this, i] { done_[i] = true; });
      });
    }
  }
  StreamedPictures(const StreamedPictures&) = delete;
  StreamedPictures& operator=(const StreamedPictures&) = delete;
  ~StreamedPictures() override {
    if (!decoders_.empty()) finish();
  }

  bool pump() override {
    if (!errands_.runWaiting()) return false;
    end();
    return true;
  }

  bool isDone(std::size_t file) const override { return done_[file]; }

  LoadedPicture take(std::size_t file) override {
    errands_.runUntil(file, [&] { return static_cast<bool>(done_[file]); });
    return std::move(pictures_[file]);
  }

  std::vector<LoadedPicture> finish() override {
    errands_.runUntil(std::nullopt, [] { return false; });
    end();
    return std::move(pictures_);
  }

 private:
  void end() {
    if (decoders_.empty()) return;
    decoders_.clear();
    malloc_trim(0);  // the bands
  }

  // A few bands may wait for the window's thread, so that reading goes on meanwhile.
  void stream(std::size_t file) {
    LoadedPicture& picture = pictures_[file];
    constexpr std::size_t kBandsAhead = 2;
    PngReader png(files_[file]);
    if (!png.readHeader()) return;
    picture.pixels = {png.width(), png.height()};
    std::deque<std::future<void>> ahead;
    ahead.push_back(errands_.post(file, [&] {
      offerHugePages(sizeof(Color) * png.width() * png.height());
      picture.texture = window_.createBlankTexture(png.width(), png.height());
    }));
    for (int y = 0; y < png.height();) {
      auto band =
          std::make_shared<Image>(png.width(), std::min(png.bandHeight(), png.height() - y));
      band->pixels.resize(static_cast<std::size_t>(band->width) * band->height);
      const bool isRead = png.readRows(*band);
      ahead.push_back(errands_.post(file, [&picture, band, y, isRead] {
        if (!picture.texture) return;
        isRead ? picture.texture->update(0, y, *band) : picture.texture.reset();
      }));
      if (!isRead) break;
      y += band->height;
      for (; ahead.size() > kBandsAhead; ahead.pop_front()) ahead.front().get();
    }
    for (; !ahead.empty(); ahead.pop_front()) ahead.front().get();
  }

  Window& window_;
  std::vector<std::filesystem::path> files_;
  std::vector<LoadedPicture> pictures_;
  std::vector<char> done_;  // only the window's thread reads and writes it
  Errands errands_;
  std::vector<std::jthread> decoders_;  // last, so that they have ended before the rest goes
};

}  // namespace

// Without a graphics card a texture is on our heap, whose freed middle the system would otherwise
// not get back.
void Window::reclaim() {
  malloc_trim(0);
}

std::unique_ptr<PictureLoad> Window::startLoading(std::vector<std::filesystem::path> files) {
  return std::make_unique<StreamedPictures>(*this, std::move(files));
}

}  // namespace vesk::sdl
