#pragma once

#include <string>

#include "app/screen_host.h"

namespace mirabont {

/// The settings button, and the panel that it opens.
class SettingsPanel : public Clip {
 public:
  struct Buttons {
    bool language = false;
    bool back = false;
  };

  explicit SettingsPanel(Buttons buttons) : buttons_(buttons) {}

 private:
  void start() override { startOptionCloseSet(); }
  ScreenHost& parent_mc() const { return ancestor<ScreenHost>(); }
  Clip& control(std::string_view name) const { return child("option_mc").child(name); }

  void startOptionCloseSet();
  void startOptionOpenSet();
  void optionCloseBtnClick();
  void exitBtnClick();
  void armConsent();
  void armMuteSwitch(std::string_view button, std::string key, void (Sounds::*apply)());
  void armLanguageButtons();
  void languageBtnClick(const std::string& code);
  void optionBackBtnClick();

  Buttons buttons_;
};

}  // namespace mirabont
