#pragma once

#include <curl/curl.h>

#include <memory>
#include <vector>

#include "platform/http.h"

namespace mirabont {

/// HTTP and HTTPS on libcurl. Only poll() does any work, and it never waits. Every address that
/// it would connect to, redirects included, must pass the address rule; others fail unsent.
class CurlHttp : public Http {
 public:
  struct Reply {
    std::string url;  ///< After redirects.
    std::string body;
  };
  using Answer = std::function<void(std::optional<Reply>)>;

  CurlHttp();
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;
  ~CurlHttp() override;

  /// Moves the transfers on, and gives at most one answer, so that no frame decodes many images.
  void poll();

  [[nodiscard]] std::unique_ptr<Request> get(const std::string& url, Answer answer);
  std::unique_ptr<Request> post(const std::string& url, const Form& form,
                                std::function<void(std::optional<std::string>)> answer) override;
  std::unique_ptr<Request> loadImage(
      const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> answer) override;

 private:
  class Transfer;

  CURLM* multi_;
  std::vector<Transfer*> refused_;  ///< Answered by the next polls, never by the call that asks.
};

/// A reference from a page as a whole address; empty if it is malformed.
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace mirabont
