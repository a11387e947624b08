/*
 * Downloads one URL at a time into memory with libcurl and blocks until it is done. The
 * constructor sets the options that hold for all downloads; fetch() checks the URL, then adds it
 * and a Transfer on its own stack. Session::run() drives the transfer until it ends or a stop is
 * requested, while receive() collects the bytes, keeps to the size limit and reports progress.
 */
#include "platform/downloader.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vesk {
namespace {

constexpr long kPatienceSeconds = 15;  // for a connection, and for a transfer that has stalled

struct Transfer {
  CURL* easy;
  std::uint64_t maxSize;
  const Downloader::Progress& progress;
  std::string body;
  bool isTooLong = false;
};

// curl always passes 1 as the element size, so `count` is the number of bytes.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  // With 90 bytes held and a limit of 100, a block of 10 is taken and one of 20 breaks off the
  // transfer. The flag tells fetch() the reason.
  transfer.isTooLong = transfer.body.size() + count > transfer.maxSize;
  if (transfer.isTooLong) return CURL_WRITEFUNC_ERROR;
  transfer.body.append(bytes, count);

  curl_off_t length = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // The length is -1 when the server names none; then no progress is reported.
  if (transfer.progress && length > 0) transfer.progress(100.0 * transfer.body.size() / length);
  return count;
}

bool isLoopback(std::string host) {
  if (host.starts_with('[') && host.ends_with(']')) {
    in6_addr address{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&address);
  }
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
  // Through unsigned char, because tolower() is undefined for negative values.
  std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host == "localhost";
}

// Anyone on the way can read and change plain HTTP, so it is taken only from this machine. The
// host is read by curl's own parser, which also writes 127.1 or 2130706433 as 127.0.0.1.
void refusePlainHttpFromAfar(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed{curl_url(), curl_url_cleanup};
  char* scheme = nullptr;
  char* host = nullptr;
  // Without flags curl guesses no scheme, so a URL that lacks one is refused here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    // The scheme may have been read before the host failed; curl_free() accepts null if it was
    // not.
    curl_free(scheme);
    throw Downloader::Error("not a URL: " + url);
  }
  const bool isRefused = std::string_view(scheme) == "http" && !isLoopback(host);
  const std::string name = host;
  curl_free(scheme);
  curl_free(host);
  if (isRefused) {
    throw Downloader::Error(fmt::format(
        "plain http is taken only from this machine (localhost, 127.x.x.x or [::1]), not from {}; "
        "use https://",
        name));
  }
}

}  // namespace

// The multi handle is there because its wait can be woken, so closing the game never hangs on a
// silent server.
struct Downloader::Session {
  std::stop_token stop;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(),
                                                              curl_multi_cleanup};

  CURLcode run() {
    // The callback runs on the thread that requests the stop; curl_multi_wakeup() may be called
    // from there while this thread waits.
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), easy.get());
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK &&
           running > 0) {
      curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    const CURLMsg* done = curl_multi_info_read(multi.get(), &queued);
    // A stopped transfer leaves no finished message, so it counts as aborted.
    const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
    // The handle must be taken out before the next run can add it again. The open connection stays
    // with the multi handle.
    curl_multi_remove_handle(multi.get(), easy.get());
    return result;
  }
};

Downloader::Downloader(std::stop_token stop) : session_(new Session{std::move(stop)}) {
  CURL* easy = session_->easy.get();
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // curl follows redirects itself, past the check in fetch(), so plain HTTP has to be ruled out
  // here.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Makes a status of 400 or above an error; otherwise the server's error page would be returned
  // as the file.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kPatienceSeconds);
  // Together with the next line: less than 1 byte per second for 15 seconds ends the transfer.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kPatienceSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // does not wait for a name lookup when stopped
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
}

Downloader::~Downloader() = default;

std::string Downloader::fetch(const std::string& url, std::uint64_t maxSize,
                              const Progress& progress) {
  refusePlainHttpFromAfar(url);
  Transfer transfer{session_->easy.get(), maxSize, progress};
  curl_easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
  // Set anew each time, since the pointer from the previous fetch is to a Transfer that is gone.
  curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
  const CURLcode result = session_->run();
  // Checked first, because curl itself would report only a failed write.
  if (transfer.isTooLong) throw Error("longer than expected");
  if (result != CURLE_OK) throw Error(curl_easy_strerror(result));
  return std::move(transfer.body);
}

}  // namespace vesk
