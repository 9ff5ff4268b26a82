#include "platform/store_json.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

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

int decodeNumber(const Json& json) {
  using Limits = std::numeric_limits<int>;
  if (!json.is_number_integer() || json.get<double>() < Limits::min() ||
      json.get<double>() > Limits::max()) {
    throw std::range_error("not an int");
  }
  return json.get<int>();
}

StoreValue decodeValue(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number()) return decodeNumber(json);
  if (json.contains(kTexts)) return json.at(kTexts).get<std::vector<std::string>>();
  std::vector<int> numbers;
  for (const Json& item : json.at(kNumbers).get_ref<const Json::array_t&>()) {
    numbers.push_back(decodeNumber(item));
  }
  return numbers;
}

Record decodeRecord(const Json& json) {
  Record record;
  for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
    record.set(key, decodeValue(value));
  }
  return record;
}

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

std::optional<StoreData> decodeStore(std::string_view text) {
  try {
    const Json json = Json::parse(text);
    StoreData data{.globals = decodeRecord(json.at("globals"))};
    for (const auto& [key, record] : json.at("slots").get_ref<const Json::object_t&>()) {
      data.slots[key] = decodeRecord(record);
    }
    return data;
  } catch (const Json::exception&) {
    return std::nullopt;
  } catch (const std::range_error&) {
    return std::nullopt;
  }
}

}  // namespace mirabont
