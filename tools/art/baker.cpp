/*
 * Turns picture sources into WebP images trimmed to what is visible, with a cache on disk.
 * Baker::bake takes what it can from the cache, then shares the rest among worker threads, which
 * render and save them. render draws in two passes: a small probe finds the ink, and only that
 * part is drawn at full size, trimmed and encoded. Raster reports its boxes in the pixels of the
 * whole picture at its own scale, so a box from the probe needs only scaling to serve the second
 * pass.
 */
#include "art/baker.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <malloc.h>
#include <webp/encode.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <span>
#include <thread>

#include "art/files.h"

namespace mirabont::art {
namespace {

/// Part of every cache entry's name. Raise it when the same source would bake differently.
constexpr int kRecipe = 3;
constexpr float kQuality = 90;
// In pixels, for the padded box that the full-size pass draws. At four bytes a pixel this holds
// one raster to 64 MiB.
constexpr int kLargestSide = 4096;
/// A rough pass at this fraction of the size finds where the picture is at all.
constexpr double kProbeScale = 1.0 / 8;
// Two probe pixels in full-size pixels: 2 / (1/8) = 16. It leaves room for faint edges that the
// probe may have lost.
constexpr double kProbeMargin = 2 / kProbeScale;

/// The whole pixels that a rectangle touches, forgiving rounding errors.
Rect wholePixels(const Rect& r) {
  // A left edge at 2.995 becomes 3 rather than 2, and a right edge at 7.004 becomes 7 rather than
  // 8.
  constexpr double kSlack = 0.01;
  return Rect::between({std::floor(r.x + kSlack), std::floor(r.y + kSlack)},
                       {std::ceil(r.right() - kSlack), std::ceil(r.bottom() - kSlack)});
}

Rect scaled(const Rect& r, double factor) { return Matrix::scaling(factor, factor).map(r); }

/// Premultiplied ARGB pixels of one part of a picture.
class Raster {
 public:
  Raster(const std::string& content, double resolution, const Rect& pixels)
      : box_(pixels),
        width_(static_cast<int>(pixels.width)),
        height_(static_cast<int>(pixels.height)),
        argb_(static_cast<std::size_t>(width_) * height_) {
    // librsvg sizes its working surfaces by the viewport, so the viewport is exactly this part.
    const std::string document =
        fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" )svg"
                    R"svg(font-family="'M PLUS 1'" color-interpolation-filters="sRGB">)svg"
                    R"svg(<g transform="translate({} {}) scale({})">{}</g></svg>)svg",
                    width_, height_, -pixels.x, -pixels.y, resolution, content);
    const std::unique_ptr<RsvgHandle, void (*)(void*)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(),
                                  nullptr),
        g_object_unref);
    if (!svg) throw ArtError("librsvg could not read this");

    // Cairo draws straight into argb_, which starts out as zeros and so fully transparent. Rows of
    // four-byte pixels need no padding, hence the stride.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb_.data()),
                                            CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, pixels.width, pixels.height};
    const bool drawn = rsvg_handle_render_document(svg.get(), cairo, &viewport, nullptr);
    // Both are released before the result is looked at, so a failed drawing leaks nothing.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    if (!drawn) throw ArtError("librsvg could not draw this");
  }

  /// The box around all that is not transparent, in the same pixels as the whole.
  Rect ink() const {
    // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom
    // are exclusive, which leaves right at 0 only when nothing was drawn.
    int left = width_, right = 0, top = height_, bottom = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (argb_[y * width_ + x] == 0) continue;
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = y + 1;
      }
    }
    if (right == 0) return {};
    return Rect::between({box_.x + left, box_.y + top}, {box_.x + right, box_.y + bottom});
  }

  // The part must lie inside box_ on whole pixels, since it is used to index argb_ directly. The
  // picture counts as opaque until one pixel with less than full alpha is met.
  BakedPicture encode(const Rect& part) const {
    BakedPicture baked{.info = {static_cast<int>(part.width), static_cast<int>(part.height), true}};
    WebPPicture picture;
    WebPConfig config;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    if (!WebPPictureInit(&picture) || !WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, kQuality)) {
      throw ArtError("libwebp is of the wrong version");
    }
    config.method = 2;
    config.use_sharp_yuv = 1;

    std::vector<std::uint32_t> straight;
    straight.reserve(static_cast<std::size_t>(baked.info.width) * baked.info.height);
    for (int y = 0; y < baked.info.height; ++y) {
      // With box_ at (10, 20), a width of 100 and a part at (13, 22), the first row starts at 2 *
      // 100 + 3 = 203.
      const auto first = static_cast<std::size_t>((part.y - box_.y + y) * width_ + part.x - box_.x);
      for (const std::uint32_t pixel : std::span(argb_).subspan(first, baked.info.width)) {
        straight.push_back(unmultiplied(pixel));
        if (pixel >> 24 != 0xff) baked.info.opaque = false;
      }
    }
    picture.use_argb = 1;
    // The picture only borrows these pixels, so the vector has to outlive the encoding, and
    // WebPPictureFree leaves them alone.
    picture.argb = straight.data();
    picture.width = picture.argb_stride = baked.info.width;
    picture.height = baked.info.height;
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // A failure leaves webp empty, and the throw waits until the picture and the writer have been
    // freed.
    if (WebPEncode(&config, &picture)) baked.webp.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    if (baked.webp.empty()) throw ArtError("libwebp could not encode this");
    return baked;
  }

 private:
  static std::uint32_t unmultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 0xff) return pixel;
    std::uint32_t result = alpha << 24;
    // Divides each colour by alpha, rounding to nearest: a channel of 64 under alpha 128 gives (64
    // * 255 + 64) / 128 = 128. The cap keeps a channel larger than its alpha from spilling into
    // the next one.
    for (const int shift : {0, 8, 16}) {
      result |= std::min(0xffu, ((pixel >> shift & 0xff) * 0xff + alpha / 2) / alpha) << shift;
    }
    return result;
  }

  Rect box_;
  int width_, height_;
  std::vector<std::uint32_t> argb_;
};

BakedPicture render(const PictureSource& source, const SharedSvg& shared) {
  const std::string content = "<defs>" + shared.neededBy(source.svg) + "</defs>" + source.svg;
  const Rect window = wholePixels(scaled(source.window, source.resolution));
  const Raster probe(content, source.resolution * kProbeScale,
                     wholePixels(scaled(window, kProbeScale)));
  // A blank picture is a valid result with no WebP data. It is cached like the others, so it is
  // not drawn again.
  if (probe.ink().empty()) return {};
  // Probe ink from 10 to 20 becomes 80 to 160 at full size, and 64 to 176 with the margin, then is
  // cut to the window.
  const Rect around = scaled(probe.ink(), 1 / kProbeScale).grown(kProbeMargin).intersected(window);
  if (std::max(around.width, around.height) > kLargestSide) {
    throw ArtError("this picture is too large: give its clip a clip:crop or less clip:detail");
  }
  const Raster raster(content, source.resolution, around);
  if (raster.ink().empty()) return {};
  // A clear pixel all round lets the edges blend when the picture is scaled or turned.
  const Rect part = raster.ink().grown(1).intersected(around);
  BakedPicture baked = raster.encode(part);
  // Back from pixels to the source's units: at resolution 2, a part 100 pixels wide covers 50
  // units.
  baked.area = scaled(part, 1 / source.resolution);
  return baked;
}

// Stored as raw memory in front of the WebP data. A change to these fields needs a new kRecipe, or
// old entries would be read with the wrong layout.
struct CacheHeader {
  Rect area;
  PictureInfo info;
};

std::optional<BakedPicture> loadCached(const std::filesystem::path& file) {
  const auto bytes = readFile(file);
  CacheHeader header;
  // A file too short for the header counts as missing and is baked again.
  if (!bytes || bytes->size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes->data(), sizeof header);
  return BakedPicture{header.area, header.info, bytes->substr(sizeof header)};
}

void saveCached(const std::filesystem::path& file, const BakedPicture& baked) {
  const CacheHeader header{baked.area, baked.info};
  writeFile(file, std::string(reinterpret_cast<const char*>(&header), sizeof header) + baked.webp);
}

}  // namespace

Baker::Baker(const SharedSvg& shared, std::filesystem::path cache)
    : shared_(shared), cache_(std::move(cache)) {
  // librsvg takes a fresh surface for every filter and every translucent group. Keeping that memory
  // in the process saves the kernel from mapping and clearing it each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // Both settings hold for the whole process: blocks under 32 MiB come from the heap, and up to
  // 256 MiB of free memory is kept at its top.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

std::vector<BakedPicture> Baker::bake(const std::vector<PictureSource>& sources,
                                      const Progress& progress) const {
  const auto fileOf = [&](std::size_t i) {
    return cache_ / fmt::format("{}-{}", sources[i].key(), kRecipe);
  };
  std::vector<BakedPicture> baked(sources.size());
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (auto cached = loadCached(fileOf(i))) {
      baked[i] = std::move(*cached);
    } else {
      missing.push_back(i);
    }
  }

  // Each job number is handed out once, so workers write to different elements of baked without a
  // lock. The mutex guards done and also keeps calls to progress, which come from worker threads,
  // one at a time.
  std::atomic<std::size_t> next = 0;
  std::size_t done = 0;
  std::mutex reporting;
  const auto work = [&] {
    for (std::size_t job = next++; job < missing.size(); job = next++) {
      const std::size_t i = missing[job];
      // Another build that shares the cache may have got here first.
      auto cached = loadCached(fileOf(i));
      baked[i] = cached ? std::move(*cached)
                        : sources[i].location.blame([&] { return render(sources[i], shared_); });
      if (!cached) saveCached(fileOf(i), baked[i]);
      const std::scoped_lock lock(reporting);
      if (progress) progress(++done, missing.size());
    }
  };
  // hardware_concurrency may return 0 when it cannot tell, and there must be at least one worker.
  std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& worker : workers) worker = std::async(std::launch::async, work);
  // get() rethrows a worker's error here. The other futures then wait for their threads as the
  // vector is destroyed, before the locals those threads use are gone.
  for (auto& worker : workers) worker.get();
  return baked;
}

}  // namespace mirabont::art
