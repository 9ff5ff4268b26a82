#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace mirabont {

/// Whether it is an http or https address, with no blank or control character: the only kind
/// from a server that is fetched or opened. The port's rule for what is fetched starts from it.
inline bool isWebAddress(std::string_view url) {
  const auto starts = [url](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::ranges::equal(url.substr(0, scheme.size()), scheme, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  return (starts("https://") || starts("http://")) &&
         std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

/// A request under way. Destroying it cancels it: its answer never comes.
class Request {
 public:
  virtual ~Request() = default;
};

/// Requests never hold up a frame, and never answer from inside the call that makes them.
class Http {
 public:
  using Form = std::map<std::string, std::string>;

  virtual ~Http() = default;

  /// Answers with the reply's text; with nothing on any failure.
  [[nodiscard]] virtual std::unique_ptr<Request> post(
      const std::string& url, const Form& form,
      std::function<void(std::optional<std::string>)> answer) = 0;
  /// Answers with null on any failure, or when the reply is no picture.
  [[nodiscard]] virtual std::unique_ptr<Request> loadImage(
      const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> answer) = 0;
};

}  // namespace mirabont
