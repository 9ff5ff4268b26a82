#include "platform/store_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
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

/// Reads a document value by value: what cannot be read is left out, and its key noted.
class Decoder {
 public:
  std::vector<std::string> left_out;

  Record record(const Json& json, const std::string& where) {
    Record record;
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
      if (auto decoded = this->value(value)) {
        record.set(key, std::move(*decoded));
      } else {
        left_out.push_back(where + key);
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
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  const auto object = [&json](const char* key) {
    return json.is_object() && json.contains(key) && json.at(key).is_object();
  };
  if (!object("globals") || !object("slots")) return std::nullopt;
  Decoder decoder;
  DecodedStore decoded{.data{.globals = decoder.record(json.at("globals"), "globals.")}};
  for (const auto& [key, record] : json.at("slots").get_ref<const Json::object_t&>()) {
    if (record.is_object()) {
      decoded.data.slots[key] = decoder.record(record, "slots." + key + ".");
    } else {
      decoder.left_out.push_back("slots." + key);
    }
  }
  decoded.left_out = std::move(decoder.left_out);
  return decoded;
}

}  // namespace mirabont
