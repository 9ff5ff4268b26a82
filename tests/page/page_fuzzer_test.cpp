/*
 * Makes random pages from a seed and renders each in a forked child with a limit on its processor
 * time. The child checks the strip, the links and the encoded answer, then feeds damaged bytes to
 * the decoders; the parent reads from its exit status whether the page passed, ran late or failed.
 * Since the child draws from its own copy of the generator, a seed gives the parent the same pages
 * however the children fare.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include <png.h>

#include "web/page/html_page.h"

// Fontconfig keeps what it read of its own configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace mirabont {
namespace {

/// Makes pages out of the pieces that have hurt renderers before: deep nests, tables, floats,
/// extreme lengths and spans, many fonts, images of any size, and broken markup.
class PageMaker {
 public:
  explicit PageMaker(unsigned seed) : random_(seed) {}

  std::string page() {
    // One allowance for the whole page, shared by all the branches of element().
    elements_left_ = 150;
    std::string page = pick({"", "<!doctype html>", "<html><head>"});
    page += "<title>Mirabont - Quarven</title><style>" + rules() + "</style>";
    // Counting down to 0 includes 0, so below(6) gives one to six elements. The loops below count
    // in the same way.
    for (int i = below(6); i >= 0; --i) page += element(0);
    // The cut may fall anywhere, from an empty page to a whole one, and so inside a tag or a
    // character of several bytes.
    if (chance(0.2)) page.resize(below(static_cast<int>(page.size()) + 1));
    if (chance(0.2)) page[below(static_cast<int>(page.size()))] = static_cast<char>(below(256));
    return page;
  }
  Size viewport() {
    return pick<Size>({{720, 210}, {720, 84}, {0, 0}, {1, 1}, {1e9, 1e9}, {-5, 30}, {333, 7}});
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  // From 0 to n - 1. An n of 0 would give the distribution an upper bound below its lower one, so
  // it is answered here, without drawing a number.
  int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution(0, n - 1)(random_); }
  template <class T>
  T pick(std::initializer_list<T> choices) {
    return choices.begin()[below(static_cast<int>(choices.size()))];
  }
  // For a braced list of literals this overload wins over the template, and gives a std::string
  // that + can join. The explicit template argument inside keeps it from calling itself.
  std::string pick(std::initializer_list<const char*> choices) {
    return pick<const char*>(choices);
  }

 private:
  std::string length() {
    // Among these are the largest and smallest 32-bit integers, and one number too long even for
    // 64 bits.
    return pick({"0", "-1px", "1px", "99999999999999999999px", "2147483647px", "-2147483648px",
                 "1e30px", "1.5em", "50%", "-300%", "1e-9px", "auto", "12pt", "8ex"});
  }
  std::string declaration() {
    // Drawn for every declaration, even where the case below does not use it.
    const std::string value = length();
    switch (below(12)) {
      case 0: return "border: " + value + pick({" solid red", " dotted #123", " none", ""});
      case 1: return pick({"width: ", "height: ", "min-width: ", "max-height: "}) + value;
      case 2: return pick({"margin: ", "padding: ", "text-indent: ", "line-height: "}) + value;
      case 3: return "font: " + value + " " + pick({"serif", "'EB Garamond 12'", "nothing", "x,y"});
      // Thousands of different family names let one page ask for many fonts.
      case 4: return "font-family: f" + std::to_string(below(5000));
      case 5: return pick({"float: left", "float: right", "clear: both", "position: absolute"});
      case 6:
        return pick({"display: table-cell", "display: inline-block", "display: none",
                     "display: list-item", "display: table"});
      case 7: return pick({"left: ", "top: ", "right: ", "bottom: "}) + value;
      case 8: return "background: " + pick({"#fff", "url(a.png)", "url(b.png) repeat-x", "red"});
      case 9: return pick({"white-space: pre", "white-space: nowrap", "overflow: hidden"});
      case 10:
        return pick({"font-weight: 900", "font-style: italic", "text-decoration: underline"});
      default: return "border-width: " + value + " " + length();
    }
  }
  std::string style() {
    std::string style;
    for (int i = below(4); i >= 0; --i) style += declaration() + ";";
    return style;
  }
  std::string rules() {
    std::string rules;
    for (int i = below(4); i >= 0; --i) {
      // The @media choice opens two braces and only one is closed, so the rules after it land
      // inside its block.
      rules += pick({"div", "td", "*", "a", "img", "@media (max-height: 100px) { p"}) + " {" +
               style() + "}";
    }
    return rules;
  }
  std::string attributes(const std::string& tag) {
    std::string attributes;
    if (chance(0.5)) attributes += " style=\"" + style() + "\"";
    if (tag == "td" && chance(0.3)) {
      // Three cells in ten get a span, and one in ten of those a value from the second list: about
      // 3 cells in 100.
      const std::string span =
          chance(0.9) ? pick({"0", "2", "1000", "x", "3"}) : pick({"-1", "1001", "2147483647"});
      attributes += fmt::format(" {}=\"{}\"", pick({"colspan", "rowspan"}), span);
    }
    if (tag == "img")
      attributes += " src=\"" + pick({"a.png", "b.png", "https://x.example/c"}) + "\"";
    if (tag == "a") attributes += " href=\"" + pick({"/p", "https://y.example/", "#"}) + "\"";
    if (chance(0.2)) attributes += fmt::format(" width=\"{}\"", length());
    return attributes;
  }
  std::string element(int depth) {
    // This ends the recursion. Each call up to depth 12 uses one of the page's 150, leaves
    // included; once they are gone, every call returns plain text, however many children its
    // callers still ask for.
    if (depth > 12 || --elements_left_ < 0 || chance(0.25)) {
      return pick({"text ", "ヘッダー ", "&amp;&#0;&#x10FFFF; ", "<br>", "", "  \n"});
    }
    if (chance(0.15)) {
      std::string table = "<table" + attributes("table") + ">";
      // One to three rows of one to three cells, so nine cells at most, each of which may hold
      // another table.
      for (int row = below(3); row >= 0; --row) {
        table += "<tr>";
        for (int cell = below(3); cell >= 0; --cell) {
          table += "<td" + attributes("td") + ">" + element(depth + 1) + "</td>";
        }
        table += "</tr>";
      }
      return table + "</table>";
    }
    const std::string tag = pick(
        {"div", "span", "b", "i", "p", "a", "img", "h1", "center", "ul", "li", "em", "strong"});
    std::string html = "<" + tag + attributes(tag) + ">";
    for (int i = below(3); i >= 0; --i) html += element(depth + 1);
    // One element in ten is left unclosed.
    return chance(0.9) ? html + "</" + tag + ">" : html;
  }

  std::mt19937 random_;
  int elements_left_ = 0;
};

/// What is wrong with the renderer's answer to a page; empty if nothing is. Whatever the page, the
/// answer is a strip of the viewport's size with links inside it, and whatever the renderer
/// answers, the game reads it safely.
std::string faultsOf(const PageRequest& request, PageMaker& maker) {
  const auto view = renderPage(request);
  // Giving no view at all is an allowed answer to a page.
  if (!view) return "";
  // The strip is tested for null before it is read. It holds four bytes for each pixel: 720 by 210
  // needs 604800.
  if (!view->strip || std::pair(view->strip->width, view->strip->height) != stripSize(request) ||
      view->strip->rgba.size() != 4u * view->strip->width * view->strip->height) {
    return "a strip not of the viewport's size";
  }
  for (const auto& link : view->links) {
    if (!viewportOf(request).contains(link.area)) return "a link outside the viewport";
  }

  const std::string answer = encode(*view);
  const auto read = decodeView(answer, request);
  // The pixels and images must come back equal; of the links, only their number is compared.
  if (!read || read->strip->rgba != view->strip->rgba || read->images != view->images ||
      read->links.size() != view->links.size()) {
    return "an answer that does not read back";
  }
  std::string damaged = answer;
  // Overwrites one to four bytes, possibly the same one twice, before the answer is cut to a
  // random length.
  for (int i = maker.below(4); i >= 0 && !damaged.empty(); --i) {
    damaged[maker.below(static_cast<int>(damaged.size()))] = static_cast<char>(maker.below(256));
  }
  // What the decoders make of this is ignored; they only have to return without a crash or a
  // sanitizer's report.
  damaged.resize(maker.below(static_cast<int>(damaged.size()) + 1));
  (void)decodeView(damaged, request);
  (void)decodeRequest(damaged);
  return "";
}

/// A picture as a PNG file.
std::string pngOf(int width, int height, std::uint8_t grey) {
  // Every channel gets the same value, alpha too, so a grey of 200 is also partly transparent.
  const std::vector<std::uint8_t> pixels(4u * width * height, grey);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = PNG_FORMAT_RGBA;
  std::string file(1 << 20, '\0');
  // Goes in as the room in the buffer and comes back as the length of the file, to which the
  // buffer is then cut.
  png_alloc_size_t size = file.size();
  png_image_write_to_memory(&png, file.data(), &size, 0, pixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

/// Each page is laid out in a process of its own, as in the game, so that a page that runs late
/// is only counted; one that crashes, trips a sanitizer or gives a faulty answer fails the test.
TEST(PageFuzzer, EveryPageIsLaidOutSafelyOrRunsLate) {
  const std::string square = pngOf(2, 2, 200), wide = pngOf(3000, 1, 9);
  // The PNG signature alone takes eight bytes, so a real file must be longer.
  ASSERT_GT(wide.size(), 8u);
  // Fontconfig reads its configuration once here, and not again in every process.
  ASSERT_TRUE(renderPage({.source = "<b>warm</b>", .viewport = {720, 210}}));
  int late = 0, pages = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    PageMaker maker(seed);
    for (int round = 0; round < 10; ++round, ++pages) {
      SCOPED_TRACE(fmt::format("seed {}, page {}", seed, round));
      // A braced list is evaluated in order, so source, viewport and scale always draw from the
      // generator in the same sequence.
      PageRequest request{.url = "https://maker.example/app/h.php",
                          .source = maker.page(),
                          .viewport = maker.viewport(),
                          .scale = maker.pick({1.0, 2.0, 0.5, 1e9, -1.0})};
      // In the other half of the pages, the image names have no data behind them.
      if (maker.chance(0.5)) request.images = {{"a.png", square}, {"b.png", wide}};
      // Text still in a buffer would be copied into the child by the fork.
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // After one second of processor time the child gets SIGXCPU, and after two the kernel
        // kills it. Time spent waiting on a busy machine does not count.
        const rlimit seconds{1, 2};
        setrlimit(RLIMIT_CPU, &seconds);
        const std::string fault = faultsOf(request, maker);
        if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
        // Leaves without the exit handlers and static destructors that the child has copied from
        // the test program.
        std::_Exit(fault.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        ++late;
        // The loop still counts the page, so late ones are part of the total.
        continue;
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
          << "status " << status << " for\n"
          << request.source;
    }
  }
  std::printf("%d of %d pages ran late\n", late, pages);
  // Eight seeds of ten pages make 80, so at most nine may run late. More would leave too many
  // pages unchecked.
  EXPECT_LT(late, pages / 8);
}

}  // namespace
}  // namespace mirabont
