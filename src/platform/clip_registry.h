#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clip.h"

namespace mirabont {

/// Binds the class names of the art (`clip:class`) to C++ types.
class ClipRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Clip>()>;

  /// Clips of that class will be a T made from copies of `args`; std::ref passes a reference.
  /// A constructor cannot reach the tree yet: that is what Clip::start() is for. A class can be
  /// bound once: a second binding throws ContractError.
  template <class T, class... Args>
  void add(std::string class_name, Args... args) {
    const auto [where, added] = factories_.try_emplace(std::move(class_name));
    if (!added) throw ContractError("the class " + where->first + " is registered twice");
    where->second = [args...] { return std::make_unique<T>(args...); };
  }

  const Factory* find(std::string_view class_name) const {
    const auto found = factories_.find(class_name);
    return found == factories_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace mirabont
