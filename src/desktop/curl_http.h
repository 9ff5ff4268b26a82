#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/address_rule.h"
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

  /// For a game whose server setting is `server`. Each of `resolve` ("name:port:address") sends
  /// that name there without a lookup, as libcurl's resolve list does.
  explicit CurlHttp(std::string_view server, const std::vector<std::string>& resolve = {});
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;
  ~CurlHttp() override;

  /// Moves the transfers on, and gives at most one answer, so that no frame decodes many images.
  void poll();

  [[nodiscard]] std::unique_ptr<Request> get(const std::string& url, Answer answer);
  const AddressRule& rule() const { return rule_; }
  std::unique_ptr<Request> post(const std::string& url, const Form& form,
                                std::function<void(std::optional<std::string>)> answer) override;
  std::unique_ptr<Request> loadImage(
      const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> answer) override;

 private:
  class Transfer;

  AddressRule rule_;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> resolve_{nullptr, curl_slist_free_all};
  CURLM* multi_;
  std::vector<Transfer*> refused_;  ///< Answered by the next polls, never by the call that asks.
};

/// A reference from a page as a whole address; empty if it is malformed.
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace mirabont
