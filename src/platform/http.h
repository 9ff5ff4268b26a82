#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace mirabont {

/// Whether it is an http or https address: the only kind from a server that is fetched or opened.
inline bool isWebAddress(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://");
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
