/*
 * Expands written markup recursively into the core form. expandChildren handles lets,
 * expandRepeated loops, and expandOnce conditions, attributes and the choice between slot, use and
 * plain element; an element is finished after its children, so the tree is reduced from the leaves
 * up. Names are found through a chain of Scope objects that live on the call stack and must
 * outlast the scopes inside them. References lead to instantiate, which caches results and may be
 * entered again from within itself. Shared groups and paints are collected in the SharedSvg given
 * to the constructor.
 */
#include "art/expander.h"

#include <fmt/core.h>

#include <algorithm>

#include "art/expression.h"
#include "art/shorthands.h"
#include "art/still.h"
#include "art/svg_check.h"
#include "art/values.h"

namespace mirabont::art {
namespace {

constexpr int kDeepestUse = 64;

bool isTemplate(const Node& node) { return node.tag == "clip:template"; }
bool isParameter(std::string_view name) { return name != "id" && !isMarkup(name); }

bool isPlacing(std::string_view name) {
  return name == "x" || name == "y" || name == "scale" || name == "rotate" || name == "transform";
}

/// "1..12", or a list.
std::vector<std::string> loopItems(std::string_view text) {
  // Counts up by one from the first number, so "0.5..3" gives 0.5, 1.5 and 2.5, and "3..1" gives
  // nothing.
  const auto dots = text.find("..");
  if (dots == text.npos) return listItems(text);
  std::vector<std::string> items;
  const double last = toNumber(text.substr(dots + 2));
  for (double i = toNumber(text.substr(0, dots)); i <= last; ++i) items.push_back(numberText(i));
  return items;
}

/// Words divided by blanks; one in single quotes may hold blanks.
std::vector<std::string> quotedWords(std::string_view text) {
  std::vector<std::string> words;
  for (text = trimmed(text); !text.empty(); text = trimmed(text)) {
    const bool quoted = text.front() == '\'';
    if (quoted) text.remove_prefix(1);
    // Without a closing mark or blank, find gives npos, which min turns into the end of the text.
    // "lit 'a b' c" gives lit, a b and c.
    const auto end = std::min(text.find(quoted ? '\'' : ' '), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

}  // namespace

/// The names in force at one place of the markup.
class Expander::Scope : public Names {
 public:
  Scope(const Expander& expander, std::string folder)
      : folder(std::move(folder)), expander_(&expander) {}

  const std::string* variable(const std::string& name) const override {
    for (const Scope* scope = this; scope; scope = scope->outer_) {
      if (const auto found = scope->variables.find(name); found != scope->variables.end()) {
        return &found->second;
      }
    }
    // Variables win over constants, and the folder's own constants over the kit's. The bare name
    // comes last and finds a constant of another folder when it is already written as
    // "folder/name", since that is how the keys look.
    const Variables& constants = expander_->constants_;
    for (const std::string& key : {folder + "/" + name, kKit + "/" + name, name}) {
      if (const auto found = constants.find(key); found != constants.end()) return &found->second;
    }
    return nullptr;
  }

  bool definitionExists(const std::string& reference) const override {
    return findDefinition(reference, true) != nullptr;
  }

  /// Looks in the element's own folder, then in the kit. A reference that was put together from
  /// parameters may also mean something of the folders that used this template.
  const Definition* findDefinition(const std::string& id, bool computed) const {
    std::vector<std::string> folders{folder};
    if (computed) folders.insert(folders.end(), callers.rbegin(), callers.rend());
    // The kit is taken out wherever it stands and put last. For a kit template with a computed
    // reference and the callers a and b, the order is b, a, kit, so a caller's definition wins
    // over the kit's own.
    std::erase(folders, kKit);
    folders.push_back(kKit);
    for (const auto& candidate : folders) {
      if (const Definition* found = expander_->sources_.find(candidate, id)) return found;
    }
    return nullptr;
  }

  const Definition& definition(const std::string& id, bool computed) const {
    if (const Definition* found = findDefinition(id, computed)) return *found;
    throw ArtError(fmt::format("unknown reference \"{}\"", id));
  }

  /// A scope for more variables; it must not outlive this one.
  Scope inner() const {
    Scope scope(*expander_, folder);
    scope.outer_ = this;
    scope.callers = callers;
    scope.use = use;
    scope.use_scope = use_scope;
    return scope;
  }

  std::string folder;
  std::vector<std::string> callers;  ///< The other folders on the way here, outermost first.
  Variables variables;
  const Node* use = nullptr;  ///< The <use> whose children fill the slots, and where it stands.
  const Scope* use_scope = nullptr;

 private:
  const Expander* expander_;
  const Scope* outer_ = nullptr;
};

Expander::Expander(const Sources& sources, SharedSvg& shared) : sources_(sources), shared_(shared) {
  // The kit's constants go first so that the others can build on them; within each part the
  // written order stays, and a constant sees those before it. Values are interpolated but not
  // resolved, so a url(#…) in one becomes a shared id only where an attribute uses it.
  auto lets = sources.constants;
  std::ranges::stable_partition(lets, [](const Definition& let) { return let.folder == kKit; });
  for (const auto& [folder, let] : lets) {
    for (const auto& [name, value] : let->attributes) {
      const auto text =
          let->location.blame([&] { return interpolate(value, Scope(*this, folder)); });
      if (!constants_.emplace(folder + "/" + name, text).second) {
        let->location.fail(fmt::format("the constant \"{}\" is already defined", name));
      }
    }
  }
}

NodePtr Expander::expand(const Definition& definition) {
  Node group{.tag = "g", .location = definition.node->location};
  expandRepeated(*definition.node, Scope(*this, definition.folder), group.children);
  adoptOnlyClip(group);
  return finish(std::move(group));
}

void Expander::expandChildren(const Nodes& nodes, Scope scope, Nodes& out) {
  for (const NodePtr& node : nodes) {
    if (node->tag != "clip:let") {
      expandRepeated(*node, scope, out);
      continue;
    }
    for (const auto& [name, value] : node->attributes) {
      // The scope is this call's own copy, so a let reaches the siblings after it and their
      // children, but nothing outside the parent. Within one let, later attributes see earlier
      // ones.
      scope.variables[name] = node->location.blame([&] { return resolve(value, scope); });
    }
  }
}

void Expander::expandRepeated(const Node& node, const Scope& scope, Nodes& out) {
  node.location.blame([&] {
    const std::string* loop = node.find("clip:for");
    if (!loop) return expandOnce(node, scope, out);
    const auto in = loop->find(" in ");
    const auto names = split(loop->substr(0, in), ",");
    if (in == loop->npos || names.empty()) throw ArtError("clip:for reads \"i in 1..4\"");
    Scope round = scope.inner();
    int index = 0;
    // The list is worked out once, in the outer scope. "n,i in 5..6" runs with n=5, i=1 and then
    // n=6, i=2; a clip:if on the same element is tested in each round.
    for (auto& item : loopItems(interpolate(loop->substr(in + 4), scope))) {
      round.variables[names[0]] = std::move(item);
      if (names.size() > 1) round.variables[names[1]] = std::to_string(++index);
      expandOnce(node, round, out);
    }
  });
}

void Expander::expandOnce(const Node& written, const Scope& scope, Nodes& out) {
  if (written.tag.empty()) return out.push_back(seal({.text = interpolate(written.text, scope)}));
  if (const std::string* condition = written.find("clip:if")) {
    if (!isTrue(evaluate(*condition, scope))) return;
  }
  if (written.tag == "clip:slot") return expandSlot(written, scope, out);

  Node node{.tag = written.tag, .location = written.location};
  for (const auto& [name, value] : written.attributes) {
    if (name == "id") throw ArtError("only top-level elements have an id");
    if (name == "clip:for" || name == "clip:if" || name == "clip:slot") continue;
    node.attributes.emplace_back(name, resolve(value, scope));
  }
  if (node.tag == "use") return expandUse(written, std::move(node), scope, out);

  expandChildren(written.children, scope.inner(), node.children);
  const bool bare_group = node.tag == "g" && node.attributes.empty();
  if (bare_group && std::ranges::any_of(node.children, isFrame)) {
    // A group that only repeats or guards some frames leaves them to the clip around it.
    out.insert(out.end(), node.children.begin(), node.children.end());
  } else {
    out.push_back(finish(std::move(node)));
  }
}

void Expander::expandSlot(const Node& slot, const Scope& scope, Nodes& out) {
  Nodes given;
  if (scope.use) {
    std::ranges::copy_if(scope.use->children, std::back_inserter(given), [&](const NodePtr& child) {
      return child->get("clip:slot") == slot.get("name");
    });
  }
  if (given.empty()) return expandChildren(slot.children, scope.inner(), out);
  // Given children belong to the place where the use stands: names mean what they mean there, and
  // a slot among them is filled by that place's own use. The slot's fallback above is expanded in
  // the template's scope instead.
  expandChildren(given, scope.use_scope->inner(), out);
}

void Expander::expandUse(const Node& written, Node use, const Scope& scope, Nodes& out) {
  std::string id = use.require("href");
  use.take("href");
  if (id.starts_with('#')) id.erase(0, 1);
  const Definition& definition = scope.definition(id, written.get("href").find('{') != id.npos);

  Variables arguments;
  if (isTemplate(*definition.node)) {
    for (const auto& [name, fallback] : definition.node->attributes) {
      if (!isParameter(name)) continue;
      // Taking the arguments out of the use leaves the attributes meant for the group, such as x,
      // which later override the definition's own.
      if (auto value = use.take(name)) arguments[name] = std::move(*value);
    }
  }
  Node group = instantiate(definition, arguments, scope, &written);
  if (group.attributes.empty() && use.attributes.empty()) {
    out.insert(out.end(), group.children.begin(), group.children.end());
    return;
  }
  group.location = use.location;
  for (auto& [name, value] : use.attributes) group.set(name, std::move(value));
  // Set after instantiate, because uses inside the definition may set and consume it themselves;
  // finish takes it up right below.
  if (group.has("clip:still")) still_view_ = definition.folder + "/" + definition.node->get("id");
  out.push_back(finish(std::move(group)));
}

/// The definition's content in an unfinished group that has `clip:` attributes only.
Node Expander::instantiate(const Definition& definition, const Variables& arguments,
                           const Scope& caller, const Node* use) {
  const Node& written = *definition.node;
  Scope scope(*this, definition.folder);
  scope.callers = caller.callers;
  // Moves the caller's folder to the nearest place without a duplicate: callers a, b and a caller
  // in a give b, a.
  std::erase(scope.callers, caller.folder);
  scope.callers.push_back(caller.folder);
  scope.use = use;
  scope.use_scope = &caller;

  // A use with children depends on the scope they are expanded in, which the key below does not
  // express, so its result is neither looked up nor stored. The callers' folders are part of the
  // key because computed references search them.
  const bool repeatable = !use || use->children.empty();
  std::string inputs = definition.folder + "/" + written.get("id");
  for (const auto& folder : scope.callers) inputs += "\n" + folder;
  for (const auto& [name, value] : arguments) inputs += "\n" + name + "=" + value;
  if (const auto known = instances_.find(inputs); repeatable && known != instances_.end()) {
    return known->second;
  }

  // A definition still being expanded is not in the cache yet, so one that refers to itself comes
  // back here until the limit of 64 is passed.
  if (++depth_ > kDeepestUse) throw ArtError("this uses itself without end");
  Node group{.tag = "g", .location = written.location};
  try {
    if (isTemplate(written)) {
      for (const auto& [name, value] : written.attributes) {
        if (!isParameter(name)) continue;
        // expandUse would take such a name off the use as an argument, and the group would lose
        // its placement.
        if (isPlacing(name))
          written.location.fail(name + " places a <use>, so it cannot be a parameter");
        const auto given = arguments.find(name);
        // A default is worked out after the parameters written before it and may use them.
        scope.variables[name] = given != arguments.end() ? given->second : resolve(value, scope);
      }
      // A second pass, so that these attributes can use any parameter, wherever it is written.
      for (const auto& [name, value] : written.attributes) {
        if (isMarkup(name)) group.set(name, resolve(value, scope));
      }
      expandChildren(written.children, scope.inner(), group.children);
    } else {
      if (!repeatable) throw ArtError("only a template can be given children");
      Node anonymous = written;
      anonymous.take("id");
      anonymous.location.blame([&] {
        // The frames of a definition are its own, even where the group would have no attributes.
        if (anonymous.tag == "g" && anonymous.attributes.empty()) anonymous.set("opacity", "1");
        expandOnce(anonymous, scope, group.children);
      });
    }
  } catch (const ArtError& error) {
    // depth_ is not lowered when an error passes through, so it still tells how deep the error
    // arose. Beyond 64 / 4 = 16 levels no "used at" lines are added, which keeps an endless use
    // from printing one for each level.
    if (!error.placed || !use || depth_ > kDeepestUse / 4) throw;
    throw ArtError(fmt::format("{}\n  used at {}", error.what(), use->location.text()), true);
  }
  --depth_;

  adoptOnlyClip(group);
  if (use)
    std::ranges::transform(group.children, group.children.begin(),
                           [this](const NodePtr& child) { return share(child); });
  if (repeatable) instances_.emplace(inputs, group);
  return group;
}

/// Works out an attribute's expressions, and points a url(#…) at the shared element.
std::string Expander::resolve(std::string_view value, const Scope& scope) {
  std::string text = interpolate(value, scope);
  constexpr std::string_view kOpening = "url(#";
  if (!text.starts_with(kOpening) || !text.ends_with(')')) return text;
  const auto reference = text.substr(kOpening.size(), text.size() - kOpening.size() - 1);
  // An id is left alone, so that a value resolved once can be passed on as an argument and
  // resolved again.
  return SharedSvg::isId(reference) ? text : fmt::format("url(#{})", paintId(reference, scope));
}

/// "walnut", or a template and its arguments in order: "lit #b5544f".
std::string Expander::paintId(std::string_view reference, const Scope& scope) {
  const auto words = quotedWords(reference);
  const Definition& definition = scope.definition(words.empty() ? "" : words[0], false);
  Variables arguments;
  for (const auto& [name, fallback] : definition.node->attributes) {
    const bool takes = isTemplate(*definition.node) && isParameter(name);
    // size() + 1 is the index of the next unused word. For "lit #b5544f" the first parameter takes
    // word 1; then 1 + 1 is no longer below 2, and the other parameters keep their defaults.
    if (takes && arguments.size() + 1 < words.size()) {
      arguments.emplace(name, words[arguments.size() + 1]);
    }
  }
  if (arguments.size() + 1 < words.size()) throw ArtError("too many arguments for " + words[0]);
  const Node group = instantiate(definition, arguments, scope, nullptr);
  if (group.children.size() != 1 || group.children[0]->tag == "g") {
    throw ArtError(words[0] + " is not a paint, filter, mask or clip path");
  }
  return shared_.add(*group.children[0]);
}

/// Reduces an element whose children are expanded to the core markup, and checks it.
NodePtr Expander::finish(Node node) {
  if (isFrame(node)) return seal(std::move(node));
  foldPlacement(node);
  if (node.tag == "clip:hit") {
    hitShape(node);
    return seal(std::move(node));
  }
  if (node.tag == "clip:tap") node = tapArea(std::move(node));
  if (node.tag == "clip:text") node = typesetter_.text(std::move(node));
  if (node.tag == "clip:caption") node = typesetter_.caption(std::move(node));
  // Full opacity changes nothing in the picture, and this also removes the mark that instantiate
  // sets to keep a group's frames inside it.
  if (node.get("opacity") == "1") node.take("opacity");

  foldFrames(node, [this](Node frame) { return finish(std::move(frame)); });
  if (const auto still = node.take("clip:still")) {
    // Where and when it stands is still the enclosing clip's business.
    Node holder = takeOuterAttributes(node);
    const FrameChoice choice = FrameChoice::parse(*still);
    Still frozen{.view = std::exchange(still_view_, {}), .frame = choice.own};
    if (auto seen = node.take("clip:seen")) frozen.seen = std::move(*seen);
    holder.children = {share(freeze(node, choice, shared_, &frozen))};
    // freeze is given frozen's address, so it is moved away only afterwards. The reference without
    // its # is the key; a node that comes back without an href gets no entry, and a still with the
    // same id as an earlier one replaces that entry.
    if (const std::string href = holder.children[0]->get("href"); !href.empty())
      stills_.insert_or_assign(href.substr(1), std::move(frozen));
    node = std::move(holder);
  }
  checkSvg(node);
  return sealInGroupIfTimed(std::move(node));
}

/// Replaces a finished group by a reference, so that a prop is written once however often it shows.
NodePtr Expander::share(const NodePtr& node) {
  if (node->dynamic || node->tag != "g") return node;
  return seal({.tag = "use", .attributes = {{"href", "#" + shared_.add(*node)}}});
}

}  // namespace mirabont::art
