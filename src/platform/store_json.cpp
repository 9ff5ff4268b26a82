#include "platform/store_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

namespace mirabont {
namespace {

using Json = nlohmann::json;

// A list is wrapped in an object that names its type, so that an empty one keeps its type too.
constexpr char kNumbers[] = "numbers";
constexpr char kTexts[] = "texts";

struct ValueEncoder {
  Json operator()(const auto& scalar) const { return scalar; }
  Json operator()(const std::vector<int>& list) const { return {{kNumbers, list}}; }
  Json operator()(const std::vector<std::string>& list) const { return {{kTexts, list}}; }
};

Json encodeRecord(const Record& record) {
  Json json = Json::object();
  for (const auto& [key, value] : record.values) json[key] = std::visit(ValueEncoder{}, value);
  return json;
}

/// Whether a value is of the kind that the game keeps under a key.
using KindTest = bool (*)(const StoreValue&);

template <class T>
bool holds(const StoreValue& value) {
  return std::holds_alternative<T>(value);
}

/// The kind of a global key, where the game keeps one there; any, for others.
KindTest globalKind(std::string_view key) {
  static constexpr std::pair<std::string_view, KindTest> kKinds[] = {
      {"consent_personalized", holds<int>},
      {"language_code", holds<std::string>},
      {"clear_data_array", holds<std::string>},
      {"music_mute", holds<bool>},
      {"sound_mute", holds<bool>}};
  for (const auto& [name, kind] : kKinds) {
    if (key == name) return kind;
  }
  return nullptr;
}

/// The same in an episode's slot: its record and the wrapper's keys. Locks and flags are named
/// by their endings.
KindTest slotKind(std::string_view key) {
  static constexpr std::pair<std::string_view, KindTest> kKinds[] = {
      {"load_flag", holds<bool>},
      {"now_room_number", holds<int>},
      {"item_array", holds<std::vector<std::string>>},
      {"hint_view_number", holds<int>},
      {"info_checked", holds<bool>},
      {"hall_door_lock", holds<bool>}};
  for (const auto& [name, kind] : kKinds) {
    if (key == name) return kind;
  }
  if (key.ends_with("_pass_lock") || key.ends_with("_flag")) return holds<bool>;
  if (key.ends_with("_array")) return holds<std::vector<int>>;
  return nullptr;
}

/// Reads a document value by value: what cannot be read is left out, and its key noted.
class Decoder {
 public:
  std::vector<std::string> left_out;

  Record record(const Json& json, const std::string& where, KindTest (*kind_of)(std::string_view)) {
    Record record;
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
      auto decoded = this->value(value);
      const KindTest kind = kind_of(key);
      if (!decoded) {
        left_out.push_back(where + key + " could not be read, and was left out");
      } else if (kind && !kind(*decoded)) {
        left_out.push_back(where + key + " is not of the kind kept there, and was left out");
      } else {
        record.set(key, std::move(*decoded));
      }
    }
    return record;
  }

 private:
  /// An integer, or a fraction cut toward zero, within the range of an int.
  static std::optional<int> number(const Json& json) {
    using Limits = std::numeric_limits<int>;
    if (json.is_number_integer()) {
      if (json.is_number_unsigned() && json.get<std::uint64_t>() > Limits::max()) return {};
      const auto whole = json.get<std::int64_t>();
      if (whole < Limits::min() || whole > Limits::max()) return {};
      return static_cast<int>(whole);
    }
    if (!json.is_number_float()) return {};
    const double cut = std::trunc(json.get<double>());
    if (!(cut >= Limits::min() && cut <= Limits::max())) return {};
    return static_cast<int>(cut);
  }

  template <class Item>
  static std::optional<StoreValue> list(const Json& json) {
    if (!json.is_array()) return {};
    std::vector<Item> items;
    for (const Json& entry : json) {
      if constexpr (std::is_same_v<Item, int>) {
        const auto item = number(entry);
        if (!item) return {};
        items.push_back(*item);
      } else {
        if (!entry.is_string()) return {};
        items.push_back(entry.get<std::string>());
      }
    }
    return items;
  }

  static std::optional<StoreValue> value(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number()) {
      if (const auto whole = number(json)) return *whole;
      return {};
    }
    if (!json.is_object() || json.size() != 1) return {};
    if (json.contains(kNumbers)) return list<int>(json.at(kNumbers));
    if (json.contains(kTexts)) return list<std::string>(json.at(kTexts));
    return {};
  }
};

/// The text with every number that a double cannot hold written as null, which is then left out
/// as any value that cannot be read is: the JSON library would refuse the whole text for it.
std::string withoutVastNumbers(std::string_view text) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string written;
  std::size_t copied = 0;
  bool in_text = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (in_text) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        in_text = false;
      }
      continue;
    }
    if (c == '"') in_text = true;
    if (c != '-' && !is_digit(c)) continue;
    std::size_t end = at;
    while (end < text.size() &&
           (is_digit(text[end]) || std::string_view("+-.eE").find(text[end]) != text.npos)) {
      ++end;
    }
    double ignored = 0;
    if (std::from_chars(text.data() + at, text.data() + end, ignored).ec ==
        std::errc::result_out_of_range) {
      written.append(text.substr(copied, at - copied)).append("null");
      copied = end;
    }
    at = end - 1;
  }
  if (copied == 0) return std::string(text);
  return written.append(text.substr(copied));
}

/// Notes every key given a second time in one object, and has the parser leave that copy out,
/// so that the first one stands.
class Doubles {
 public:
  std::vector<std::string> named;

  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    const auto level = static_cast<std::size_t>(depth);
    if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
      levels_.resize(level + 2);
      levels_[level + 1] = {};
    } else if (event == Json::parse_event_t::key && level < levels_.size()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      levels_[level].name = key;
      if (!levels_[level].keys.insert(key).second) {
        std::string where;
        for (std::size_t i = 1; i <= level; ++i) {
          if (!levels_[i].name.empty()) where += (where.empty() ? "" : ".") + levels_[i].name;
        }
        if (std::ranges::find(named, where) == named.end()) named.push_back(where);
        return false;
      }
    }
    return true;
  }

 private:
  struct Level {
    std::set<std::string, std::less<>> keys;
    std::string name;
  };
  std::vector<Level> levels_;
};

}  // namespace

std::optional<std::string> encodeStore(const StoreData& data) {
  Json json{{"globals", encodeRecord(data.globals)}, {"slots", Json::object()}};
  for (const auto& [key, record] : data.slots) json["slots"][key] = encodeRecord(record);
  try {
    return json.dump(1) + '\n';
  } catch (const Json::type_error&) {
    return std::nullopt;
  }
}

std::optional<DecodedStore> decodeStore(std::string_view text) {
  Doubles doubles;
  const Json json = Json::parse(
      withoutVastNumbers(text),
      [&doubles](int depth, Json::parse_event_t event, Json& parsed) {
        return doubles(depth, event, parsed);
      },
      /*allow_exceptions=*/false);
  const auto object = [&json](const char* key) {
    return json.is_object() && json.contains(key) && json.at(key).is_object();
  };
  if (!object("globals") || !object("slots")) return std::nullopt;
  Decoder decoder;
  for (const std::string& key : doubles.named) {
    decoder.left_out.push_back(key + " was given again, and that copy was left out");
  }
  DecodedStore decoded{
      .data{.globals = decoder.record(json.at("globals"), "globals.", globalKind)}};
  for (const auto& [key, record] : json.at("slots").get_ref<const Json::object_t&>()) {
    if (record.is_object()) {
      decoded.data.slots[key] = decoder.record(record, "slots." + key + ".", slotKind);
    } else {
      decoder.left_out.push_back("slots." + key + " could not be read, and was left out");
    }
  }
  decoded.left_out = std::move(decoder.left_out);
  return decoded;
}

}  // namespace mirabont
