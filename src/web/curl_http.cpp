#include "web/curl_http.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace mirabont {
namespace {

constexpr std::size_t kLargestText = 256 << 10;
constexpr std::size_t kLargestImage = 2 << 20;
constexpr long kMostRedirects = 5;
constexpr long kTimeOutSeconds = 30;
/// Pixels each way: an icon is shown at most 72 units across, at a few pixels to a unit.
constexpr int kLargestIcon = 256;

std::string takeString(char* text) {
  std::string copy = text ? text : "";
  curl_free(text);
  return copy;
}

std::string escaped(const std::string& text) {
  return takeString(curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())));
}

}  // namespace

class CurlHttp::Transfer : public Request {
 public:
  Transfer(CurlHttp& http, const std::string& url, std::size_t limit, Answer answer,
           const std::string* form = nullptr)
      : http_(http), limit_(limit), answer_(std::move(answer)) {
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, so that each address is checked before it is connected to.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, kTimeOutSeconds);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // A cancelled transfer must not wait for a name lookup that is still under way.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &Transfer::openSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    if (http_.resolve_) curl_easy_setopt(easy_, CURLOPT_RESOLVE, http_.resolve_.get());
    if (form) curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, form->c_str());
    start(url);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() override {
    std::erase(http_.refused_, this);
    if (running_) curl_multi_remove_handle(http_.multi_, easy_);
    curl_easy_cleanup(easy_);
  }

  void finish(CURLcode result) {
    curl_multi_remove_handle(http_.multi_, easy_);
    running_ = false;
    if (result == CURLE_OK) {
      if (const auto next = redirection()) {
        if (hops_++ < kMostRedirects) return start(*next);
        result = CURLE_TOO_MANY_REDIRECTS;
      }
    }
    char* url = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    deliver(result == CURLE_OK ? std::optional(Reply{url, std::move(body_)}) : std::nullopt);
  }
  /// The address was refused before anything was sent.
  void refuse() { deliver(std::nullopt); }

 private:
  void start(const std::string& url) {
    body_.clear();
    if (!http_.rule_.mayFetch(url)) {
      http_.refused_.push_back(this);
      return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    // Set each time, so that libcurl never takes a proxy from the environment by itself. Its
    // list of exceptions is left empty: a proxy that is named carries every request it may.
    proxy_ = http_.rule_.proxyFor(url);
    curl_easy_setopt(easy_, CURLOPT_PROXY, proxy_.c_str());
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "");
    curl_multi_add_handle(http_.multi_, easy_);
    running_ = true;
  }

  /// Where a finished reply sends the request on, if it does.
  std::optional<std::string> redirection() {
    long status = 0;
    char* next = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &next);
    if (status < 300 || status > 399 || !next) return std::nullopt;
    // As browsers do, a form posted to a moved address is not posted again there.
    if (status == 301 || status == 302 || status == 303)
      curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    return std::string(next);
  }

  void deliver(std::optional<Reply> reply) {
    // The answer may well destroy this transfer.
    const Answer answer = std::move(answer_);
    answer(std::move(reply));
  }

  /// Where a name has led is judged here, before anything is sent there. A proxy has been chosen
  /// by the player, and may well be on this computer.
  static curl_socket_t openSocket(void* context, curlsocktype, curl_sockaddr* address) {
    const auto& self = *static_cast<Transfer*>(context);
    sockaddr_storage connected{};
    std::memcpy(&connected, &address->addr,
                std::min<std::size_t>(address->addrlen, sizeof connected));
    if (self.proxy_.empty() &&
        !self.http_.rule_.mayConnect(reinterpret_cast<sockaddr&>(connected))) {
      return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  }

  static std::size_t receive(char* data, std::size_t, std::size_t size, void* context) {
    auto& self = *static_cast<Transfer*>(context);
    if (self.body_.size() + size > self.limit_) return 0;
    self.body_.append(data, size);
    return size;
  }

  CurlHttp& http_;
  CURL* easy_ = curl_easy_init();
  std::size_t limit_;
  Answer answer_;
  std::string body_;
  std::string proxy_;  ///< Of the address that is being fetched; empty for none.
  long hops_ = 0;
  bool running_ = false;
};

/// A picture fetched, then decoded in a renderer of its own.
class CurlHttp::PictureLoad : public Request {
 public:
  using Answer = std::function<void(std::shared_ptr<const Bitmap>)>;

  PictureLoad(CurlHttp& http, const std::string& url, Answer answer)
      : http_(http), answer_(std::move(answer)), renderer_(http.limits_) {
    transfer_ = std::make_unique<Transfer>(http, url, kLargestImage, [this](auto reply) {
      if (!reply) return answer_(nullptr);
      http_.decoding_.push_back(this);
      renderer_.decode({.file = std::move(reply->body), .most = kLargestIcon}, answer_);
    });
  }
  PictureLoad(const PictureLoad&) = delete;
  PictureLoad& operator=(const PictureLoad&) = delete;
  ~PictureLoad() override { std::erase(http_.decoding_, this); }

  /// May destroy this load.
  void poll() { renderer_.poll(); }

 private:
  CurlHttp& http_;
  Answer answer_;
  PageRenderer renderer_;
  std::unique_ptr<Transfer> transfer_;
};

CurlHttp::CurlHttp(std::string_view server, PageLimits limits,
                   const std::vector<std::string>& resolve)
    : rule_(server), limits_(std::move(limits)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (const std::string& entry : resolve) {
    curl_slist* list = curl_slist_append(resolve_.get(), entry.c_str());
    if (list) {
      resolve_.release();
      resolve_.reset(list);
    }
  }
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void CurlHttp::poll() {
  // An answer may end any load.
  for (PictureLoad* load : std::vector(decoding_)) {
    if (std::ranges::find(decoding_, load) != decoding_.end()) load->poll();
  }
  int count = 0;
  curl_multi_perform(multi_, &count);
  if (!refused_.empty()) {
    Transfer* refused = refused_.front();
    refused_.erase(refused_.begin());
    return refused->refuse();
  }
  if (const CURLMsg* done = curl_multi_info_read(multi_, &count)) {
    void* transfer = nullptr;
    curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<Transfer*>(transfer)->finish(done->data.result);
  }
}

std::unique_ptr<Request> CurlHttp::get(const std::string& url, Answer answer) {
  return std::make_unique<Transfer>(*this, url, kLargestText, std::move(answer));
}

std::unique_ptr<Request> CurlHttp::post(const std::string& url, const Form& form,
                                        std::function<void(std::optional<std::string>)> answer) {
  std::string fields;
  for (const auto& [name, value] : form) {
    fields += (fields.empty() ? "" : "&") + escaped(name) + "=" + escaped(value);
  }
  const auto text = [=](std::optional<Reply> reply) {
    answer(reply ? std::optional(std::move(reply->body)) : std::nullopt);
  };
  return std::make_unique<Transfer>(*this, url, kLargestText, text, &fields);
}

std::unique_ptr<Request> CurlHttp::fetchPicture(
    const std::string& url, std::function<void(std::optional<std::string>)> answer) {
  return std::make_unique<Transfer>(*this, url, kLargestImage, [=](std::optional<Reply> reply) {
    answer(reply ? std::optional(std::move(reply->body)) : std::nullopt);
  });
}

std::unique_ptr<Request> CurlHttp::loadImage(
    const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> answer) {
  return std::make_unique<PictureLoad>(*this, url, std::move(answer));
}

std::string resolveUrl(const std::string& base, const std::string& reference) {
  const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
  char* whole = nullptr;
  if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
      curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK) {
    curl_url_get(url.get(), CURLUPART_URL, &whole, 0);
  }
  return takeString(whole);
}

}  // namespace mirabont
