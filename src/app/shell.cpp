#include "app/shell.h"

#include "app/afresh_notice.h"
#include "app/app_root.h"
#include "app/home_screen.h"
#include "app/main_content.h"
#include "app/save_error_window.h"
#include "app/settings_panel.h"
#include "app/start_up.h"
#include "app/story_screens.h"
#include "app/title_screens.h"

namespace mirabont {

void registerShell(ClipRegistry& registry, const Platform& platform) {
  registry.add<AppRoot>("AppRoot", std::cref(platform));
  registry.add<Header>("Header");
  registry.add<LoadingClip>("ナウロー_アプリ本体_1");
  registry.add<StartAnimation>("アプリ_開始本体_Android_2");
  registry.add<MainContent>("メインコンテンツ本体_7", std::cref(platform));
  registry.add<LogoOut>("アプリ_終了本体_8");
  registry.add<SaveErrorWindow>("SaveErrorWindow");
  registry.add<AfreshNotice>("AfreshNotice");

  registry.add<Transition>("シーン移動_入場_ホーム画面本体_47", &ScreenHost::sceneInFinishCheck);
  registry.add<Transition>("シーン移動_退場_ホーム画面本体_48", &ScreenHost::sceneOutFinishCheck);
  registry.add<Transition>("シーン移動_退場本体_82", &ScreenHost::sceneOutFinishCheck);

  registry.add<HomeScreen>("ホーム画面本体_9");
  registry.add<InterstitialNotice>("インステ予告_ホーム画面本体_44");
  registry.add<SilentNotice>("インステ予告本体_81");
  registry.add<OtherAppStrip>("アプリ紹介_アプリ本体_24");

  using Buttons = SettingsPanel::Buttons;
  registry.add<SettingsPanel>("オプション_ホーム画面本体_29", Buttons{.language = true});
  registry.add<SettingsPanel>("オプション_アプリ本体_1161",
                              Buttons{.language = true, .back = true});
  registry.add<SettingsPanel>("オプション_アプリ本体_1409", Buttons{.back = true});

  registry.add<EpisodeWrapper>("_01_Pellowick本体_50", EpisodeWrapper::Kind::Saved);
  registry.add<TitleScreen>("タイトル_アプリ本体_1156");
  registry.add<ResetConfirmation>("初期化確認本体_72");
  registry.add<HowToPages>("遊び方本体_1159");
  registry.add<EndingScreen>("ED_アプリ本体_1077", "se_ending_finish");
  registry.add<CaptionedPicture>("ED_シーン01_1074");

  registry.add<EpisodeWrapper>("_06_Galdrien本体_1403", EpisodeWrapper::Kind::SingleVisit);
  registry.add<SingleVisitTitle>("タイトル_アプリ本体_1404");
  registry.add<OpeningWindow>("オープニング本体_1495");
  registry.add<EndingScreen>("エンディング_メッセージ_1474", "");
}

}  // namespace mirabont
