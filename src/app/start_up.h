#pragma once

#include <memory>
#include <vector>

#include "app/other_apps.h"
#include "platform/clip.h"
#include "platform/http.h"

namespace mirabont {

/// Plays the start animation to its end, and then brings on the main content.
class LoadingClip : public Clip {
 public:
  void loadingStartSet();

 private:
  void start() override;
};

class StartAnimation : public Clip {
  void enterFrame(int frame) override;
};

/// The last step of start-up. The logo stays while the other apps are fetched, and then plays out.
class LogoOut : public Clip {
  void start() override;
  void enterFrame(int frame) override;
  void startFileLoadComplete(const std::optional<std::string>& text);
  void goLogoFinish();

  std::vector<OtherApp> apps_;
  std::vector<std::unique_ptr<Request>> requests_;
  std::size_t image_count = 0;
  int loader_timeout_cnt = 0;
};

}  // namespace mirabont
