/*
 * Loads the art's SVG files into tables of top-level elements. load() lists the files and hands
 * each to add(), which parses the XML, has FileReader turn it into sealed nodes, and sorts the
 * children of the root element by their attributes. An id puts an element among the definitions,
 * whatever else it has; without one it must be a constant or an export. Mistakes in the XML or in
 * these elements throw with their file and line.
 */
#include "art/sources.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "art/files.h"

namespace mirabont::art {
namespace {

/// Turns one file's XML into nodes that know their lines.
class FileReader {
 public:
  // The nodes share the name, so their locations stay valid once the reader is gone. The line ends
  // are collected in ascending order, which the binary search in locate() depends on.
  FileReader(const std::string& name, const std::string& content)
      : name_(std::make_shared<const std::string>(name)) {
    for (auto at = content.find('\n'); at != content.npos; at = content.find('\n', at + 1)) {
      line_ends_.push_back(static_cast<std::ptrdiff_t>(at));
    }
  }

  Location locate(std::ptrdiff_t offset) const {
    const auto line = std::ranges::lower_bound(line_ends_, offset) - line_ends_.begin();
    return {name_, static_cast<int>(line) + 1};
  }

  NodePtr read(pugi::xml_node xml) const {
    Node node{.tag = xml.name(), .text = xml.value(), .location = locate(xml.offset_debug())};
    for (const auto attribute : xml.attributes()) {
      // pugixml lets a repeated attribute through, and Node::find() would then see only the first.
      if (node.has(attribute.name())) {
        node.location.fail(fmt::format("{} is given twice", attribute.name()));
      }
      node.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const auto child : xml.children()) node.children.push_back(read(child));
    return seal(std::move(node));
  }

 private:
  std::shared_ptr<const std::string> name_;
  std::vector<std::ptrdiff_t> line_ends_;
};

}  // namespace

Sources Sources::load(const std::filesystem::path& root) {
  // Directory iteration has no fixed order. The sorted set makes the lists, and the first mistake
  // reported, the same on every run.
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".svg") files.insert(entry.path());
  }
  Sources sources;
  for (const auto& file : files) {
    const auto content = readFile(file);
    if (!content) throw ArtError("cannot read " + file.string());
    // The first part of the relative path is the folder, however deep the file lies:
    // "kit/props/lamp.svg" belongs to "kit".
    sources.add(file.lexically_relative(root).begin()->string(), file.string(), *content);
  }
  return sources;
}

void Sources::add(const std::string& folder, const std::string& file_name,
                  const std::string& content) {
  const FileReader reader(file_name, content);
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(content.data(), content.size()); !parsed) {
    reader.locate(parsed.offset).fail(parsed.description());
  }
  const NodePtr svg = reader.read(document.document_element());
  // By default pugixml drops the white space between elements, so it makes no nodes here. Other
  // loose text has no id and fails below.
  for (const NodePtr& node : svg->children) {
    const Definition definition{folder, node};
    if (const std::string* id = node->find("id")) {
      const auto [first, fresh] = definitions.emplace(folder + "/" + *id, definition);
      if (!fresh) {
        node->location.fail(fmt::format("\"{}\" is already defined at {}", *id,
                                        first->second.node->location.text()));
      }
    } else if (node->tag == "clip:let") {
      constants.push_back(definition);
    } else if (node->has("clip:class")) {
      exports.push_back(definition);
    } else {
      node->location.fail("a top-level element needs an id or a clip:class");
    }
  }
}

const Definition* Sources::find(const std::string& folder, const std::string& id) const {
  // From the folder "cave", "lamp" means "cave/lamp", while "kit/lamp" is used as it is. Nothing
  // falls back to kKit here.
  const auto found = definitions.find(id.find('/') == id.npos ? folder + "/" + id : id);
  return found == definitions.end() ? nullptr : &found->second;
}

}  // namespace mirabont::art
