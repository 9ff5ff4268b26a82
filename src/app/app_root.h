#pragma once

#include <string>

#include "app/adverts.h"
#include "app/header.h"
#include "app/store_saver.h"
#include "platform/clip.h"
#include "platform/platform.h"

namespace mirabont {

/// The platform word in the server's file names.
inline constexpr char device_code[] = "android";

/// The root of the display tree. It lays out the screen, and owns what lasts for the whole run
/// outside the content: the header and the adverts.
class AppRoot : public Clip {
 public:
  explicit AppRoot(const Platform& platform) : platform_(platform) {}

  const Platform& platform() const { return platform_; }
  Adverts& adverts() { return adverts_; }
  StoreSaver& saver() { return saver_; }
  Header& header() const { return child<Header>("header_mc"); }

  bool checkerVerticalLongDisplay() const;
  /// On a tall screen, moves the clip down to make room for the header.
  void verticalLongDisplayPositionCheck(Clip& clip) const;
  /// Start-up has finished: starts the adverts and the header.
  void startAdvSet();
  /// Opens the privacy page of the current language.
  void privacyPolicyBtnClick() const;

  std::string language_code;  ///< Mirrors the main content's.

 private:
  void start() override;

  const Platform& platform_;
  StoreSaver saver_{platform_.store};
  Adverts adverts_{*this};
};

}  // namespace mirabont
