/*
 * Fits the display to the shape of the screen at start-up, then sets the adverts going and, once
 * start-up is over, the header's page.
 */
#include "app/app_root.h"

#include "app/screen_layout.h"

namespace mirabont {

void AppRoot::start() {
  const Layout layout = layoutOf(platform_.device.screenSize());
  // Top alignment gathers a tall screen's spare height below the content, where
  // Adverts::bannerRoom() reckons with it.
  platform_.device.setLayout(kDesignSize, layout == Layout::Tall     ? Alignment::Top
                                          : layout == Layout::Medium ? Alignment::Bottom
                                                                     : Alignment::Centre);
  verticalLongDisplayPositionCheck(header());
  platform_.device.onQuitAsked(whileOnStage([this] { return !saver_.mayQuit(); }));
  adverts_.start();
}

bool AppRoot::checkerVerticalLongDisplay() const {
  return layoutOf(platform_.device.screenSize()) == Layout::Tall;
}

void AppRoot::verticalLongDisplayPositionCheck(Clip& clip) const {
  if (checkerVerticalLongDisplay()) clip.setPosition({clip.position().x, kTallHeaderHeight});
}

void AppRoot::startAdvSet() {
  adverts_.startAdvSet();
  // The page's address carries `language_code`, so MainContent::start() must have set that by now.
  header().webViewStartCheck();
}

void AppRoot::privacyPolicyBtnClick() const {
  // Any language but "ja" gets the English page.
  const char* page = language_code == "ja" ? "/privacypolicy_jp.html" : "/privacypolicy_en.html";
  platform_.device.openInBrowser(platform_.settings.site + page);
}

}  // namespace mirabont
