#include "desktop/app_icon.h"

#include "desktop/renderer.h"
#include "desktop/report.h"
#include "platform/stage.h"

namespace mirabont {

Bitmap renderAppIcon(const Pack& pack) {
  constexpr char kClip[] = "AppIcon";
  Renderer renderer(pack, /*background=*/0);
  renderer.configure({128, 128}, 1);
  if (pack.library().exports.contains(kClip)) {
    ClipRegistry no_classes;
    no_classes.add<Clip>("AppIcon");
    Stage stage(pack.library(), no_classes, reportBreach);
    stage.open(kClip);
    renderer.render(stage.draws());
  }
  return renderer.frame().toBitmap();
}

}  // namespace mirabont
