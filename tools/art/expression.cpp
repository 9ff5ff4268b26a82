/*
 * Evaluates the expressions that stand in braces inside markup text. interpolate cuts the text at
 * its braces and hands each piece to evaluate, which runs a Parser over it; the Parser computes
 * while it reads, asking Names for variables and definitions. A value is a string throughout and
 * is read as a number, colour, list or truth value only where an operator or function needs it.
 * Errors are thrown as ArtError and gain the expression's text on the way out.
 */
#include "art/expression.h"

#include <fmt/core.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>

#include "art/node.h"
#include "art/values.h"

namespace mirabont::art {
namespace {

using Arguments = std::vector<std::string>;

// Light is warm and shadow is brown, so that shaded colours stay in the game's family.
constexpr std::string_view kLight = "#fffaea";
constexpr std::string_view kShadow = "#24140f";
constexpr double kDegree = std::numbers::pi / 180;

std::string truth(bool value) { return value ? "1" : "0"; }

/// From 0 up to 1; scattered, but always the same for the same seed.
double scatter(double seed) {
  // The bits of 0.0 are all zero and would stay so through the rounds below, hence the half: seed
  // 0 starts from 0.5.
  auto bits = std::bit_cast<std::uint64_t>(seed + 0.5);
  for (const std::uint64_t factor : {0xbf58476d1ce4e5b9, 0x94d049bb133111eb, 0xbf58476d1ce4e5b9}) {
    // A product carries only towards the higher bits, so the shift first brings high bits down.
    // Small whole seeds differ only up there.
    bits = (bits ^ (bits >> 31)) * factor;
  }
  // Keeps the top 64 - 40 = 24 bits, so the largest result is (2^24 - 1) / 2^24, just below 1.
  return static_cast<double>(bits >> 40) / (1 << 24);
}

std::string pick(const Arguments& a) {
  const auto items = listItems(a[0]);
  if (items.empty()) throw ArtError("pick from an empty list");
  const long count = std::ssize(items);
  // Counts from 1 and wraps both ways: with three items, 4 gives (4 - 1) % 3 = 0, the first, and 0
  // gives (-1 % 3 + 3) % 3 = 2, the last. The added count is needed because % keeps a negative
  // sign.
  return items[((static_cast<long>(std::floor(toNumber(a[1]))) - 1) % count + count) % count];
}

// Parser::call checks the arity before apply runs, so the functions index their arguments without
// a check.
struct Function {
  std::size_t arity;
  std::function<std::string(const Arguments&)> apply;
};

Function unary(double (*f)(double)) {
  return {1, [f](const Arguments& a) { return numberText(f(toNumber(a[0]))); }};
}
Function binary(double (*f)(double, double)) {
  return {2, [f](const Arguments& a) { return numberText(f(toNumber(a[0]), toNumber(a[1]))); }};
}
Function towards(std::string_view colour) {
  return {2, [colour](const Arguments& a) { return mixColours(a[0], colour, toNumber(a[1])); }};
}

// The functions exists and of are not in the table because they need the parser's Names; call
// handles them itself.
const std::map<std::string, Function>& functions() {
  static const std::map<std::string, Function> table = {
      {"sin", unary([](double x) { return std::sin(x * kDegree); })},
      {"cos", unary([](double x) { return std::cos(x * kDegree); })},
      {"sqrt", unary([](double x) { return std::sqrt(x); })},
      {"abs", unary([](double x) { return std::abs(x); })},
      {"floor", unary([](double x) { return std::floor(x); })},
      {"round", unary([](double x) { return std::round(x); })},
      {"rand", unary(scatter)},
      {"min", binary([](double x, double y) { return std::min(x, y); })},
      {"max", binary([](double x, double y) { return std::max(x, y); })},
      {"pow", binary([](double x, double y) { return std::pow(x, y); })},
      {"light", towards(kLight)},
      {"dark", towards(kShadow)},
      {"mix", {3, [](const Arguments& a) { return mixColours(a[0], a[1], toNumber(a[2])); }}},
      {"pick", {2, pick}},
      {"count", {1, [](const Arguments& a) { return std::to_string(listItems(a[0]).size()); }}},
      {"has",
       {2, [](const Arguments& a) { return truth(std::ranges::count(listItems(a[0]), a[1])); }}},
  };
  return table;
}

// 1.50 equals 1.5 as a number; if either side is not a number, the texts must match exactly.
bool equal(const std::string& a, const std::string& b) {
  const auto x = asNumber(a), y = asNumber(b);
  return x && y ? *x == *y : a == b;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Recursive descent that evaluates as it goes, one method to each level of precedence.
class Parser {
 public:
  Parser(std::string_view text, const Names& names) : rest_(text), names_(names) {}

  std::string whole() {
    std::string value = choice();
    if (!trimmed(rest_).empty()) throw ArtError(fmt::format("unexpected \"{}\"", rest_));
    return value;
  }

 private:
  bool accept(std::string_view token) {
    rest_ = trimmed(rest_);
    if (!rest_.starts_with(token)) return false;
    // Keeps a word token from matching the start of a longer name, such as "or" in "orange".
    const bool word_goes_on = rest_.size() > token.size() && isWordChar(rest_[token.size()]);
    if (isWordChar(token.back()) && word_goes_on) return false;
    rest_.remove_prefix(token.size());
    return true;
  }
  void expect(std::string_view token) {
    if (!accept(token)) throw ArtError(fmt::format("\"{}\" expected before \"{}\"", token, rest_));
  }
  std::string takeWhile(const auto& belongs) {
    const auto length = std::ranges::find_if_not(rest_, belongs) - rest_.begin();
    std::string taken(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return taken;
  }

  std::string choice() {
    std::string condition = either();
    if (!accept("?")) return condition;
    // Both branches are evaluated, since that is how they are read; an unknown name in the one not
    // taken still throws.
    std::string yes = choice();
    expect(":");
    std::string no = choice();
    return isTrue(condition) ? yes : no;
  }
  std::string either() {
    // The loop calls the right side first, because || would otherwise skip it once value is true
    // and leave its text unread. The method for "and" does the same with &&.
    std::string value = both();
    while (accept("or")) value = truth(isTrue(both()) || isTrue(value));
    return value;
  }
  std::string both() {
    std::string value = comparison();
    while (accept("and")) value = truth(isTrue(comparison()) && isTrue(value));
    return value;
  }
  std::string comparison() {
    // Takes in a whole comparison: "not a == b" means not (a == b).
    if (accept("not")) return truth(!isTrue(comparison()));
    std::string left = sum();
    if (accept("==")) return truth(equal(left, sum()));
    if (accept("!=")) return truth(!equal(left, sum()));
    // The two-character tokens are tried before > and <, which would match their first character
    // and leave the = behind.
    if (accept(">=")) return truth(toNumber(left) >= toNumber(sum()));
    if (accept("<=")) return truth(toNumber(left) <= toNumber(sum()));
    if (accept(">")) return truth(toNumber(left) > toNumber(sum()));
    if (accept("<")) return truth(toNumber(left) < toNumber(sum()));
    return left;
  }
  std::string sum() {
    for (std::string value = product();;) {
      if (accept("+")) {
        value = numberText(toNumber(value) + toNumber(product()));
      } else if (accept("-")) {
        value = numberText(toNumber(value) - toNumber(product()));
      } else {
        return value;
      }
    }
  }
  std::string product() {
    for (std::string value = atom();;) {
      if (accept("*")) {
        value = numberText(toNumber(value) * toNumber(atom()));
      } else if (accept("/")) {
        value = numberText(toNumber(value) / toNumber(atom()));
      } else if (accept("%")) {
        // fmod keeps the sign of the left side: -7 % 3 is -1, unlike the wrapping in pick.
        value = numberText(std::fmod(toNumber(value), toNumber(atom())));
      } else {
        return value;
      }
    }
  }
  std::string atom() {
    if (accept("-")) return numberText(-toNumber(atom()));
    if (accept("#")) return "#" + takeWhile(isWordChar);
    if (accept("(")) {
      std::string value = choice();
      expect(")");
      return value;
    }
    if (accept("'")) {
      std::string text = takeWhile([](char c) { return c != '\''; });
      expect("'");
      return text;
    }
    // takeWhile does not skip blanks; the failed accepts above have already trimmed rest_.
    const std::string word = takeWhile([](char c) { return isWordChar(c) || c == '.'; });
    if (word.empty()) throw ArtError(fmt::format("a value expected before \"{}\"", rest_));
    if (asNumber(word)) return word;
    if (accept("(")) return call(word);
    return variable(word);
  }
  std::string variable(const std::string& name) const {
    if (const std::string* value = names_.variable(name)) return *value;
    throw ArtError(fmt::format("unknown name \"{}\"", name));
  }
  std::string call(const std::string& name) {
    Arguments arguments;
    do {
      arguments.push_back(choice());
    } while (accept(","));
    expect(")");
    if (name == "exists") return truth(names_.definitionExists(arguments[0]));
    if (name == "of") return variable(arguments[0] + "/" + arguments.back());
    const auto found = functions().find(name);
    if (found == functions().end()) throw ArtError(fmt::format("unknown function \"{}\"", name));
    if (arguments.size() != found->second.arity) {
      throw ArtError(fmt::format("{} takes {} argument(s)", name, found->second.arity));
    }
    return found->second.apply(arguments);
  }

  std::string_view rest_;
  const Names& names_;
};

}  // namespace

std::string evaluate(std::string_view expression, const Names& names) {
  try {
    return Parser(expression, names).whole();
  } catch (const ArtError& error) {
    throw ArtError(fmt::format("in {{{}}}: {}", expression, error.what()));
  }
}

std::string interpolate(std::string_view text, const Names& names) {
  std::string result;
  for (auto open = text.find('{'); open != text.npos; open = text.find('{')) {
    // The first closing brace ends the expression, even one in quotes.
    const auto close = text.find('}', open);
    if (close == text.npos) throw ArtError(fmt::format("\"{}\" lacks its }}", text));
    result.append(text.substr(0, open));
    const std::string value = evaluate(text.substr(open + 1, close - open - 1), names);
    // "h-{w}" with a negative w means what it says.
    const bool double_minus = result.ends_with('-') && value.starts_with('-');
    // With w = -5, "h-{w}" becomes "h 5": the minus before the brace turns into a blank and the
    // value loses its own.
    if (double_minus) result.back() = ' ';
    result.append(value, double_minus ? 1 : 0);
    text.remove_prefix(close + 1);
  }
  return result.append(text);
}

// Empty text and any form of zero, such as 0.0, are false; other text is true, even "no".
bool isTrue(std::string_view value) { return !value.empty() && asNumber(value) != 0.0; }

}  // namespace mirabont::art
