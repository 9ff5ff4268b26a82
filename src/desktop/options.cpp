/*
 * Turns the command line and the user's environment into the desktop's options. The defaults are
 * worked out first, the parser then overwrites those that were given, and only after that are the
 * size and the save folder checked. A default therefore passes the same checks as a typed value,
 * and a failure comes back as text for the caller to show.
 */
#include "desktop/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>

#include "desktop/sdl.h"

namespace mirabont {
namespace {

namespace fs = std::filesystem;

constexpr int kLeastSide = 120;
constexpr int kGreatestSide = 8192;

std::optional<double> parseSide(std::string_view text) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
  // The error code needs no test of its own: on no digits or an overflow, from_chars leaves side
  // at 0, which is below the least. The test of the end refuses trailing text, so "540px" fails
  // though 540 was read.
  if (end != text.end() || side < kLeastSide || side > kGreatestSide) return std::nullopt;
  return side;
}

std::optional<Size> parseSize(std::string_view text) {
  const auto cross = text.find('x');
  if (cross == text.npos) return std::nullopt;
  const auto width = parseSide(text.substr(0, cross));
  const auto height = parseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}

/// The game's folder in one of the user's standard folders; empty for a user who has no home.
fs::path userFolder(const char* variable, const char* below_home) {
  // A relative or empty value is passed over for the home folder. With XDG_DATA_HOME=/data the
  // result is /data/mirabont, and without it $HOME/.local/share/mirabont.
  if (const char* set = std::getenv(variable); set && *set == '/')
    return fs::path(set) / "mirabont";
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) / below_home / "mirabont" : fs::path();
}

std::optional<fs::path> usersSettingsFile() {
  const fs::path folder = userFolder("XDG_CONFIG_HOME", ".config");
  const fs::path file = folder / "settings.json";
  if (std::error_code ignored; folder.empty() || !fs::exists(file, ignored)) return std::nullopt;
  return file;
}

fs::path besideExecutable() {
  // SDL allocates this string, so SDL_free must release it. When SDL cannot tell the folder, the
  // current one stands in.
  const SdlPtr<char, SDL_free> folder(SDL_GetBasePath());
  return folder ? folder.get() : ".";
}

}  // namespace

Result<Options> parseOptions(int argc, const char* const* argv) {
  Options options{.resources = besideExecutable() / "data"};
  std::string size = fmt::format("{:.0f}x{:.0f}", options.screen.width, options.screen.height);
  std::string store_folder = userFolder("XDG_DATA_HOME", ".local/share");
  std::string settings_file;

  CLI::App app("Mirabont: six rooms to escape from.", "mirabont");
  app.add_option("--size", size,
                 "The screen in pixels (default " + size +
                     "). Its shape chooses the layout:\ntall as 540x1080, medium as 540x960, short "
                     "as 600x800.\nThe window shrinks to fit the desktop.")
      ->type_name("WxH");
  app.add_option("--data-dir", store_folder, "Keep the saves here, not in ~/.local/share/mirabont")
      ->type_name("DIR");
  const auto* config = app.add_option("--config", settings_file,
                                      "Read these settings, not ~/.config/mirabont/settings.json")
                           ->type_name("FILE");
  // Given no value, an option would take the next one, "--size --config FILE" would then blame
  // FILE, and the option that lacks its value must be named instead.
  for (int i = 1; i < argc; ++i) {
    const CLI::Option* option = app.get_option_no_throw(argv[i]);
    const bool has_value = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--");
    if (option && option->get_items_expected_min() > 0 && !has_value) {
      return Failure{
          fmt::format("{} takes a value, {} (see --help)", argv[i], option->get_type_name())};
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The help request derives from ParseError, so it must be caught first or it would be returned
    // as a failure.
    return Options{.help = app.help()};
  } catch (const CLI::ParseError& error) {
    return Failure{fmt::format("{} (see --help)", error.what())};
  }

  const auto screen = parseSize(size);
  if (!screen) {
    return Failure{fmt::format("--size takes WxH, each from {} to {}, not \"{}\"", kLeastSide,
                               kGreatestSide, size)};
  }
  if (store_folder.empty()) return Failure{"there is no folder for the saves: give --data-dir"};
  options.screen = *screen;
  options.store_folder = store_folder;
  // A file named with --config is passed on even if it does not exist, while a missing default
  // file just means no file.
  options.settings_file = *config ? std::optional<fs::path>(settings_file) : usersSettingsFile();
  return options;
}

}  // namespace mirabont
