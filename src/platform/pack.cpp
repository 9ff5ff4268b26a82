/*
 * Writes and reads the art pack: a fixed header, an index holding the library and the extent of
 * each image, then the images end to end. `encode` builds it in memory. `open` checks the header,
 * the index's checksum and its references before it hands out a `Pack`, but leaves the images
 * unread. `image` and `findDamage` open the file again and check images as they read them. Writer
 * and Reader share the `fields` lists, which keeps both sides in step.
 */
#include "platform/pack.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace mirabont {
namespace {

// Numbers are copied as they lie in memory, in both directions.
static_assert(std::endian::native == std::endian::little, "packs are little-endian");

// "MIRAPK" and a two-digit version, which changes whenever a record does.
constexpr std::uint64_t kMagic = 0x32304b504152494d;  // "MIRAPK02"
// In little-endian order the top two bytes are the last two characters, the version digits.
constexpr std::uint64_t kVersionMask = 0xffff000000000000;

// Written as raw memory, so its layout is part of the file format.
struct Header {
  std::uint64_t magic = kMagic;
  std::uint64_t file_size = 0;
  Pack::Extent index;
};

/// A multiplicative hash taken a word at a time: it guards against damage, not against tampering.
std::uint64_t checksum(std::string_view bytes) {
  // Starting from the length tells apart inputs that differ only in trailing zeros: "a" with and
  // without a zero byte gives the same padded word, but starts from 2 or 1.
  std::uint64_t sum = bytes.size();
  for (std::size_t i = 0; i < bytes.size(); i += sizeof sum) {
    // Cleared each time, so that a short last piece is padded with zeros: 10 bytes make one full
    // word and one with 2 bytes.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, std::min(sizeof word, bytes.size() - i));
    sum = std::rotl((sum ^ word) * 0x9e3779b97f4a7c15, 29);
  }
  return sum;
}

// Lets one `fields` overload take both the const records of the Writer and the mutable ones of the
// Reader.
template <class T, class Base>
concept Like = std::is_same_v<std::remove_const_t<T>, Base>;

// Each record lists its fields once, for both the writer and the reader.
void fields(auto& io, Like<Element> auto& e) {
  // The order of the arguments is the order of the bytes in the file.
  io(e.kind, e.frames, e.area, e.shape, e.picture, e.symbol, e.name, e.poses);
}
void fields(auto& io, Like<Label> auto& l) { io(l.name, l.frame); }
void fields(auto& io, Like<Symbol> auto& s) {
  io(s.class_name, s.frame_count, s.playback, s.labels, s.stops, s.crop, s.elements);
}
void fields(auto& io, Like<PictureInfo> auto& p) { io(p.width, p.height, p.opaque); }
void fields(auto& io, Like<ArtLibrary> auto& l) { io(l.symbols, l.pictures, l.exports); }

template <class Io, class T>
concept Record = requires(Io& io, T& value) {
  fields(io, value);
};

class Writer {
 public:
  void operator()(const auto&... values) { (put(values), ...); }
  std::string bytes;

 private:
  template <class T>
  void put(const T& value) {
    // The form follows from the type: a record as its fields, a container as a 32-bit count and
    // its items, a pair as its halves, an optional as a flag and a value, anything else as raw
    // bytes. The string "abc" takes 4 + 3 bytes.
    if constexpr (Record<Writer, const T>) {
      fields(*this, value);
    } else if constexpr (requires { value.begin(); }) {
      put(static_cast<std::uint32_t>(value.size()));
      for (const auto& item : value) put(item);
    } else if constexpr (requires { value.first; }) {
      (*this)(value.first, value.second);
    } else if constexpr (requires { value.has_value(); }) {
      (*this)(value.has_value(), value.value_or(typename T::value_type{}));
    } else {
      static_assert(std::is_trivially_copyable_v<T>);
      bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  }
};

/// Reads what a Writer wrote. The checksum has vouched for the bytes by then.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  void operator()(auto&... values) { (get(values), ...); }
  // The index has to be consumed exactly: bytes left over count against it as much as missing
  // ones.
  bool usedUp() const { return !overrun_ && rest_.empty(); }

 private:
  template <class T>
  T next() {
    T value{};
    get(value);
    return value;
  }
  // Each item takes at least one byte, so a count above the bytes left cannot be genuine. Capping
  // it keeps a wrong count from asking for gigabytes; the reader then overruns and `usedUp` says
  // so.
  std::size_t nextCount() { return std::min<std::size_t>(next<std::uint32_t>(), rest_.size()); }

  template <class T>
  void get(T& value) {
    if constexpr (Record<Reader, T>) {
      fields(*this, value);
    } else if constexpr (requires { typename T::mapped_type; }) {
      // Tested before the other containers, since a map has `begin` but cannot be resized. The key
      // is read before its value, as the Writer put them.
      for (auto count = nextCount(); count > 0; --count) get(value[next<typename T::key_type>()]);
    } else if constexpr (requires { value.begin(); }) {
      value.resize(nextCount());
      for (auto& item : value) get(item);
    } else if constexpr (requires { value.has_value(); }) {
      const bool present = next<bool>();
      // Read even when absent, because the Writer puts a default value there; skipping it would
      // shift all that follows.
      const auto content = next<typename T::value_type>();
      if (present) value = content;
    } else if (rest_.size() < sizeof value) {
      // Nothing is consumed and the value stays as it was. The flag is never cleared, so reading
      // may run on to the end and be judged once.
      overrun_ = true;
    } else {
      std::memcpy(static_cast<void*>(&value), rest_.data(), sizeof value);
      rest_.remove_prefix(sizeof value);
    }
  }

  std::string_view rest_;
  bool overrun_ = false;
};

std::optional<std::string> readChecked(std::istream& in, std::uint64_t base,
                                       const Pack::Extent& extent) {
  // Allocated before anything is read, so the size must already be bounded: `open` compares the
  // index with the file size, and `referencesHold` does so for the images.
  std::string bytes(extent.size, '\0');
  in.seekg(static_cast<std::streamoff>(base + extent.offset));
  in.read(bytes.data(), std::ssize(bytes));
  if (!in || checksum(bytes) != extent.checksum) return std::nullopt;
  return bytes;
}

/// Whether every id and frame number in the library leads somewhere, and every image lies within
/// the file, so that nothing read from the pack can take the tree or a decoder out of bounds.
bool referencesHold(const ArtLibrary& library, const std::vector<Pack::Extent>& extents,
                    std::uint64_t images_size) {
  const auto within = [](auto id, std::size_t count) {
    return static_cast<std::size_t>(id) < count;
  };
  const auto element_holds = [&](const Element& element, int frame_count) {
    switch (element.kind) {
      case Element::Kind::Picture: return within(element.picture, library.pictures.size());
      case Element::Kind::HitArea: return true;
      case Element::Kind::Child:
        // One pose for a child that stands still, or one for every frame.
        return within(element.symbol, library.symbols.size()) &&
               (element.poses.size() == 1 ||
                element.poses.size() == static_cast<std::size_t>(frame_count));
    }
    // Reached when the kind read from the file is none of the three.
    return false;
  };

  for (const Symbol& symbol : library.symbols) {
    if (symbol.frame_count < 1 || symbol.frame_count > kMaxFrames) return false;
    for (const Label& label : symbol.labels) {
      if (label.frame < 1 || label.frame > symbol.frame_count) return false;
    }
    for (const Element& element : symbol.elements) {
      if (!element_holds(element, symbol.frame_count)) return false;
    }
  }
  for (const auto& [name, id] : library.exports) {
    if (!within(id, library.symbols.size())) return false;
  }
  // The extents run parallel to the pictures, as `image` uses a picture's id to index them.
  if (extents.size() != library.pictures.size()) return false;
  return std::ranges::all_of(extents, [&](const Pack::Extent& extent) {
    // Subtracting avoids the overflow that `offset + size` could bring, and the first test keeps
    // the difference from wrapping. With 100 bytes of images, offset 90 and size 20 fail, as 20 is
    // more than 10.
    return extent.offset <= images_size && extent.size <= images_size - extent.offset;
  });
}

Failure damaged(const std::filesystem::path& file) {
  return {fmt::format("the art pack {} is damaged; build the game again", file.string())};
}

/// A pack that cannot be opened, perhaps for want of a free file handle, is not thereby damaged.
Failure unreadable(const std::filesystem::path& file) {
  return {fmt::format("cannot read the art pack {}", file.string())};
}

}  // namespace

Result<Pack> Pack::open(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return unreadable(file);

  Header header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  // Comes before the test for damage, so that a pack differing only in its version digits gets its
  // own message.
  if (in && header.magic != kMagic && (header.magic & ~kVersionMask) == (kMagic & ~kVersionMask)) {
    return Failure{
        fmt::format("the art pack {} is from another version of the game; build the game again",
                    file.string())};
  }
  // The recorded file size exposes a pack that was cut short or added to.
  if (!in || header.magic != kMagic || header.file_size != size || header.index.size > size) {
    return damaged(file);
  }
  const auto index = readChecked(in, sizeof header, header.index);
  if (!index) return damaged(file);

  Pack pack;
  pack.file_ = file;
  // Image offsets count from the end of the index, so they do not depend on its length.
  pack.images_start_ = sizeof header + header.index.size;
  Reader reader(*index);
  reader(pack.library_, pack.extents_);
  // A matching checksum shows only that the bytes are as written; whether they make sense is
  // decided here.
  if (!reader.usedUp() ||
      !referencesHold(pack.library_, pack.extents_, size - pack.images_start_)) {
    return damaged(file);
  }
  return pack;
}

// Image i has to belong to picture i. The counts are not compared here, but `open` refuses a pack
// in which they differ.
std::string Pack::encode(const ArtLibrary& library, std::span<const std::string> images) {
  std::vector<Extent> extents;
  std::uint64_t images_size = 0;
  for (const auto& image : images) {
    // Sizes 10 and 20 give offsets 0 and 10, and a total of 30.
    extents.push_back({images_size, image.size(), checksum(image)});
    images_size += image.size();
  }
  Writer index;
  index(library, extents);

  Writer file;
  // The header can only be made once the index is complete, since it holds the index's length and
  // checksum.
  file(Header{.file_size = sizeof(Header) + index.bytes.size() + images_size,
              .index = {0, index.bytes.size(), checksum(index.bytes)}});
  file.bytes += index.bytes;
  for (const auto& image : images) file.bytes += image;
  return std::move(file.bytes);
}

Result<std::string> Pack::image(PictureId id) const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return unreadable(file_);
  // An id outside the pack throws from `at`. The checksum is compared on every call, so it also
  // catches an image altered since `open`.
  auto bytes = readChecked(in, images_start_, extents_.at(static_cast<std::size_t>(id)));
  if (!bytes) return damaged(file_);
  return std::move(*bytes);
}

std::optional<Failure> Pack::findDamage() const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return unreadable(file_);
  // Stops at the first bad image; no failure means that each one matched its checksum.
  for (const Extent& extent : extents_) {
    if (!readChecked(in, images_start_, extent)) return damaged(file_);
  }
  return std::nullopt;
}

}  // namespace mirabont
