/*
 * Reads and writes whole files as raw bytes. A file that cannot be opened reads as nullopt, while
 * a failed write throws.
 */
#include "art/files.h"

#include <fmt/core.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mirabont::art {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // The thread id keeps simultaneous writers on separate drafts. The draft lies beside its target,
  // so the rename stays on one file system and replaces the file in one step.
  const std::string draft = fmt::format("{}.{}.part", file.string(), gettid());
  std::ofstream out(draft, std::ios::binary);
  out.write(content.data(), std::ssize(content));
  // Closing flushes what is still buffered, so that the check below sees a full disk too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  std::filesystem::rename(draft, file);
}

}  // namespace mirabont::art
