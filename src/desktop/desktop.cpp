#include "desktop/desktop.h"

#include "desktop/app_icon.h"
#include "desktop/report.h"
#include "desktop/settings_file.h"

namespace mirabont {

Result<std::unique_ptr<Desktop>> Desktop::open(const Options& options) {
  Result<Settings> settings = defaultSettings(options.resources / "site");
  if (options.settings_file) settings = readSettings(*options.settings_file, *settings);
  if (!settings) return Failure{settings.error()};

  auto pack = Pack::open(options.resources / "art.pack");
  if (!pack) return Failure{pack.error()};
  if (auto damage = pack->findDamage()) return *damage;

  auto store = FileStore::open(options.store_folder);
  if (!store) return Failure{store.error()};

  auto window = Window::open(options.screen, renderAppIcon(*pack));
  if (!window) return Failure{window.error()};

  return std::unique_ptr<Desktop>(new Desktop(options, std::move(*settings), std::move(*pack),
                                              std::move(*store), std::move(*window)));
}

Desktop::Desktop(const Options& options, Settings settings, Pack pack,
                 std::unique_ptr<FileStore> store, std::unique_ptr<Window> window)
    : settings_(std::move(settings)),
      pack_(std::move(pack)),
      store_(std::move(store)),
      window_(std::move(window)),
      device_(options.screen),
      audio_(options.resources),
      adverts_(pack_.library(), settings_, device_, *store_, reportBreach) {}

std::unique_ptr<Host> Desktop::host(Stage& stage) {
  auto host = std::make_unique<Host>(pack_, *window_, device_, stage);
  host->addService([this] { http_.poll(); });
  host->addService([this] { web_view_.poll(); });
  host->addService([this] { adverts_.poll(); });
  host->addLayer(web_view_);
  advert_layer_.place(adverts_.stageToScreen());
  host->addLayer(advert_layer_);
  return host;
}

}  // namespace mirabont
