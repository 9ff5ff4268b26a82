#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/scripted_services.h"

namespace mirabont {

/// A device whose clock, screen, language and lifecycle are in the test's hands.
class HeadlessDevice : public Device {
 public:
  Size screenSize() const override { return screen; }
  void setLayout(Size design_size, Alignment placing) override {
    design = design_size;
    alignment = placing;
  }
  std::int64_t now() const override { return clock_ms; }
  std::string systemLanguage() const override { return language; }
  void onActiveChanged(std::function<void(bool)> handler) override {
    on_active_changed_ = std::move(handler);
  }
  void openInBrowser(const std::string& url) override { opened_urls.push_back(url); }
  void quit() override { has_quit = true; }
  void onQuitAsked(std::function<bool()> stays) override { stays_ = std::move(stays); }
  /// As a window closed: the game quits unless it stays. Call it inside Stage::deliver().
  void askToQuit() { has_quit = !stays_ || !stays_(); }

  /// Goes to the background, or comes back. Call it inside Stage::deliver(), as a host does.
  void setActive(bool active);

  // What a test sets.
  Size screen{1080, 1920};
  std::string language = "en";
  std::int64_t clock_ms = 1'700'000'000'000;

  // What the game did.
  Size design;
  Alignment alignment = Alignment::Centre;
  std::vector<std::string> opened_urls;
  bool has_quit = false;

 private:
  std::function<void(bool)> on_active_changed_;
  std::function<bool()> stays_;
  bool active_ = true;
};

/// Makes no sound, and remembers all that it was asked to play. Nothing ends by itself.
class RecordingAudio : public Audio {
 public:
  struct Sound {
    std::string name;  ///< The effect's id, or the music's file.
    bool music = false;
    Channel channel = Channel::None;
    double volume = 1;
    int loops = 1;
    bool stopped = false;
  };

  Channel playEffect(std::string_view id, double volume) override;
  bool hasMusic(std::string_view /*file*/) const override { return music_present; }
  Channel playMusic(std::string_view file, int loops, double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  void stopAll() override;

  /// The ids of the effects played since the last call, in order.
  std::vector<std::string> takeEffects();
  /// The music that has been started and not stopped, oldest first.
  std::vector<Sound> playingMusic() const;

  bool music_present = true;
  std::vector<Sound> sounds;  ///< Oldest first.

 private:
  Channel record(Sound sound);

  std::uint64_t last_channel_ = 0;
  std::vector<std::string> untaken_effects_;
};

/// A store whose disk is a second copy in memory.
class MemoryStore : public Store {
 public:
  [[nodiscard]] bool flush() override;

  /// Forgets whatever was not flushed, as a new run of the game would.
  void reload() { data_ = disk; }

  StoreData disk;
  int flush_count = 0;  ///< Failed flushes count too.
  bool failing = false;
};

/// A whole platform that needs no screen, sound device, disk or clock.
struct Headless {
  Headless() = default;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  Settings settings{.site = "https://site.example"};
  HeadlessDevice device;
  RecordingAudio audio;
  MemoryStore store;
  ScriptedAdverts adverts;
  SilentHttp http;
  ScriptedWebView web_view;
  Platform platform{settings, device, audio, store, adverts, http, web_view};
};

}  // namespace mirabont
