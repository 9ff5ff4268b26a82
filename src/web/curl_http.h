#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"
#include "web/address_rule.h"
#include "web/page_renderer.h"

namespace mirabont {

/// HTTP and HTTPS on libcurl. Only poll() does any work, and it never waits. Every address that
/// it would connect to, redirects included, must pass the address rule; others fail unsent.
/// Pictures are decoded by the page renderer, each in a process of its own, and come back no
/// larger than an icon is shown.
class CurlHttp : public Http {
 public:
  struct Reply {
    std::string url;  ///< After redirects.
    std::string body;
  };
  using Answer = std::function<void(std::optional<Reply>)>;

  /// For a game whose server setting is `server`, with pictures decoded within `limits`. Each of
  /// `resolve` ("name:port:address") sends that name there without a lookup, as libcurl's resolve
  /// list does.
  explicit CurlHttp(std::string_view server, PageLimits limits = usualPageLimits(),
                    const std::vector<std::string>& resolve = {});
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;
  ~CurlHttp() override;

  /// Moves the transfers and the decoding on, and gives at most one answer of a transfer.
  void poll();

  [[nodiscard]] std::unique_ptr<Request> get(const std::string& url, Answer answer);
  const AddressRule& rule() const { return rule_; }
  std::unique_ptr<Request> post(const std::string& url, const Form& form,
                                std::function<void(std::optional<std::string>)> answer) override;
  /// A picture's file as it comes, within the bound on pictures, for the page renderer.
  [[nodiscard]] std::unique_ptr<Request> fetchPicture(
      const std::string& url, std::function<void(std::optional<std::string>)> answer);
  std::unique_ptr<Request> loadImage(
      const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> answer) override;

 private:
  class Transfer;
  class PictureLoad;

  AddressRule rule_;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> resolve_{nullptr, curl_slist_free_all};
  PageLimits limits_;
  CURLM* multi_;
  std::vector<PictureLoad*> decoding_;
  std::vector<Transfer*> refused_;  ///< Answered by the next polls, never by the call that asks.
};

/// A reference from a page as a whole address; empty if it is malformed.
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace mirabont
