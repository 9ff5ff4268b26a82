/*
 * Implements the element tree that holds the art, and its output as SVG. A node is built and
 * changed as a plain value, then given to seal(), which makes it shared and constant; a later
 * change takes a copy and a new seal(). Errors from Location::fail() are marked as placed, so an
 * enclosing blame() passes them on without adding a second location.
 */
#include "art/node.h"

#include <fmt/core.h>

#include <algorithm>

namespace mirabont::art {
namespace {

// Does for text and for attribute values alike, since writeOpening() puts the values in double
// quotes.
void writeEscaped(std::string_view text, std::string& out) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

void writeOpening(std::string_view tag, const Attributes& attributes, std::string& out) {
  out.append("<").append(tag);
  for (const auto& [name, value] : attributes) {
    if (isMarkup(name)) continue;
    out.append(" ").append(name).append("=\"");
    writeEscaped(value, out);
    out += '"';
  }
  out += '>';
}

}  // namespace

std::string Location::text() const { return fmt::format("{}:{}", file ? *file : "request", line); }

void Location::fail(const std::string& message) const {
  throw ArtError(fmt::format("{}: {}", text(), message), true);
}

const std::string* Node::find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attributes::value_type::first);
  return found == attributes.end() ? nullptr : &found->second;
}

// `absent` stands in only for a missing attribute. One that is present but empty gives "", which
// require() then rejects just like a missing one.
std::string Node::get(std::string_view name, std::string_view absent) const {
  const std::string* value = find(name);
  return value ? *value : std::string(absent);
}

std::string Node::require(std::string_view name) const {
  const std::string value = get(name);
  if (value.empty()) location.fail(fmt::format("<{}> needs {}", tag, name));
  return value;
}

void Node::set(std::string_view name, std::string value) {
  // Taking the old value out first keeps each name unique, and moves the attribute to the end of
  // the list. Pointers from an earlier find() may not survive this.
  take(name);
  attributes.emplace_back(name, std::move(value));
}

std::optional<std::string> Node::take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attributes::value_type::first);
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

bool Node::isClip() const {
  return has("clip:name") || has("clip:class") || has("clip:frames") || has("clip:crop");
}

NodePtr seal(Node node) {
  // This looks only at the flags of the direct children, so they must have been sealed before
  // their parent.
  node.dynamic = isMarkup(node.tag) ||
                 std::ranges::any_of(node.attributes, isMarkup, &Attributes::value_type::first) ||
                 std::ranges::any_of(node.children, &Node::dynamic);
  return std::make_shared<const Node>(std::move(node));
}

std::string openGroup(const Attributes& attributes) {
  std::string out;
  writeOpening("g", attributes, out);
  return out;
}

void writeSvg(const Node& node, std::string& out) {
  if (node.tag.empty()) return writeEscaped(node.text, out);
  writeOpening(node.tag, node.attributes, out);
  for (const NodePtr& child : node.children) writeSvg(*child, out);
  out.append("</").append(node.tag).append(">");
}

}  // namespace mirabont::art
